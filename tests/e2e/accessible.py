"""The program's widgets as the desktop's accessibility service shows them
(what a screen reader reads): widgets found by their hint.

    accessible.py state HINT...   prints "HINT enabled" or "HINT disabled" a line

Runs under the system Python, whose pyatspi talks to the session's bus."""
import sys

import pyatspi


def find(hints):
    found = {}
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != 'Drapesmith':
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            try:
                description = node.description
                children = [node.getChildAtIndex(i) for i in range(node.childCount)]
            except Exception:
                continue
            if description in hints and description not in found:
                found[description] = node
            stack.extend(c for c in children if c is not None)
    return found


def main():
    command, hints = sys.argv[1], sys.argv[2:]
    found = find(set(hints))
    missing = [h for h in hints if h not in found]
    if missing:
        sys.exit(f'not found: {missing}')
    if command == 'state':
        for hint in hints:
            enabled = found[hint].getState().contains(pyatspi.STATE_ENABLED)
            print(hint, 'enabled' if enabled else 'disabled')
    else:
        sys.exit(f'unknown command {command}')


main()
