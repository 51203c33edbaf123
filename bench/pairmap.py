#!/usr/bin/env python3
# pairmap.py -- a map of one entity with N pairs, the shape that once read in quadratic time: a
# world of one cube and a light whose classname and origin are followed by N - 2 more pairs.
#   pairmap.py <out.map> [N=100000]
import sys

CUBE = """{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) base 0 0 0 1.0 1.0
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) base 0 0 0 1.0 1.0
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base 0 0 0 1.0 1.0
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) base 0 0 0 1.0 1.0
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) base 0 0 0 1.0 1.0
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) base 0 0 0 1.0 1.0
}
"""


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: pairmap.py <out.map> [N]")
    n = int(sys.argv[2]) if len(sys.argv) == 3 else 100000
    with open(sys.argv[1], "w") as out:
        out.write('{\n"classname" "worldspawn"\n' + CUBE + "}\n")
        out.write('{\n"classname" "light"\n"origin" "32 32 32"\n')
        out.write("".join('"_k%d" "%d"\n' % (i, i) for i in range(n - 2)))
        out.write("}\n")


if __name__ == "__main__":
    main()
