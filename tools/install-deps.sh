#!/usr/bin/env bash
# Installs what the build and every test leg need, from Debian's packages:
# the native toolchain and test tools, clang and its libFuzzer runtime, mingw-w64
# for 32-bit Windows and Wine (32-bit, so the i386 architecture is added),
# wasi-libc, libc++ and the compiler runtime for wasm32 with lld, with which
# the same clang builds the web page, node that runs its module in the tests
# and npm that packs and installs the module as an npm package,
# and the checkers: a headless Chromium that renders the SVG pictures, tmux
# that drives the terminal player, mandoc and man-db for the man pages,
# lintian for the Debian package, jq that runs the README's data-set example,
# python3-jsonschema that validates data-set lines against their schema,
# fusefat and dosfstools for a FAT file system (case-blind) mounted through FUSE;
# and for the Python module, Debian's python3 with pybind11, NumPy, setuptools,
# wheel, its headers and venv (pip install . offline), distributed (Dask) and
# pytest for its tests, and dpkg-dev, whose dpkg-shlibdeps finds the libraries
# its Debian package depends on.
# Needs root: run by another user, it runs itself again under sudo, so that the
# README's one line of install and test serves both.
set -euo pipefail
. "$(dirname "$0")/usage.sh"

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: needs root, and there is no sudo: run it as root" >&2
        exit 1
    fi
    exec sudo "$0"
fi

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq \
    cmake ninja-build g++ make git python3 \
    googletest libgtest-dev libbenchmark-dev \
    clang clang-format clang-tidy \
    wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32 lld nodejs \
    valgrind time zip \
    g++-mingw-w64-i686-win32 wine wine32:i386 \
    chromium-headless-shell tmux mandoc man-db lintian jq python3-jsonschema fusefat dosfstools \
    python3-pybind11 python3-numpy python3-setuptools python3-wheel python3-dev python3-venv \
    python3-distributed python3-pytest mypy dpkg-dev >/dev/null
# Debian's nodejs comes without npm, a package of its own; a nodejs that carries its npm
# conflicts with that package.
command -v npm >/dev/null || apt-get install -y -qq npm >/dev/null
# For the npm package's tests only: its types checked by tsc, a bundle of it made by esbuild.
npm install -g --silent --no-audit --no-fund typescript@5.4.5 esbuild@0.21.5 >/dev/null
# libFuzzer's runtime comes with the compiler-rt of the clang just installed,
# whatever its version.
clang_major=$(clang -dumpversion | cut -d. -f1)
apt-get install -y -qq "libclang-rt-$clang_major-dev" >/dev/null
echo "install-deps: done (clang $clang_major)"
