#!/usr/bin/env python3
"""Fails when a file includes a header from a room its library must not know.

A room is a folder of src/ (a sub-folder is a room of its own, named by its path: "civ/paced_link")
and one library.  The table below says which rooms each may include (its own always) and the rule
behind it, which a refusal names.  The build's target_link_libraries in CMakeLists.txt follow the
same table.

Usage: check_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# What each room may know, and why.  main.cpp chooses and may include anything.
ROOMS = {
    "text": ([], "the program's text and number rules lie below every room and know none"),
    "port": ([], "the port room lies below civ and sim: the serial port interface, the frame's "
                 "fixed bytes and the radio name key know no other room"),
    "console": (["text"], "console draws and reads keys; it knows only text"),
    "civ": (["port", "text"],
            "civ draws nothing: it stands beside console, knowing neither it nor a room above"),
    "civ/paced_link": (["civ", "port", "text"],
                       "civ draws nothing, and the menus' paced link takes from civ only the "
                       "shared parts, never the other engine"),
    "civ/acknowledged_exchange": (["civ", "port", "text"],
                                  "civ draws nothing, and the subcommands' acknowledged exchange "
                                  "takes from civ only the shared parts, never the other engine"),
    "channels": (["console", "text"], "channels knows console, never the radio"),
    "transfer": (["civ", "civ/paced_link", "channels", "console", "port", "text"],
                 "transfer moves channels over the paced link"),
    "control": (["civ", "civ/paced_link", "console", "port", "text"],
                "control drives the radio over the paced link"),
    "app": (["transfer", "control", "channels", "civ", "civ/paced_link", "console", "port",
             "text"], "app puts the menu program together"),
    "platform": (["console", "port", "text"],
                 "the real devices stand behind console's and the port room's interfaces"),
    "sim": (["console", "port", "text"],
            "the simulated world takes from below only the port room and console's interfaces, "
            "never what the program believes (civ)"),
    "exchange": (["console", "channels", "civ", "text"],
                 "exchange knows channels and civ's radio table, never an engine"),
    "serve": (["civ", "civ/acknowledged_exchange", "port", "text"],
              "the server talks to its radio only through the acknowledged exchange, and draws "
              "nothing"),
    "cli": (["exchange", "console", "civ", "civ/acknowledged_exchange", "serve", "port", "text"],
            "the subcommands talk to a radio only through the acknowledged exchange"),
    "net": (["console", "port", "text"], "network ports stand behind the port room's interface"),
    # The simulator program: the simulated world, the platform's pseudo-terminals.
    "civsim": (["sim", "platform", "port"], "civsim serves the simulated world"),
    # The build's helper that writes the bash completion: the radio and format tables.
    "completion": (["civ", "exchange"],
                   "the completion is written from civ's radio table and exchange's formats"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def target_room(header):
    """The room an include line names: its folder, or None when it is no room of src/."""
    folder = header.rpartition("/")[0]
    return folder if folder in ROOMS else None


def check_file(path, room, shown):
    allowed = set(ROOMS[room][0]) | {room}
    faults = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match or "/" not in match.group(1):
            continue
        target = target_room(match.group(1))
        if target is None:
            continue  # not a room: a test's support header or the like
        if target not in allowed:
            faults.append(f'{shown}:{number}: includes "{match.group(1)}": '
                          f"{room} may not know {target} (the rule: {ROOMS[room][1]})")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    top = pathlib.Path(sys.argv[1])
    src = top / "src"
    places = [(d, d.relative_to(src).as_posix()) for d in sorted(src.rglob("*")) if d.is_dir()]
    places.append((top / "tools" / "civsim", "civsim"))
    places.append((top / "tools" / "completion", "completion"))
    faults = []
    for folder, room in places:
        if room not in ROOMS:
            faults.append(f"{folder.relative_to(top)}: a room with no line in the layer table "
                          "of tools/check_layers.py")
            continue
        for path in sorted(folder.iterdir()):
            if path.suffix in (".h", ".cpp"):
                faults += check_file(path, room, path.relative_to(top))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers", file=sys.stderr)
        return 1
    print(f"layers kept: {len(places)} rooms checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
