#!/usr/bin/env bash
# The everyday checks over the source tree: `format` (the house style of
# .clang-format), `tidy` (.clang-tidy, with the build's compile commands, on
# the given folders or all of them, a file on each core), `shell` (shellcheck
# on every script), `python` (pyflakes on every Python file) and `boundary`
# (the program sees the platform through platform/*.h alone, and those
# headers see no Qt, xcb, Wayland or CUPS).
set -euo pipefail
check=$1
source=$2
build=${3:-}
cd "$source"

folders=(figure raster platform app settings print res tools tests bench fuzz)
[ $# -gt 3 ] && folders=("${@:4}")
case $check in
format)
    mapfile -t files < <(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)
    clang-format --dry-run --Werror "${files[@]}"
    ;;
tidy)
    run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$source/($(IFS='|'; echo "${folders[*]}"))/"
    ;;
shell)
    mapfile -t files < <(find scripts tests bench -name '*.sh' | sort)
    shellcheck "${files[@]}" .ci/run debian/tests/smoke
    ;;
python)
    mapfile -t files < <(find scripts tests tools bench -name '*.py' | sort)
    pyflakes3 "${files[@]}"
    ;;
boundary)
    hidden='#include [<"](Q|xcb/|wayland-|cups/|platform/qt/)'
    if grep -nE "$hidden" platform/*.h app/* settings/* print/* res/*.cpp res/*.h; then
        echo "lint.sh: the lines above reach past the platform's program-facing headers" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: lint.sh format|tidy|shell|python|boundary SOURCE [BUILD [FOLDER...]]" >&2
    exit 2
    ;;
esac
