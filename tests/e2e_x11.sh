#!/usr/bin/env bash
# The installed program on a real X server: it starts from the installed
# tree, shows the figure exactly as the raster surface draws it, and Escape
# ends it with status 0, within a minute whatever happens after it.
#
# usage: e2e_x11.sh BUILD [LIBRARY]
#   LIBRARY is loaded into the program alone (LD_PRELOAD), to make Qt misbehave.
set -u
build=$1
export PRELOAD=${2:-}
# Under the sanitizers such a library loads before their runtime, which they allow here.
if [ -n "$PRELOAD" ]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null || { echo "install failed"; exit 1; }
for file in bin/Vellorin bin/vellorin-figure share/applications/org.vellorin.Vellorin.desktop \
            share/metainfo/org.vellorin.Vellorin.metainfo.xml \
            share/icons/hicolor/32x32/apps/org.vellorin.Vellorin.png \
            share/icons/hicolor/256x256/apps/org.vellorin.Vellorin.png; do
    [ -e "$work/prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

export WORK=$work
unset QT_QPA_PLATFORM
# Under the sanitizers: the X session's system libraries keep some memory for good.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}
# The inner script expands its own variables, on the X server.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -u
    LD_PRELOAD=$PRELOAD "$WORK/prefix/bin/Vellorin" --ignored argument &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vellorin\$" | head -n 1)
    [ -n "$window" ] || { echo "no window"; kill $pid; exit 1; }
    # The figure may be a moment behind the window: look until it is there.
    shown=0
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        import -window root -depth 8 "$WORK/screen.ppm"
        if python3 "$(dirname "$0")/desktop/screen.py" "$WORK/screen.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" \
            "$WORK/prefix/bin/vellorin-figure" "$WORK" >"$WORK/compare.txt" 2>&1; then
            shown=1
            break
        fi
        sleep 0.2
    done
    cat "$WORK/compare.txt"
    [ $shown -eq 1 ] || { kill $pid; exit 1; }
    xdotool windowfocus --sync "$window" key Escape
    start=$(date +%s)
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
    echo "the figure is on screen and Escape ended the program with status 0, $(( $(date +%s) - start )) s after it"
' "$(dirname "$0")/e2e_x11.sh"
