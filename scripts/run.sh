#!/usr/bin/env bash
# Installs what is needed, builds Vellorin's Debian package with
# dpkg-buildpackage, installs it with apt (the program, its manual pages,
# desktop entry and icons; `apt remove vellorin` takes it all away again) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build
bash scripts/build-package.sh build/package -b

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
version=$(dpkg-parsechangelog -S Version)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall \
    "$PWD/build/package/vellorin_${version}_$(dpkg --print-architecture).deb"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Vellorin is installed as /usr/bin/Vellorin; start it from a desktop session." >&2
    exit 1
fi
exec /usr/bin/Vellorin
