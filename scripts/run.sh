#!/usr/bin/env bash
# Installs what is needed, builds Vellorin and its Debian package, installs the
# package with apt (the program, its manual pages, desktop entry and icons;
# `apt remove vellorin` takes it all away again) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build
cmake --preset package
cmake --build --preset package -j "$(nproc)"
(cd build && cpack -G DEB)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
version=$(sed -n 's/^project(Vellorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall \
    "$PWD/build/vellorin_${version}-1_$(dpkg --print-architecture).deb"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Vellorin is installed as /usr/bin/Vellorin; start it from a desktop session." >&2
    exit 1
fi
exec /usr/bin/Vellorin
