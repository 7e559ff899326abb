#!/usr/bin/env bash
# The program on an X server, with Qt made to hang as it closes the display
# after the program has ended: Escape still ends the process, with status 0,
# within the program's few seconds.
set -u
program=$1 hang=$2
unset QT_QPA_PLATFORM
# Under the sanitizers the library loads before their runtime, which they allow here.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}
export PROGRAM=$program HANG=$hang
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -u
    LD_PRELOAD=$HANG "$PROGRAM" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Vellorin\$" | head -n 1)
    [ -n "$window" ] || { echo "no window"; kill $pid; exit 1; }
    xdotool windowfocus --sync "$window" key Escape
    start=$(date +%s)
    # Generous: the program itself ends the process 5 s after its end.
    for _ in $(seq 600); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
        echo "still running $(( $(date +%s) - start )) s after Escape:"
        gdb -p $pid -batch -ex "thread apply all bt" 2>/dev/null | grep -E "^(Thread|#)" | head -40
        kill -9 $pid
        exit 1
    fi
    wait $pid
    status=$?
    [ $status -eq 0 ] || { echo "exit status $status"; exit 1; }
    echo "Escape ended the program with status 0, $(( $(date +%s) - start )) s after it, though Qt hung"
'
