#!/usr/bin/env bash
# Installs, builds and runs every test three times: the build as it ships
# (with the format, static analysis and shell checks), the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets.
# Each build after the first runs beside the tests before it, at the lowest
# priority: it takes only the processor time that those tests leave.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
builder=""
cleanup() {
    # The build's group, or the process itself before it has made the group.
    [ -z "$builder" ] || kill -- "-$builder" 2>/dev/null || kill "$builder" 2>/dev/null || true
    rm -rf "$logs"
}
trap cleanup EXIT

build() { # preset
    cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

build default
tested=default
for preset in sanitize fuzz; do
    # A process group of its own, so that a failure stops the whole build.
    setsid nice -n 19 bash -c "$(declare -f build); jobs=$jobs; build $preset" >"$logs/$preset.log" 2>&1 &
    builder=$!
    ctest --preset "$tested" -j "$jobs"
    built=0
    wait "$builder" || built=$?
    builder=""
    cat "$logs/$preset.log"
    [ "$built" -eq 0 ] || { echo "FAILED: the $preset build (status $built)"; exit "$built"; }
    tested=$preset
done
ctest --preset "$tested" -j "$jobs"
