#!/usr/bin/env bash
# Installs what Vellorin needs from Debian 12's packages: to build and package
# it and run it (`install-deps.sh build`), and also to test it (no argument).
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(
    # build, and package with Debian's tools
    cmake g++ make pkgconf qt6-base-dev qt6-base-private-dev libgl-dev libcups2-dev libxcb1-dev libwayland-dev
    dpkg-dev debhelper file
    # the program's Wayland platform
    qt6-wayland
)
[ "${1:-}" = "build" ] || packages+=(
    # tests and benchmarks
    libgtest-dev libbenchmark-dev libcairo2-dev locales
    python3 xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick librsvg2-bin fonts-dejavu-core
    # the stacks of a program that a failing test finds still running
    gdb
    cups cups-client cups-ipp-utils cups-filters poppler-utils ghostscript
    # desktops for the window tests: X11 window managers and a panel, Wayland
    # compositors, GNOME's and KDE's for both, and a session bus for them
    openbox metacity tint2 xfwm4 xfce4-panel i3 sway grim wtype mutter gnome-shell kwin-x11 kwin-wayland
    kwin-style-breeze dbus-daemon libglib2.0-bin
    # what a screen reader reads: the accessibility bus and its Python bindings
    at-spi2-core python3-pyatspi
    # the Debian packages judged, installed and tested in a clean Debian 12,
    # and the manual pages
    lintian piuparts autopkgtest debootstrap appstream desktop-file-utils man-db help2man
    # format, static analysis, shell and Python scripts, and the fuzz targets (clang's libFuzzer)
    clang clang-format clang-tidy shellcheck pyflakes3 libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The text-form tests check a locale whose decimal separator is a comma.
if [ "${1:-}" != "build" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $sudo locale-gen >/dev/null
fi
