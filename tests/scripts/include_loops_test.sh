#!/usr/bin/env bash
# scripts/include-loops on small trees planted in a temporary folder: each case plants
# its files, and the script must pass or fail on it and name the includes it says.
# Usage: include_loops_test.sh PATH_TO_INCLUDE_LOOPS
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant CASE FILE [INCLUDED...]: FILE of the case's tree includes each INCLUDED header.
plant() {
    local tree=$work/$1 file=$2
    shift 2
    mkdir -p "$(dirname "$tree/$file")"
    : >"$tree/$file"
    for header in "$@"; do echo "#include \"$header\"" >>"$tree/$file"; done
}

# expect CASE STATUS [LINE...]: the script on the case's tree exits with STATUS and
# prints every LINE (each a whole line, leading spaces ignored).
expect() {
    local name=$1 status=$2 output actual before=$failures
    shift 2
    git -C "$work/$name" init -q
    output=$("$script" "$work/$name")
    actual=$?
    if [ "$actual" -ne "$status" ]; then
        echo "FAIL $name: exit status $actual, expected $status"
        failures=$((failures + 1))
    fi
    for line in "$@"; do
        if ! sed 's/^ *//' <<<"$output" | grep -qxF -- "$line"; then
            echo "FAIL $name: no line \"$line\""
            failures=$((failures + 1))
        fi
    done
    if [ "$failures" -gt "$before" ]; then printf '%s\n' "--- output of $name:" "$output"; fi
}

# Folders that lean one way, inside and between them, a header beside its source.
plant oneway game/world/ship.h game/world/orders.h
plant oneway game/world/ship.cpp game/world/ship.h platform/draw.h
plant oneway game/world/orders.h
plant oneway game/weapons/gun.cpp game/weapons/gun.h game/world/ship.h
plant oneway game/weapons/gun.h
plant oneway platform/draw.h
expect oneway 0 "no include loops in any folder nor between folders"

# Two sibling folders lean on each other through modules that form no loop themselves:
# the loop is between the folders, found once, in their parent, with both includes.
plant siblings game/world/ship.cpp game/weapons/gun.h
plant siblings game/world/ship.h
plant siblings game/weapons/beam.cpp game/world/ship.h
plant siblings game/weapons/gun.h
plant siblings game/mission.cpp game/world/ship.h
expect siblings 1 "loop in game/: game/weapons/, game/world/" \
    "game/weapons/ -> game/world/:" "game/weapons/beam.cpp includes game/world/ship.h" \
    "game/world/ -> game/weapons/:" "game/world/ship.cpp includes game/weapons/gun.h"
reported=$("$script" "$work/siblings" | grep -c '^loop')
if [ "$reported" -ne 1 ]; then
    echo "FAIL siblings: the loop is reported $reported times, not once"
    failures=$((failures + 1))
fi

# Sibling folders at the top of the tree, one leaning on the other through a folder below.
plant top platform/gl/renderer.cpp game/world.h
plant top game/world.h
plant top game/world.cpp platform/gl/renderer.h
plant top platform/gl/renderer.h
expect top 1 "loop in the root: game/, platform/" "platform/gl/renderer.cpp includes game/world.h"

# A folder's own module and the folder below it, the include named relative to its file.
plant layer platform/draw.cpp gl/renderer.h
plant layer platform/draw.h
plant layer platform/gl/renderer.cpp ../draw.h
plant layer platform/gl/renderer.h
expect layer 1 "loop in platform/: platform/draw, platform/gl/" \
    "platform/draw.cpp includes platform/gl/renderer.h" "platform/gl/renderer.cpp includes platform/draw.h"

# Modules of one folder in a ring of three.
plant ring game/a.h game/b.h
plant ring game/b.cpp game/c.h
plant ring game/b.h
plant ring game/c.h game/a.h
expect ring 1 "loop in game/: game/a, game/b, game/c"

# Nothing outside the git working tree's files counts: an ignored build folder's loop.
plant ignored game/a.h
plant ignored build/x.h build/y.h
plant ignored build/y.h build/x.h
echo "build/" >"$work/ignored/.gitignore"
expect ignored 0 "no include loops in any folder nor between folders"

exit $((failures > 0))
