"""Builds the Python module labirint through CMake: `pip install .`.

The extension is the CMake target labirint_python (python/CMakeLists.txt),
which compiles the core's own targets, so the sources are listed once, in
the CMake lists. Offline on Debian with its packages (python3-pybind11,
python3-numpy, python3-setuptools, python3-dev, python3-venv, cmake, g++):

    /usr/bin/python3 -m venv --system-site-packages v
    v/bin/pip install --no-build-isolation --no-index .
"""

import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def version():
    """The programs' version, from the project() line of CMakeLists.txt."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"project\(labirint\s+VERSION\s+([0-9.]+)", f.read())
    if not found:
        raise SystemExit("CMakeLists.txt names no version")
    return found.group(1)


class CMakeBuild(build_ext):
    """Configures the project with the module on (no tests, no web page) in
    the build's temporary folder, builds the module's target and puts the
    module where setuptools packs it."""

    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = [
            "cmake",
            "-S",
            ROOT,
            "-B",
            build,
            "-DCMAKE_BUILD_TYPE=Release",
            "-DLABIRINT_PYTHON=ON",
            "-DBUILD_TESTING=OFF",
            "-DLABIRINT_WEB_PAGE=OFF",
            f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = str(os.cpu_count() or 1)
        subprocess.run(
            ["cmake", "--build", build, "--target", "labirint_python", "--parallel", jobs],
            check=True,
        )
        built = os.path.join(build, "python", "labirint", os.path.basename(self.get_ext_filename(ext.name)))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="labirint",
    version=version(),
    description="The labirint maze toolkit's C++ core: mazes, the solver, figures and data sets",
    license="MIT",
    packages=["labirint"],
    package_dir={"": "python"},
    package_data={"labirint": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("labirint._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.10",
    install_requires=["numpy"],
    extras_require={"distributed": ["distributed"]},
    zip_safe=False,
)
