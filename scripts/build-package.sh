#!/usr/bin/env bash
# Builds Vellorin's Debian packages from this source tree with Debian's own
# tools, in a copy of the tree under FOLDER, where the packages appear.
#
# usage: build-package.sh FOLDER [DPKG-BUILDPACKAGE-OPTION...]
# (-b for the binary packages alone; by default the source package too)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
shift

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$folder/vellorin-$version
rm -rf "$tree"
mkdir -p "$tree"
# The tree as it is, without what builds and version control leave in it.
tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$tree" -xf -
cd "$tree"
dpkg-buildpackage -us -uc "$@"
