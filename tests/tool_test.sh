#!/usr/bin/env bash
# vellorin-figure from the outside: what it prints and the pictures it writes.
# Its refusals and failures are tool_hostile_test.py's.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

check() { # name, then a command that must succeed
    local name=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

first=$("$tool" segments --size 100x100 | head -n 3)
check "first segments" [ "$first" = $'85 50 15 50\n85 27 85 73\n69 27 101 27' ]
check "segment count" [ "$("$tool" segments --size=100x100 | wc -l)" -eq 511 ]
check "default size" [ "$("$tool" segments | head -n 1)" = "870 384 154 384" ]
check "negative ratio" [ "$("$tool" segments --size 100x100 --ratio -0.7 | tr '\n' ';')" = "15 50 85 50;15 27 15 73;85 73 85 27;" ]
check "offset as option" [ "$("$tool" segments --size 100x100 --offset=30 | sed -n 2p)" = "73 30 97 70" ]

"$tool" info --ratio 0.6666 --offset 1e400 >"$work/info"
check "info text forms" grep -qx 'ratio 0.667 0.6666' "$work/info"
check "info infinite offset" grep -qx 'offset 1e999 inf' "$work/info"
check "info levels" grep -qx 'levels 16' "$("$tool" info --size 1000x700 >"$work/i2"; echo "$work/i2")"
check "info lengths" grep -q '^lengths 700 489 342 239 ' "$work/i2"
check "info segments" grep -qx 'segments 65535' "$work/i2"
check "info not capped" grep -qx 'capped no' "$work/i2"
check "info capped" grep -q '^capped yes' <("$tool" info --ratio 1)

check "help" bash -c "'$tool' --help | grep -q '^Usage: vellorin-figure segments'"

# The command line as getopt_long reads it: each form the same as the plain one.
plain=$("$tool" info --ratio 0.6 --offset 15 --size 300x200)
for form in "info --ratio=0.6 --offset=15 --size=300x200" "--rat 0.6 --off=15 --si 300x200 info" \
            "--ratio 0.6 --offset 15 --size 300x200 -- info" "--ratio=.6 --size 300x200 info --offset 15"; do
    # shellcheck disable=SC2086 # the form is split into its words on purpose
    check "info $form" [ "$("$tool" $form 2>&1)" = "$plain" ]
done
check "options after -- are arguments" [ "$("$tool" info -- --size=1x1 2>/dev/null)" = "" ]

"$tool" render --size 40x30 -o "$work/plain.png"
(cd "$work" && "$tool" render --size 40x30 -oshort.png && "$tool" render --size 40x30 -o=eq.png \
     && "$tool" render --size 40x30 -o - >stdout.png && "$tool" render --size 40x30 --format png -o - >fmt.png \
     && "$tool" render --size 40x30 --format=svg -o - >stdout.svg && "$tool" render --size 40x30 -o plain.svg)
for file in short.png =eq.png stdout.png fmt.png; do
    check "render to $file" cmp -s "$work/plain.png" "$work/$file"
done
check "render svg to standard output" cmp -s "$work/plain.svg" "$work/stdout.svg"

check "render png" "$tool" render --size 320x200 -o "$work/figure.png"
check "png header" bash -c "head -c 8 '$work/figure.png' | od -An -c | grep -q 'P   N   G'"
check "render svg" "$tool" render --size 100x100 -o "$work/figure.svg"
check "svg lines as info tells" grep -qx "svg $(grep -c '^<path ' "$work/figure.svg") lines $(wc -c <"$work/figure.svg") bytes" \
    <("$tool" info --size 100x100)
check "svg first segment, its ends in order" grep -qx '<path d="M15 50L85 50"/>' "$work/figure.svg"

# help2man makes a manual page of --help and --version; its synopsis is the
# manual's own.
synopsis() { MANWIDTH=200 man -l "$1" 2>/dev/null | sed -n '/^SYNOPSIS/,/^[A-Z]/p' | sed '1d;$d;s/^ *//;/^$/d'; }
help2man --no-info --output="$work/generated.1" "$tool"
check "help2man's synopsis is the manual's" \
    [ "$(synopsis "$work/generated.1")" = "$(synopsis "$(dirname "$0")/../docs/man/vellorin-figure.1")" ]
check "help2man finds the exit status and the licence" \
    bash -c "grep -q 'Exit status' '$work/generated.1' && grep -q 'License MIT' '$work/generated.1'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
