#!/usr/bin/env bash
# The Debian package as a user meets it: built, checked by lintian, installed
# with apt, both programs run from it (the window on an X server), then
# removed again with nothing left behind.
#
# usage: package_test.sh BUILD-DIR VERSION
set -u
build=$1 version=$2
deb_name="vellorin_${version}-1_$(dpkg --print-architecture).deb"
passed=0 failed=0

check() { # name, then a command that must succeed
    local name=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package needs root: skipped"
    exit 77
fi
if dpkg-query -W -f='${Status}' vellorin 2>/dev/null | grep -q "install ok installed"; then
    echo "a vellorin package is installed on this machine already: skipped, to leave it alone"
    exit 77
fi

work=$(mktemp -d)
cleanup() {
    dpkg-query -W vellorin >/dev/null 2>&1 && apt-get remove --purge -y -q vellorin >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$work/$deb_name
check "the package is named $deb_name" [ -f "$deb" ]
check "lintian finds no errors" lintian --fail-on error "$deb"
check "its libraries come from the binaries" \
    bash -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6 (>= '"

dpkg-deb -x "$deb" "$work/contents"
for page in Vellorin.1.gz vellorin-figure.1.gz; do
    check "man --warnings is clean for $page" \
        bash -c "[ -z \"\$(man --warnings -l '$work/contents/usr/share/man/man1/$page' 2>&1 >/dev/null)\" ]"
done

export DEBIAN_FRONTEND=noninteractive
check "apt installs the package" bash -c "apt-get install -y -q --no-install-recommends '$deb' >'$work/apt.log' 2>&1"
dpkg -L vellorin >"$work/files" 2>/dev/null
check "the manual pages are found" bash -c "man -w vellorin-figure | grep -q '^/usr/share/man/man1/vellorin-figure.1.gz$'"
check "the tool runs from the package" bash -c "/usr/bin/vellorin-figure info | grep -qx 'segments 65535'"

# The window from the package, on an X server, ended with Escape.
unset QT_QPA_PLATFORM
# The inner script expands its own variables.
# shellcheck disable=SC2016
check "the program runs from the package and Escape ends it" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    /usr/bin/Vellorin &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vellorin\$" | head -n 1)
    [ -n "$window" ] || { kill $pid; exit 1; }
    xdotool windowfocus --sync "$window" key Escape
    wait $pid'

check "apt removes the package" bash -c "apt-get remove --purge -y -q vellorin >>'$work/apt.log' 2>&1"
left=$(while read -r path; do [ -f "$path" ] && echo "$path"; done <"$work/files")
check "nothing of it is left: ${left:-none}" [ -z "$left" ]
check "its documentation folder is gone" [ ! -e /usr/share/doc/vellorin ]

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
