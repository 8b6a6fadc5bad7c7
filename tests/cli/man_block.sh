#!/bin/sh
# Prints the example block of the manual page that a comment line right before its .EX names,
# its roff escapes undone, as a shell gets it to run: ".\" README: NAME" marks a block that
# shows a recipe of the README (or of doc/packages.md), ".\" recipe: NAME" one of the page's
# own, ".\" sample" a log or an output. With --names, prints instead "README NAME" or
# "recipe NAME" for each marked recipe, and fails when a block has no mark, or when a sample
# names vexlor, as only a command does. Fails when the page has no block NAME.
# usage: man_block.sh NAME|--names [MANUAL]  (default: the project's doc/vexlor.1.in)
[ $# -ge 1 ] || { echo "usage: man_block.sh NAME|--names [MANUAL]" >&2; exit 2; }
manual=${2:-$(dirname "$0")/../../doc/vexlor.1.in}
awk -v wanted="$1" '
    /^\.EX$/ {
        kind = ""; name = ""
        if (previous ~ /^\.\\" (README|recipe): /) {
            kind = previous; sub(/^\.\\" /, "", kind); sub(/:.*/, "", kind)
            name = previous; sub(/^\.\\" [A-Za-z]+: /, "", name)
            if (wanted == "--names") print kind, name
        } else if (previous != ".\\\" sample") {
            printf "line %d: an example block with no mark\n", NR; bad = 1
        }
        inside = (name != "" && name == wanted); found = found || inside
        sample = (name == ""); previous = $0; next
    }
    /^\.EE$/ { inside = 0; sample = 0 }
    sample && /vexlor/ {
        printf "line %d: a sample that runs vexlor, which only a recipe may\n", NR; bad = 1
    }
    inside {
        line = $0
        gsub(/\\-/, "-", line); gsub(/\\\(aq/, "\047", line); gsub(/\\\(dq/, "\"", line)
        gsub(/\\&/, "", line); gsub(/\\e/, "\\", line)
        print line
    }
    { previous = $0 }
    END { exit bad || !(found || wanted == "--names") }' "$manual"
