#!/usr/bin/env bash
# Fails when an #include "..." points up or across the layer table in docs/architecture.md (the
# rows between "<!-- layers:begin -->" and "<!-- layers:end -->"): each row is a folder and what its
# files may include besides their own folder. A file belongs to the row of the longest folder that
# holds it; a source in no row fails too, so a new folder needs its row first. Includes that name no
# file of the checkout (the standard library, the packages, generated headers) are not ours to
# check.
#
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to this checkout)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
exec python3 - "$root" <<'PY'
import os
import re
import sys

root = os.path.abspath(sys.argv[1])
table = os.path.join(root, "docs", "architecture.md")


def fail_table(message):
    print(f"check-layers: docs/architecture.md: {message}", file=sys.stderr)
    sys.exit(2)


# --- the table: | layer | `folder/` | may include |
rows = []  # (folder, layer, may-include cell, line number)
inside = False
with open(table, encoding="utf-8") as f:
    for number, line in enumerate(f, 1):
        if "<!-- layers:begin -->" in line:
            inside = True
        elif "<!-- layers:end -->" in line:
            inside = False
        elif inside and line.startswith("|") and not re.match(r"^\|\s*[-:]", line):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            folder = re.findall(r"`([^`]+/)`", cells[1]) if len(cells) >= 3 else []
            if len(folder) == 1:
                rows.append((folder[0], cells[0], cells[2], number))
if not rows:
    fail_table("no layer table between <!-- layers:begin --> and <!-- layers:end -->")

# A cell is "everything below", "everything below except `a/` `b/`" or a list of rows, and may
# end in "also `c/` ...": folders (rows or folders inside one) allowed on top of that.
folders = [r[0] for r in rows]
allowed = {}
also = {}
for i, (folder, layer, cell, number) in enumerate(rows):
    rule, _, extra = cell.partition(" also ")
    named = re.findall(r"`([^`]+/)`", rule)
    for n in named:
        if n not in folders:
            fail_table(f"line {number}: row {folder} names {n}, which has no row")
    if rule.startswith("everything below"):
        allowed[folder] = set(folders[i + 1 :]) - set(named)
    else:
        allowed[folder] = set(named)
    allowed[folder].add(folder)
    also[folder] = re.findall(r"`([^`]+/)`", extra)


def row_of(path):
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(source, name):
    # As the compiler looks: beside the including file, then from the top of the checkout, then
    # (for tests) from tests/, which the tests have on their include path.
    places = [os.path.dirname(source), ""]
    if source.startswith("tests/"):
        places.append("tests")
    for place in places:
        candidate = os.path.normpath(os.path.join(place, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


sources = []
for top, dirs, files in os.walk(root):
    rel = os.path.relpath(top, root)
    dirs[:] = sorted(
        d for d in dirs if not d.startswith(".") and d not in ("build", "node_modules")
    )
    for name in sorted(files):
        if name.endswith((".cpp", ".h")):
            sources.append(name if rel == "." else os.path.join(rel, name))

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
broken = 0
for source in sources:
    own = row_of(source)
    if own is None:
        print(f"{source}: in no row of the layer table (docs/architecture.md)", file=sys.stderr)
        broken += 1
        continue
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = include.match(line)
            if not m:
                continue
            target = resolve(source, m.group(1))
            if target is None:
                continue
            theirs = row_of(target)
            if theirs is None or theirs in allowed[own]:
                continue
            if any(target.startswith(prefix) for prefix in also[own]):
                continue
            direction = "up" if folders.index(theirs) < folders.index(own) else "across"
            print(
                f'{source}:{number}: includes "{m.group(1)}": {own} may not include {theirs} '
                f"(it points {direction} the layer table)",
                file=sys.stderr,
            )
            broken += 1

if broken:
    print(
        f"Layer check failed: {broken} include(s) break the table in docs/architecture.md.",
        file=sys.stderr,
    )
    sys.exit(1)
print(f"Layers: {len(sources)} files include only what the table allows.")
PY
