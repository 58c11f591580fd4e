#!/usr/bin/env python3
"""Lists the include circles in game/: groups of files that include each other, directly or
through a chain of quoted includes named by their path from the source root.

  tools/include_cycles.py [--units] [--within PATH]... [source folder]

By default a circle is one among headers (a.h includes b.h, which includes a.h back). With
--units a file and its header count as one unit (Foo.h with Foo.cpp), so a circle also shows
where Foo.cpp includes Bar.h while Bar.cpp includes Foo.h. With --within only the files whose
path from the source root starts with one of the given paths count (a folder, or a unit's path
without its ending), and the edges through other files are left out. Exits 1 when there is a
circle."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def edges(root, units, within):
    graph = {}
    for folder, _, names in os.walk(os.path.join(root, "game")):
        for name in names:
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            if within and not path.startswith(within):
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                included = [i for i in INCLUDE.findall(f.read()) if i.startswith("game/")]
            if not units and not path.endswith(".h"):
                continue
            node = os.path.splitext(path)[0] if units else path
            targets = graph.setdefault(node, set())
            for target in included:
                target = os.path.splitext(target)[0] if units else target
                if target != node and (not within or target.startswith(within)):
                    targets.add(target)
    return graph


def circles(graph):
    """Tarjan's strongly connected components with more than one member."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def main(argv):
    units, within, rest = False, [], []
    args = iter(argv)
    for arg in args:
        if arg == "--units":
            units = True
        elif arg == "--within":
            within.append(next(args, ""))
        else:
            rest.append(arg)
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = circles(edges(root, units, tuple(within)))
    for group in found:
        print("circle: " + " -> ".join(group))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
