#!/bin/sh
# Fails unless every engine version that the documents name (each Markdown file of the project's
# folder and the folders in it but the builds, the manual page and the packages' descriptions) is
# the version of a log in examples/, crafty-VERSION-*.log, that an end-to-end case reads: so the
# documents say of the engine only what a real log shows. A version is a number such as 16.0,
# 19.20 or 25.6 (15 to 25, a dot, no leading zero after it) that no digit or dot stands against;
# so "25.x" names none. A number after "=" and a space is a figure of vexlor's, such as a
# report's "totaltime= 18.17". Names the file, the line and the version of each that has no log.
# usage: doc_versions.sh [TOP]  (default: the project's folder)
top=${1:-$(dirname "$0")/../..}
cd "$top" || exit 2
list=$(mktemp)
trap 'rm -f "$list"' EXIT
status=0
for file in *.md */*.md doc/vexlor.1.in packaging/packaging.cmake packaging/changelog; do
    case $file in build*) continue ;; esac
    sed -E 's/= [-0-9.]+//g' "$file" |
        grep -n -o -E '(^|[^0-9.])(1[5-9]|2[0-5])\.([0-9]|[1-9][0-9])([^0-9.]|$)' |
        sed -E 's/^([0-9]+):[^0-9]?([0-9]+\.[0-9]+).*/\1 \2/' >"$list"
    while read -r line version; do
        found=""
        for log in examples/crafty-"$version"-*.log; do
            [ -e "$log" ] || continue
            if grep -q -F "$(basename "$log")" tests/cli/cases.sh; then
                found=1
                break
            fi
        done
        if [ -z "$found" ]; then
            echo "$file:$line: $version has no log in examples/ that a case reads"
            status=1
        fi
    done <"$list"
done
[ $status -ne 0 ] || echo "each version that the documents name has its log, read by a case"
exit $status
