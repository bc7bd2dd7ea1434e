#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for f in "${files[@]}"; do
    [ -f "$f" ] && existing+=("$f")
done
if ! clang-format --dry-run --Werror "${existing[@]}" 2>/tmp/yatzy-format.$$; then
    grep -E '^[^ ].*: (error|warning):' /tmp/yatzy-format.$$ | cut -d: -f1 | sort -u |
        sed 's/^/  needs clang-format: /' >&2
    rm -f /tmp/yatzy-format.$$
    echo "Formatting check failed: run 'make format'." >&2
    exit 1
fi
rm -f /tmp/yatzy-format.$$
echo "Formatting: ${#existing[@]} files are clean."
