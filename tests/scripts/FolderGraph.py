#!/usr/bin/env python3
"""The source folders and the includes between them: folders must lean one way and stay small.

    FolderGraph.py SOURCE_DIR          reports every circle of folders and every folder of more than 20 .cpp files of
                                       its own; fails where there is one
    FolderGraph.py --dot SOURCE_DIR    prints the folder graph in Graphviz's form

A folder includes another where one of its files has `#include "path"` naming a file of the other. A path is looked up
as the compiler's search does: beside the including file, from the top of the clone, from tests/, or from the
evaluation library's include folder. Paths that name no file of ours (Qt, the system) are left out.
"""
import os
import sys

MAX_SOURCES = 20
SKIPPED = {".git", ".cache"}
SOURCE_SUFFIXES = (".cpp", ".h")
SEARCH_ROOTS = ("", "tests", "evaluation/include")


def source_files(top):
    for folder, subfolders, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        # Build folders (build/, build-thread/, any folder cmake built into) hold generated sources.
        if "CMakeCache.txt" in files:
            subfolders[:] = []
            continue
        subfolders[:] = sorted(
            name for name in subfolders if name not in SKIPPED and not (relative == "." and name.startswith("build"))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name))


def included_paths(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            stripped = line.strip()
            if stripped.startswith("#include") and '"' in stripped:
                yield stripped.split('"')[1]


def folder_graph(top):
    files = set(source_files(top))
    edges = {}
    sources = {}
    for path in sorted(files):
        folder = os.path.dirname(path) or "."
        edges.setdefault(folder, {})
        if path.endswith(".cpp"):
            sources[folder] = sources.get(folder, 0) + 1
        for included in included_paths(os.path.join(top, path)):
            candidates = [os.path.normpath(os.path.join(os.path.dirname(path), included))]
            candidates += [os.path.normpath(os.path.join(root, included)) for root in SEARCH_ROOTS]
            found = next((candidate for candidate in candidates if candidate in files), None)
            if found is None:
                continue
            target = os.path.dirname(found) or "."
            if target != folder:
                edges[folder].setdefault(target, (path, included))
    return edges, sources


def circles(edges):
    """The strongly connected groups of more than one folder (Tarjan), each with one circle through it."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    groups = []

    def visit(start):
        # Iterative, so a deep graph never meets Python's recursion limit.
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            folder, targets = work[-1]
            target = next(targets, None)
            if target is not None:
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, {})))))
                elif target in on_stack:
                    low[folder] = min(low[folder], index[target])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[folder])
            if low[folder] == index[folder]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == folder:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for folder in sorted(edges):
        if folder not in index:
            visit(folder)
    return [(group, circle_through(group, edges)) for group in groups]


def circle_through(group, edges):
    """The shortest way from the group's first folder round to itself, inside the group."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    for folder in queue:
        for target in sorted(edges.get(folder, {})):
            if target not in members:
                continue
            if target == start:
                way = [folder]
                while previous[way[-1]] is not None:
                    way.append(previous[way[-1]])
                return list(reversed(way)) + [start]
            if target not in previous:
                previous[target] = folder
                queue.append(target)
    return group


def main(arguments):
    dot = arguments[:1] == ["--dot"]
    if dot:
        arguments = arguments[1:]
    if len(arguments) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    edges, sources = folder_graph(arguments[0])
    if dot:
        print("digraph folders {")
        for folder in sorted(edges):
            for target in sorted(edges[folder]):
                print(f'    "{folder}" -> "{target}";')
        print("}")
        return 0
    problems = 0
    for group, circle in circles(edges):
        problems += 1
        print(f"Folders that include each other: {' -> '.join(circle)}")
        if len(group) > len(circle) - 1:
            print(f"    (round a circle with them: {', '.join(group)})")
        for folder, target in zip(circle, circle[1:]):
            path, included = edges[folder][target]
            print(f'    {path} includes "{included}"')
    for folder in sorted(sources):
        if sources[folder] > MAX_SOURCES:
            problems += 1
            print(f"{folder}/ holds {sources[folder]} .cpp files of its own, more than {MAX_SOURCES}: split it by what "
                  f"its parts do.")
    if problems == 0:
        print(f"{len(edges)} folders lean one way and hold at most {MAX_SOURCES} .cpp files each.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
