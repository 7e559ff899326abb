#!/usr/bin/env bash
# The Debian packages as Debian's own tools make and judge them: built by
# dpkg-buildpackage here and again, from the source package alone, in a
# clean Debian 12 made by debootstrap from this machine's mirror (byte for
# byte the same from both folders and both systems), checked by lintian,
# then installed, run and purged in the clean system (piuparts and the
# autopkgtest). The packages of this machine are left alone.
#
# The clean system is made while the packages build here, and piuparts and
# the autopkgtest run side by side: most of their time is spent waiting for
# the mirror.
#
# usage: package_test.sh SOURCE-DIR
set -u
source=$(cd "$1" && pwd)
passed=0 failed=0

check() { # name, then a command that must succeed
    local name=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
# A step that the later ones need: its log on failure, and the end.
step() { # name, log, then the command
    local name=$1 log=$2 start=$SECONDS; shift 2
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "FAILED: $name (see above)"
        exit 1
    fi
    echo "$name: $((SECONDS - start)) s"
}

if [ "$(id -u)" -ne 0 ]; then
    echo "debootstrap and chroot need root: skipped"
    exit 77
fi

# The tests' own settings stay out of the packages' build and tests.
unset QT_QPA_PLATFORM
work=$(mktemp -d)
bootstrap=""
cleanup() {
    # A clean system still being made is let finish: killed, it would leave
    # processes writing into what is removed here.
    [ -z "$bootstrap" ] || wait "$bootstrap"
    mountpoint -q "$work/build-root/proc" && umount "$work/build-root/proc"
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

# A clean Debian 12 from the mirror this machine uses.
# shellcheck disable=SC2016 # apt's own format fields
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk '$2 == "bookworm" { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}
step "debootstrap makes a clean Debian 12 from $mirror" "$work/debootstrap.log" \
    debootstrap --variant=minbase bookworm "$work/chroot" "$mirror" &
bootstrap=$!

step "dpkg-buildpackage builds the packages" "$work/build-a.log" \
    bash "$source/scripts/build-package.sh" "$work/a"
step "dpkg-buildpackage makes the source package in another folder" "$work/build-b.log" \
    bash "$source/scripts/build-package.sh" "$work/b/another/folder" -S
for file in "vellorin_$version.dsc" "vellorin_$version.tar.xz"; do
    check "$file is the same byte for byte from two folders" cmp "$work/a/$file" "$work/b/another/folder/$file"
done
deb=$work/a/vellorin_${version}_$arch.deb

lintian --pedantic -I --fail-on error,warning,info,pedantic "$work/a/vellorin_${version}_$arch.changes" \
    >"$work/lintian.log" 2>&1
tags=$(grep -v "^running with root privileges" "$work/lintian.log")
check "lintian --pedantic -I says nothing of the source and binary packages: ${tags:-nothing}" [ -z "$tags" ]

dpkg-deb -x "$deb" "$work/contents"
dpkg-deb -x "$work/a/vellorin-dbgsym_${version}_$arch.deb" "$work/dbgsym"
for program in Vellorin vellorin-figure; do
    id=$(readelf -n "$work/contents/usr/bin/$program" | sed -n 's/.*Build ID: *//p')
    check "the debug information of $program is in vellorin-dbgsym" \
        [ -f "$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ]
    check "$program is stripped" bash -c "! readelf -S '$work/contents/usr/bin/$program' | grep -q '\.debug_info'"
done
for page in Vellorin.1.gz vellorin-figure.1.gz; do
    check "man --warnings is clean for $page" \
        bash -c "[ -z \"\$(man --warnings -l '$work/contents/usr/share/man/man1/$page' 2>&1 >/dev/null)\" ]"
done

check "appstreamcli finds the catalogue data valid" \
    appstreamcli validate --no-net "$work/contents/usr/share/metainfo/org.vellorin.Vellorin.metainfo.xml"
check "desktop-file-validate finds the desktop entry valid" \
    desktop-file-validate "$work/contents/usr/share/applications/org.vellorin.Vellorin.desktop"

wait "$bootstrap" || exit 1
bootstrap=""
tar -C "$work/chroot" -czf "$work/base.tgz" .

# The source package builds in the clean system from its Build-Depends alone,
# as a Debian build daemon builds it, into the same bytes as here.
mkdir "$work/build-root"
tar -C "$work/build-root" -xzf "$work/base.tgz"
dpkg-source -x "$work/a/vellorin_$version.dsc" "$work/build-root/vellorin" >/dev/null
mount -t proc proc "$work/build-root/proc"
step "the source package builds in a clean Debian 12 from its Build-Depends" "$work/build-root.log" \
    chroot "$work/build-root" env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -q && apt-get install -y -q --no-install-recommends build-essential \
     && cd /vellorin && apt-get build-dep -y -q --no-install-recommends ./ && dpkg-buildpackage -b -us -uc'
umount "$work/build-root/proc"
for file in "vellorin_${version}_$arch.deb" "vellorin-dbgsym_${version}_$arch.deb"; do
    check "$file is the same byte for byte from this system and the clean one" \
        cmp "$work/a/$file" "$work/build-root/$file"
done

piuparts -b "$work/base.tgz" -d bookworm -m "$mirror" --no-upgrade-test "$deb" >"$work/piuparts.log" 2>&1 &
piuparts=$!
autopkgtest "$deb" "$work/a/vellorin-$version/" -- chroot "$work/chroot" >"$work/autopkgtest.log" 2>&1
tested=$?
wait "$piuparts"
status=$?
[ "$status" -eq 0 ] || grep -E "ERROR|FAIL" "$work/piuparts.log" | tail -n 20
check "piuparts installs and purges the package cleanly (status $status)" [ "$status" -eq 0 ]
[ "$tested" -eq 0 ] || tail -n 30 "$work/autopkgtest.log"
check "the autopkgtest passes in the clean system (status $tested)" [ "$tested" -eq 0 ]

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
