#!/usr/bin/env python3
# bigmap.py -- a big map for the benchmarks: the world brushes of a real map copied until there
# are at least N of them, each copy moved by a step of a cubic grid of 512-unit steps centred on
# the origin, so the copies overlap and stay within the +-4096 units of a real level; the
# source's other entities come once.
#   bigmap.py <in.map> <out.map> [N=18000]
import re
import sys


def blocks(text):
    """The top-level entity blocks of a map text, each as (key lines, brush texts)."""
    entities, depth, keys, brushes, brush = [], 0, [], [], []
    for line in text.splitlines():
        s = line.strip()
        if s.startswith("//") or not s:
            continue
        if s == "{":
            depth += 1
            if depth == 2:
                brush = []
            continue
        if s == "}":
            if depth == 2:
                brushes.append(brush)
            elif depth == 1:
                entities.append((keys, brushes))
                keys, brushes = [], []
            depth -= 1
            continue
        (brush if depth == 2 else keys).append(s)
    return entities


POINT = re.compile(r"\(\s*(-?[\d.eE+-]+)\s+(-?[\d.eE+-]+)\s+(-?[\d.eE+-]+)\s*\)")


def moved(face, d):
    def shift(m):
        return "( %s )" % " ".join("%g" % (float(v) + d[i]) for i, v in enumerate(m.groups()))
    return POINT.sub(shift, face)


def write_copies(path, entities, offsets):
    """The world's brushes once per offset, then the other entities once; prints the count."""
    world_keys, world = entities[0]
    with open(path, "w") as out:
        out.write("{\n" + "\n".join(world_keys) + "\n")
        n = 0
        for d in offsets:
            for brush in world:
                out.write("{\n" + "\n".join(moved(f, d) for f in brush) + "\n}\n")
                n += 1
        out.write("}\n")
        for keys, brushes in entities[1:]:
            out.write("{\n" + "\n".join(keys) + "\n")
            for brush in brushes:
                out.write("{\n" + "\n".join(brush) + "\n}\n")
            out.write("}\n")
    print("brushes %d" % n)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: bigmap.py <in.map> <out.map> [N]")
    want = int(sys.argv[3]) if len(sys.argv) == 4 else 18000
    entities = blocks(open(sys.argv[1]).read())
    world = entities[0][1]
    copies = -(-want // max(len(world), 1))
    side = 1
    while side ** 3 < copies:
        side += 1
    write_copies(sys.argv[2], entities,
                 [[(c // side ** i % side - side // 2) * 512 for i in range(3)] for c in range(copies)])


if __name__ == "__main__":
    main()
