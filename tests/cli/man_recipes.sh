#!/bin/sh
# Fails unless each example block of the manual page that shows a command is run by a test: a
# block marked ".\" README: NAME" must show, character for character, the recipe NAME of the
# README or of doc/packages.md, which CI runs from there; one marked ".\" recipe: NAME", the
# page's own, must be one that tests/cli/live_log.py runs from the page. A block with no mark
# fails too (tests/cli/man_block.sh), so that no recipe the page shows escapes the check.
# usage: man_recipes.sh [MANUAL [TOP]]  (default: the project's doc/vexlor.1.in and folder)
here=$(dirname "$0")
manual=${1:-$here/../../doc/vexlor.1.in}
top=${2:-$here/../..}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$here/man_block.sh" --names "$manual" >"$work/names" || { cat "$work/names"; exit 1; }
[ -s "$work/names" ] || { echo "no block of the manual page is marked as a recipe"; exit 1; }
status=0
while read -r kind name; do
    sh "$here/man_block.sh" "$name" "$manual" >"$work/page"
    if [ "$kind" = recipe ]; then
        if grep -q -F "man_recipe(\"$name\")" "$here/live_log.py"; then
            echo "the manual page's recipe $name is run from the page"
        else
            echo "no test runs the manual page's recipe $name"
            status=1
        fi
        continue
    fi
    shown=""
    for document in "$top/README.md" "$top/doc/packages.md"; do
        sh "$here/readme_block.sh" "$name" "$document" >"$work/document" && shown=$document &&
            break
    done
    if [ -z "$shown" ]; then
        echo "neither the README nor doc/packages.md has a block $name"
        status=1
    elif ! diff -u "$work/document" "$work/page"; then
        echo "the manual page's block $name is not that of $(basename "$shown")"
        status=1
    else
        echo "the manual page's block $name is that of $(basename "$shown")"
    fi
done <"$work/names"
exit $status
