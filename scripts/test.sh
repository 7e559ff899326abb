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
    [ -z "$builder" ] || kill -- "-$builder" 2>/dev/null || true
    rm -rf "$logs"
}
trap cleanup EXIT

build() { # preset
    cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

build default
tested=default
for preset in sanitize fuzz; do
    # A process group of its own (job control), so that a failure stops the
    # whole build; not a session of its own, which the scheduler would give
    # a full share whatever its priority.
    set -m
    nice -n 19 bash -c "$(declare -f build); jobs=$jobs; build $preset" >"$logs/$preset.log" 2>&1 &
    builder=$!
    set +m
    ctest --preset "$tested" -j "$jobs"
    built=0
    wait "$builder" || built=$?
    builder=""
    cat "$logs/$preset.log"
    [ "$built" -eq 0 ] || { echo "FAILED: the $preset build (status $built)"; exit "$built"; }
    tested=$preset
done
ctest --preset "$tested" -j "$jobs"
