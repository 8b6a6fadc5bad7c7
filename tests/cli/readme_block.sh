#!/bin/sh
# Prints the fenced code block that follows the line "<!-- NAME -->" in the README (or in another
# Markdown file of the project, such as doc/packages.md), without its fences, so that a test runs
# a recipe or checks an output exactly as the page shows it. Fails when it has no such block.
# usage: readme_block.sh NAME [FILE]  (default: the project's README.md)
[ $# -ge 1 ] || { echo "usage: readme_block.sh NAME [README]" >&2; exit 2; }
readme=${2:-$(dirname "$0")/../../README.md}
awk -v mark="<!-- $1 -->" '
    $0 == mark { armed = 1; next }
    armed && /^```/ { if (inside) { found = 1; exit } inside = 1; next }
    inside { print }
    END { exit found ? 0 : 1 }' "$readme"
