#!/usr/bin/env bash
# Fails when a link or an image of README.md or of a Markdown file under docs/ points at nothing:
# every relative target ([text](path), [name]: path, <img src>, <a href>) must be a file or folder
# of the checkout, and a "#anchor" a heading of the Markdown file it names, as GitHub makes its
# anchors (lower case, punctuation dropped, spaces to hyphens, "-1", "-2" for repeats). Links to
# other sites (http, https, mailto) are not fetched: the check runs offline. Code (fenced blocks,
# `spans`) is not read for links.
#
# Usage: scripts/check-links.sh [ROOT]   (ROOT defaults to this checkout)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
exec python3 - "$root" <<'PY'
import os
import re
import sys

root = os.path.abspath(sys.argv[1])


def blank(match):
    # Keeps the line breaks, so offsets still give the right line numbers.
    return re.sub(r"[^\n]", " ", match.group(0))


def prose(text):
    text = re.sub(r"^ {0,3}(```|~~~).*?^ {0,3}\1[^\n]*$", blank, text, flags=re.S | re.M)
    text = re.sub(r"<!--.*?-->", blank, text, flags=re.S)
    return re.sub(r"(`+)(?!`).+?(?<!`)\1(?!`)", blank, text, flags=re.S)


def slug(heading):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = re.sub(r"<[^>]+>", "", text).replace("`", "").strip().lower()
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


anchors_of = {}


def anchors(path):
    if path not in anchors_of:
        seen = {}
        found = set()
        with open(path, encoding="utf-8", errors="replace") as f:
            text = prose(f.read())
        for heading in re.findall(r"^ {0,3}#{1,6}[ \t]+(.+?)[ \t#]*$", text, flags=re.M):
            base = slug(heading)
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
        for name in re.findall(r"<a\s+(?:name|id)=\"([^\"]+)\"", text):
            found.add(name)
        anchors_of[path] = found
    return anchors_of[path]


link = re.compile(
    r"!?\[[^\]]*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)"  # [text](target "title")
    r"|^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)"  # [name]: target
    r"|<(?:img|a|source)\b[^>]*?\b(?:src|href|srcset)=\"([^\"]*)\"",  # HTML
    re.M,
)

documents = [os.path.join(root, "README.md")]
for top, dirs, files in os.walk(os.path.join(root, "docs")):
    dirs.sort()
    documents += [os.path.join(top, n) for n in sorted(files) if n.endswith(".md")]

broken = 0
links = 0
for document in documents:
    if not os.path.isfile(document):
        continue
    name = os.path.relpath(document, root)
    with open(document, encoding="utf-8", errors="replace") as f:
        text = prose(f.read())
    for m in link.finditer(text):
        target = next(g for g in m.groups() if g is not None)
        line = text.count("\n", 0, m.start()) + 1
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I) or target.startswith("//"):
            continue  # another site, or mail: not fetched
        links += 1
        path, _, anchor = target.partition("#")
        where = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
        problem = None
        if os.path.relpath(where, root).startswith(".."):
            problem = "points outside the checkout"
        elif not os.path.exists(where):
            problem = "names no file"
        elif anchor and not where.endswith(".md"):
            problem = "has an anchor into a file that is not Markdown"
        elif anchor and anchor.lower() not in anchors(where):
            problem = f"names no heading of {os.path.relpath(where, root)}"
        if problem:
            print(f"{name}:{line}: link '{target}' {problem}", file=sys.stderr)
            broken += 1

if broken:
    print(f"Link check failed: {broken} broken link(s).", file=sys.stderr)
    sys.exit(1)
print(f"Links: {links} in {len(documents)} files resolve.")
PY
