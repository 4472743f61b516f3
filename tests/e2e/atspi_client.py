# An assistive tool's view of the running program, through the accessibility
# bus (AT-SPI), for the end-to-end tests. Each command waits up to its
# deadline for what it looks for, then prints it one a line, or fails.
#
#   atspi_client.py tabs                  the main window's page tabs
#   atspi_client.py tiles [WINDOW]        the list items on screen (of the
#                                         frame whose name starts with WINDOW)
#   atspi_client.py activate ROLE NAME    the default action of the control
#                                         on screen with that role and name
#   atspi_client.py embedded              the names of the embedded documents,
#                                         on screen or not
import sys
import time

import pyatspi

DEADLINE = 30


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "gamebox":
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def frames(prefix):
    app = application()
    if app is None:
        return []
    return [f for f in (app.getChildAtIndex(i) for i in range(app.childCount))
            if f is not None and f.name.startswith(prefix)]


def controls(role, prefix="", on_screen=True):
    found = []
    for frame in frames(prefix):
        found += [n for n in walk(frame) if n.getRoleName() == role and (showing(n) or not on_screen)]
    return found


def until(look):
    end = time.time() + DEADLINE
    while True:
        try:
            found = look()
        except Exception:  # the tree changed under the walk: look again
            found = None
        if found:
            return found
        if time.time() > end:
            sys.exit("nothing found in %d s" % DEADLINE)
        time.sleep(0.3)


def main(command, *args):
    if command == "tabs":
        names = until(lambda: [n.name for n in controls("page tab", "Plenvo")])
    elif command == "tiles":
        prefix = args[0] if args else "Plenvo"
        names = until(lambda: [n.name for n in controls("list item", prefix)
                               if n.name and all(m.name for m in controls("list item", prefix))])
    elif command == "embedded":
        # Also while the advertisement covers it.
        names = until(lambda: [n.name for n in controls("embedded", on_screen=False) if n.name])
    elif command == "activate":
        role, name = args

        def act():
            for node in controls(role):
                if node.name == name:
                    action = node.queryAction()
                    return [action.getName(0)] if action.doAction(0) else None
            return None
        names = until(act)
    else:
        sys.exit("unknown command " + command)
    for name in names:
        print(name)


main(*sys.argv[1:])
