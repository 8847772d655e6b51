#!/usr/bin/env python3
"""Fails when a file includes a header from a room its library must not know.

Each room of src/ is one library; the table below says which rooms' headers each may include
(its own always).  A room given as "room:header.h,..." may use only those headers of it.  The
build's target_link_libraries in CMakeLists.txt follow the same table.

Usage: check_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# What each room may know.  main.cpp chooses and may include anything.
ALLOWED = {
    "console": [],
    "civ": ["console"],
    "channels": ["console"],
    "transfer": ["civ", "channels", "console"],
    "control": ["civ", "console"],
    "app": ["transfer", "control", "channels", "civ", "console"],
    "platform": ["console", "civ"],
    "sim": [
        "console:devices.h,path_files.h,terminal.h,text.h",
        "civ:serial_port.h,frame_bytes.h",
    ],
    "exchange": ["console", "channels", "civ:radio_models.h"],
    "cli": ["exchange", "console", "civ"],
    "net": ["console", "civ:serial_port.h,frame_bytes.h"],
    # The simulator program: the simulated world, the platform's pseudo-terminals.
    "civsim": ["sim", "platform", "civ:serial_port.h,frame_bytes.h"],
    # The build's helper that writes the bash completion: the radio model table.
    "completion": ["civ:radio_models.h"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rules(room):
    """Room -> None (every header) or the set of headers the room may use."""
    allowed = {room: None}
    for entry in ALLOWED[room]:
        name, _, headers = entry.partition(":")
        allowed[name] = set(headers.split(",")) if headers else None
    return allowed


def check_file(path, room, shown):
    allowed = rules(room)
    faults = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match or "/" not in match.group(1):
            continue
        target_room, _, header = match.group(1).partition("/")
        if target_room not in ALLOWED:
            continue  # not a room: a test's support header or the like
        if target_room not in allowed:
            faults.append(f'{shown}:{number}: includes "{match.group(1)}": '
                          f"{room} may not know {target_room}")
        elif allowed[target_room] is not None and header not in allowed[target_room]:
            faults.append(f'{shown}:{number}: includes "{match.group(1)}": '
                          f"{room} may take from {target_room} only "
                          + ", ".join(sorted(allowed[target_room])))
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    top = pathlib.Path(sys.argv[1])
    src = top / "src"
    places = [(d, d.name) for d in sorted(src.iterdir()) if d.is_dir()]
    places.append((top / "tools" / "civsim", "civsim"))
    places.append((top / "tools" / "completion", "completion"))
    faults = []
    for folder, room in places:
        if room not in ALLOWED:
            faults.append(f"{folder.relative_to(top)}: a room with no line in the layer table "
                          "of tools/check_layers.py")
            continue
        for path in sorted(folder.rglob("*")):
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
