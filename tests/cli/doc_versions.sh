#!/bin/sh
# Fails unless every engine version and every real log that the documents name (each Markdown
# file of the project's folder and the folders in it but the builds, the manual page and the
# packages' descriptions) stands on a log in examples/ that an end-to-end case reads: so the
# documents say of the engine only what a real log shows. A version is a number such as 16.0,
# 19.20 or 25.6 (10 to 39, a dot, 0 to 29 with no leading zero) that no digit or dot stands
# against, and needs a log crafty-VERSION-*.log; "25.x" names none, and neither does a figure of
# vexlor's report or echo ("totaltime= 18.17", "that is 12.50 sec"). A log named crafty-...log
# must be in examples/ and be read by a case of tests/cli/cases.sh: a row of its table of real
# logs, or $examples/ before its name. Names the file, the line and what has no log.
# usage: doc_versions.sh [TOP]  (default: the project's folder)
top=${1:-$(dirname "$0")/../..}
cd "$top" || exit 2
list=$(mktemp)
trap 'rm -f "$list" "$list.text"' EXIT
status=0
# True when a case reads the log LOG of examples/.
read_by_a_case() {
    [ -e "examples/$1" ] && grep -q -E -e "^[a-z0-9_]+ $1\$" -e "\\\$examples/$1" tests/cli/cases.sh
}
for file in *.md */*.md doc/vexlor.1.in packaging/packaging.cmake packaging/changelog; do
    case $file in build*) continue ;; esac
    # The manual page writes a log's hyphens as \-.
    sed -E -e 's/\\-/-/g' -e 's/(totalnodes|totaltime|nps)= [-0-9.]+//g' \
        -e 's/that is [-0-9.]+//g' "$file" >"$list.text"
    grep -n -o -E 'crafty-[0-9][-A-Za-z0-9.]*\.log' "$list.text" | tr ':' ' ' >"$list"
    while read -r line log; do
        read_by_a_case "$log" ||
            { echo "$file:$line: $log is no log of examples/ that a case reads"; status=1; }
    done <"$list"
    grep -n -o -E '(^|[^0-9.])[1-3][0-9]\.([0-9]|[12][0-9])([^0-9.]|$)' "$list.text" |
        sed -E 's/^([0-9]+):[^0-9]?([0-9]+\.[0-9]+).*/\1 \2/' >"$list"
    while read -r line version; do
        found=""
        for log in examples/crafty-"$version"-*.log; do
            if read_by_a_case "$(basename "$log")"; then
                found=1
                break
            fi
        done
        [ -n "$found" ] ||
            { echo "$file:$line: $version has no log in examples/ that a case reads"; status=1; }
    done <"$list"
done
[ $status -ne 0 ] || echo "each version and log that the documents name has its log, read by a case"
exit $status
