#!/usr/bin/env python3
"""Reads the includes of the program's rooms and fails when an arrow points
back: a file including one of a room above its own (scripts/rooms.txt gives
the order), or files including each other round a circle.

    check_arrows.py [SOURCE_ROOT]

A header and its source are one unit for circles: a.cpp including b.h while
b.cpp includes a.h is a circle. A circle written in rooms.txt as
"circle UNIT UNIT ..." is one known and waiting to be undone: it is told but
passes, and once it is gone the line itself fails until struck. Quoted includes are looked up as the build
finds them: beside the file, then from the root, shell/, table/, engine/ and
cardctl/; what is not found there (generated files, Qt's) is no arrow."""
import os
import re
import sys

SOURCES = ('.h', '.cpp')
SEARCH = ('', 'shell', 'table', 'engine', 'cardctl')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_order(root):
    """The rooms from the top down, and the circles still waiting to be undone."""
    rooms, waiting = [], []
    with open(os.path.join(root, 'scripts', 'rooms.txt'), encoding='utf-8') as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if words[:1] == ['circle']:
                waiting.append(sorted(words[1:]))
            elif words:
                rooms.append(words[0])
    return rooms, waiting


def read_rooms(root):
    return read_order(root)[0]


def room_of(path, rooms):
    """The most specific room holding path, as its index in the order."""
    best = None
    for index, room in enumerate(rooms):
        if path == room or path.startswith(room + '/'):
            if best is None or len(room) > len(rooms[best]):
                best = index
    return best


def program_files(root, rooms):
    """Every source of the folders the rooms are in, tests apart."""
    tops = sorted({room.split('/', 1)[0] for room in rooms})
    files = []
    for top in tops:
        for folder, subfolders, names in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if d != 'tests')
            for name in sorted(names):
                if name.endswith(SOURCES):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def resolve(root, including, written):
    for base in (os.path.dirname(including),) + SEARCH:
        candidate = os.path.normpath(os.path.join(base, written))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def unit(path):
    return os.path.splitext(path)[0]


def circles(edges):
    """Strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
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

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    rooms, waiting = read_order(root)
    faults = []
    edges = {}
    files = program_files(root, rooms)
    for path in files:
        with open(os.path.join(root, path), encoding='utf-8') as f:
            text = f.read()
        own = room_of(path, rooms)
        if own is None:
            faults.append(f'{path} is in no room of scripts/rooms.txt')
            continue
        for written in INCLUDE.findall(text):
            target = resolve(root, path, written)
            if target is None:
                continue
            theirs = room_of(target, rooms)
            if theirs is None:
                faults.append(f'{path} includes {target}, which is in no room')
                continue
            if theirs < own:
                faults.append(f'{path} ({rooms[own]}) includes {target} ({rooms[theirs]}), '
                              'a room above it')
            if unit(target) != unit(path):
                edges.setdefault(unit(path), set()).add(unit(target))
    found = circles(edges)
    for group in found:
        if group in waiting:
            print('still waiting to be undone: circle ' + ' '.join(group))
            continue
        ties = [f'{a} -> {b}' for a in group for b in sorted(edges.get(a, ())) if b in group]
        faults.append('circle: ' + ', '.join(group) + ' (' + '; '.join(ties) + ')')
    for group in waiting:
        if group not in found:
            faults.append('no longer a circle, strike it from scripts/rooms.txt: circle ' +
                          ' '.join(group))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} fault(s) in the rooms\' arrows')
        return 1
    print(f'{len(files)} files in {len(rooms)} rooms: every arrow points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
