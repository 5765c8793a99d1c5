"""Checks a pushcam-view report of a quad run: pictures in panes 0 to 3 only, four channels
read from the unit that each displayed pictures."""
import json
import sys

with open(sys.argv[1], encoding="latin-1") as file:
    report = json.load(file)
problems = []
for pane in report["panes"]:
    in_quad = pane["pane"] < 4
    shown = pane["picture"]["picturesShown"]
    if pane["visible"] != in_quad or (shown > 0) != in_quad:
        problems.append(f"pane {pane['pane']}: visible {pane['visible']}, {shown} pictures")
channels = [c for c in report["channels"] if c["status"] == "Read from host" and c["displayed"] > 0]
if len(channels) != 4:
    problems.append(f"{len(channels)} channels displayed pictures: {report['channels']}")
if problems:
    sys.exit("FAIL: " + "; ".join(problems))
