#!/bin/sh
# Fails unless the plain text of the manual page, rendered as packaging/man_text.cmake renders
# it for the Windows zip, shows each key that begins or ends with a space in double quotes,
# wherever the page writes one, where the page as man shows it has them unquoted, and unless
# WATCHING A LIVE LOG first says that it is for a Unix shell.
# usage: man_text.sh GROFF PAGE  (PAGE: the configured vexlor.1)
[ $# -eq 2 ] || { echo "usage: man_text.sh GROFF PAGE" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -DGROFF="$1" -DPAGE="$2" -DTEXT="$work/vexlor.txt" \
    -P "$(dirname "$0")/../../packaging/man_text.cmake" || exit 1
tr -d '\r' <"$work/vexlor.txt" >"$work/text"
"$1" -man -Tascii -P-cbou "$2" >"$work/man"
status=0
for key in 'hash table memory = ' 'pawn hash table memory = ' '  n=' '  nodes=' 'feature ' \
    '): ' 'Crafty version ' 'Crafty versions '; do
    if ! grep -q -F "\"$key\"" "$work/text"; then
        echo "the text does not show \"$key\" in quotes"
        status=1
    fi
    if grep -q -F "\"$key\"" "$work/man"; then
        echo "the page as man shows it has \"$key\" in quotes"
        status=1
    fi
done
# Each of them: in the page's source, a quoted argument that begins or ends with an escaped
# space is such a key, and must stand between the quotes that the text shows.
bare=$(grep -n -F -e '"\ ' -e '\ "' "$2")
if [ -n "$bare" ]; then
    echo "a key with a space at an edge, not written \\*(Kq...\\*(Kq:"
    echo "$bare"
    status=1
fi
if ! sed -n '/^WATCHING A LIVE LOG/{n;p;}' "$work/text" | grep -q 'for a Unix shell'; then
    echo "WATCHING A LIVE LOG does not begin by saying that it is for a Unix shell"
    status=1
fi
[ $status -ne 0 ] || echo "the text quotes each key with a space at an edge; the live watch is for Unix"
exit $status
