#!/bin/sh
# Fails unless each example block of the manual page that shows a command shows, as text, the
# README's recipe of the same name, character for character: CI runs the README's recipes, so
# the page can show only those. A comment line right before each block's .EX names it:
# ".\" README: NAME" for the README's block NAME, ".\" sample" for a log or an output. A block
# without either fails too, so that no recipe the page shows escapes the check.
# usage: man_recipes.sh [MANUAL [README]]  (default: the project's doc/vexlor.1.in and README.md)
top=$(dirname "$0")/../..
manual=${1:-$top/doc/vexlor.1.in}
readme=${2:-$top/README.md}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each marked block's text, its roff escapes undone, into $work/NAME; the names in $work/names.
awk -v work="$work" '
    /^\.EX$/ {
        if (previous ~ /^\.\\" README: /) {
            name = previous; sub(/^\.\\" README: /, "", name); file = work "/" name
            print name > (work "/names"); printf "" > file
        } else if (previous == ".\\\" sample") {
            file = ""
        } else {
            printf "line %d: an example block with no mark\n", NR; bad = 1; file = ""
        }
        inside = 1; previous = $0; next
    }
    /^\.EE$/ { inside = 0 }
    inside && file != "" {
        line = $0
        gsub(/\\-/, "-", line); gsub(/\\\(aq/, "\047", line); gsub(/\\\(dq/, "\"", line)
        gsub(/\\&/, "", line); gsub(/\\e/, "\\", line)
        print line > file
    }
    { previous = $0 }
    END { exit bad }' "$manual" || exit 1
[ -s "$work/names" ] || { echo "no block of the manual page is marked as a README recipe"; exit 1; }
status=0
while read -r name; do
    if ! sh "$(dirname "$0")/readme_block.sh" "$name" "$readme" >"$work/readme"; then
        echo "the README has no block $name"
        status=1
    elif ! diff -u "$work/readme" "$work/$name"; then
        echo "the manual page's block $name is not the README's"
        status=1
    else
        echo "the manual page's block $name is the README's"
    fi
done <"$work/names"
exit $status
