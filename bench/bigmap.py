#!/usr/bin/env python3
# bigmap.py -- a large map for bench_map from a real one: bigmap.py <in.map> <brushes> <out.map>.
# The world keeps its pairs; its brushes, and those of every brush entity, are repeated in the
# world until it holds the asked number; point entities are kept once.
import sys


def blocks(text):
    """The top-level entity blocks of a map text, each as (pairs text, [brush texts])."""
    out, depth, pairs, brushes, cur = [], 0, [], [], []
    for line in text.splitlines(keepends=True):
        s = line.strip()
        if s.startswith("//"):
            continue
        if s == "{":
            depth += 1
            if depth == 2:
                cur = [line]
            continue
        if s == "}":
            depth -= 1
            if depth == 1:
                cur.append(line)
                brushes.append("".join(cur))
            elif depth == 0:
                out.append(("".join(pairs), brushes))
                pairs, brushes = [], []
            continue
        (cur if depth == 2 else pairs).append(line)
    return out


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: bigmap.py <in.map> <brushes> <out.map>")
    with open(sys.argv[1], encoding="latin-1") as f:
        entities = blocks(f.read())
    want = int(sys.argv[2])
    every = [b for _, brushes in entities for b in brushes]
    world = [every[i % len(every)] for i in range(want)]
    with open(sys.argv[3], "w", encoding="latin-1") as f:
        f.write("{\n" + entities[0][0] + "".join(world) + "}\n")
        for pairs, brushes in entities[1:]:
            if not brushes:
                f.write("{\n" + pairs + "}\n")


main()
