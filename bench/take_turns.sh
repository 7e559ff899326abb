#!/usr/bin/env bash
# Compares builds of the benchmarks on a machine whose speed moves from hour
# to hour: each build runs the same benchmarks in turn, ROUNDS times, and
# the best time of each benchmark in each build (wall time, in the unit
# after its name) is shown side by side.
#
# usage: take_turns.sh FILTER ROUNDS BENCH-BINARY...
#   e.g. take_turns.sh '^print/600/ratio-0.996/' 3 /tmp/old-bench build/bench/vellorin-bench
set -euo pipefail
if [ $# -lt 3 ]; then
    sed -n 's/^#   *//p; s/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
filter=$1 rounds=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for _ in $(seq "$rounds"); do
    for i in $(seq $#); do
        # The console's rows, not CSV's: the CSV writer gives up on a run
        # whose benchmarks have different counters (pages and paints).
        "${!i}" --benchmark_filter="$filter" --benchmark_color=false 2>/dev/null |
            awk '$1 ~ /\// && $3 ~ /^(ns|us|ms|s)$/ { sub(/\/iterations:[0-9]+/, "", $1); print $1 "(" $3 ")", $2 }' >>"$out/$i"
    done
done
# The best of each benchmark, a build a column.
header=benchmark
for i in $(seq $#); do
    awk '!($1 in best) || $2 < best[$1] { best[$1] = $2 } END { for (b in best) print b, best[b] }' "$out/$i" |
        sort >"$out/best$i"
    if [ "$i" -eq 1 ]; then
        cp "$out/best1" "$out/table"
    else
        join "$out/table" "$out/best$i" >"$out/joined"
        mv "$out/joined" "$out/table"
    fi
    header="$header ${!i}"
done
{ echo "$header"; cat "$out/table"; } | column -t
