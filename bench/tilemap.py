#!/usr/bin/env python3
# tilemap.py -- a big map for the benchmarks with little overdraw: the world brushes of a real
# map copied side by side, never overlapping, until there are at least N of them. Copies fill a
# square of up to 5 x 5 tiles, then further storeys above it, so the level stays within the
# editor's +-8192 units; the source's other entities come once.
#   tilemap.py <in.map> <out.map> [N=18700]
import math
import sys

from bigmap import POINT, blocks, write_copies


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: tilemap.py <in.map> <out.map> [N]")
    want = int(sys.argv[3]) if len(sys.argv) == 4 else 18700
    entities = blocks(open(sys.argv[1]).read())
    world = entities[0][1]
    coords = [[float(v) for v in m.groups()] for b in world for f in b for m in POINT.finditer(f)]
    lo = [min(c[i] for c in coords) for i in range(3)]
    hi = [max(c[i] for c in coords) for i in range(3)]
    step = [hi[i] - lo[i] + 64 for i in range(3)]
    copies = -(-want // max(len(world), 1))
    side = min(5, math.ceil(math.sqrt(copies)))
    storeys = -(-copies // (side * side))
    tiles = [(c % side, c // side % side, c // (side * side)) for c in range(copies)]
    write_copies(sys.argv[2], entities,
                 [[(t[i] - (side if i < 2 else storeys) // 2) * step[i] for i in range(3)] for t in tiles])

main()
