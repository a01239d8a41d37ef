#!/usr/bin/env bash
# Installs what the build and every test leg need, from Debian's packages:
# the native toolchain and test tools, clang's libFuzzer runtime, mingw-w64
# for 32-bit Windows and Wine (32-bit, so the i386 architecture is added),
# and the checkers: a headless Chromium that renders the SVG pictures,
# mandoc and man-db for the man pages, lintian for the Debian package.
# tmux drives the terminal player (labirint-view --play) in its tests.
# Needs root.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq \
    cmake ninja-build g++ make git python3 \
    googletest libgtest-dev libbenchmark-dev \
    clang libclang-rt-14-dev clang-format clang-tidy \
    valgrind time zip \
    g++-mingw-w64-i686-win32 wine wine32:i386 \
    chromium-headless-shell mandoc man-db lintian \
    tmux >/dev/null
echo "install-deps: done"
