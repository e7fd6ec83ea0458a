#!/usr/bin/env python3
"""Reads the includes of the program's rooms and fails when an arrow points
back: a file including one of a room above its own (scripts/rooms.txt gives
the order), or files including each other round a circle.

    check_arrows.py [SOURCE_ROOT]

A header and its source are one unit for circles: a.cpp including b.h while
b.cpp includes a.h is a circle. Quoted includes are looked up as the build
finds them: beside the file, then from the root, shell/, table/, engine/ and
cardctl/; what is not found there (generated files, Qt's) is no arrow."""
import os
import re
import sys

SOURCES = ('.h', '.cpp')
SEARCH = ('', 'shell', 'table', 'engine', 'cardctl')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_rooms(root):
    rooms = []
    with open(os.path.join(root, 'scripts', 'rooms.txt'), encoding='utf-8') as f:
        for line in f:
            name = line.split('#', 1)[0].strip()
            if name:
                rooms.append(name)
    return rooms


def room_of(path, rooms):
    """The most specific room holding path, as its index in the order."""
    best = None
    for index, room in enumerate(rooms):
        if path == room or path.startswith(room + '/'):
            if best is None or len(room) > len(rooms[best]):
                best = index
    return best


def program_files(root, rooms):
    files = []
    for room in rooms:
        top = os.path.join(root, room)
        if os.path.isfile(top):
            files.append(room)
            continue
        for name in sorted(os.listdir(top)):
            # Only the room's own files: tests and sub-rooms are not its code.
            path = os.path.join(room, name)
            if name.endswith(SOURCES) and os.path.isfile(os.path.join(root, path)):
                files.append(path)
    return sorted(set(files))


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
    rooms = read_rooms(root)
    faults = []
    edges = {}
    for path in program_files(root, rooms):
        with open(os.path.join(root, path), encoding='utf-8') as f:
            text = f.read()
        own = room_of(path, rooms)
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
    for group in circles(edges):
        ties = [f'{a} -> {b}' for a in group for b in sorted(edges.get(a, ())) if b in group]
        faults.append('circle: ' + ', '.join(group) + ' (' + '; '.join(ties) + ')')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} arrow(s) point back')
        return 1
    print(f'{len(program_files(root, rooms))} files in {len(rooms)} rooms: every arrow points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
