#!/usr/bin/env bash
# Installs, builds and runs every test three times: the build as it ships
# (with the format, static analysis, shell checks and the Debian packages),
# the same under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets.
#
# The package test and static analysis need no build, only the configured
# tree: they start at once, at a low priority, beside everything else, and
# take the processor time that the builds and the tests waiting on their
# desktops leave (the package test spends much of its time waiting for the
# mirror). The sanitizer build runs beside the default build's tests at the
# lowest priority.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
early="" builder=""
cleanup() {
    for group in $early $builder; do kill -- "-$group" 2>/dev/null || true; done
    rm -rf "$logs"
}
trap cleanup EXIT

# A process group of its own (job control), so that a failure stops all of
# it; not a session of its own, which the scheduler would give a full share
# whatever its priority.
background() { # log, then the command
    local log=$1; shift
    set -m
    "$@" >"$log" 2>&1 &
    set +m
}
build() { # preset
    cmake --build --preset "$1" -j "$jobs"
}
# Waits for a background job; its output, and its failure ends the run.
finish() { # pid, log, what
    local status=0
    wait "$1" || status=$?
    cat "$2"
    [ "$status" -eq 0 ] || { echo "FAILED: $3 (status $status)"; exit "$status"; }
}

for preset in default sanitize fuzz; do
    cmake --preset "$preset" >/dev/null
done
background "$logs/early.log" nice -n 10 ctest --preset default -L '^(package|lint)$' -j "$jobs"
early=$!

build default
build fuzz
background "$logs/sanitize.log" nice -n 19 bash -c "$(declare -f build); jobs=$jobs; build sanitize"
builder=$!
ctest --preset default -LE '^(package|lint)$' -j "$jobs"
finish "$builder" "$logs/sanitize.log" "the sanitize build"
builder=""
ctest --preset sanitize -j "$jobs"
ctest --preset fuzz -j "$jobs"
finish "$early" "$logs/early.log" "the package and lint tests"
early=""
