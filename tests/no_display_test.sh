#!/usr/bin/env bash
# Vellorin where no display can be reached: one line that says why, status 1,
# no abort. With --no-application: the same for a program that lacks its
# application object.
set -u
passed=0 failed=0

expect() { # name, the expected line, then the environment to start in
    local name=$1 line=$2; shift 2
    local err status
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -eq 1 ] && [ "$err" = "$line" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name: status $status, said: $err"
    fi
}

if [ "$1" = --no-application ]; then
    program=$2
    expect "no application object" "no_application: the program has no application object" \
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$(mktemp -d)"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
fi

program=$1
expect "no display set" \
    "Vellorin: cannot connect to a display (DISPLAY and WAYLAND_DISPLAY are not set)"
expect "an X display that is not there" \
    "Vellorin: cannot connect to a display (DISPLAY=':987', WAYLAND_DISPLAY is not set)" DISPLAY=:987
expect "a Wayland display that is not there" \
    "Vellorin: cannot connect to a display (DISPLAY is not set, WAYLAND_DISPLAY='vellorin-none')" \
    WAYLAND_DISPLAY=vellorin-none XDG_RUNTIME_DIR=/tmp

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
