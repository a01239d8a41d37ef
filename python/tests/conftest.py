"""The module's tests: LABIRINT_PROGRAMS names the folder of labirint,
labirint-view and labirint-gen built from the same commit as the module."""

import os

import pytest

from programs import Programs


@pytest.fixture(scope="session")
def programs(tmp_path_factory):
    folder = os.environ.get("LABIRINT_PROGRAMS")
    if not folder or not os.path.exists(os.path.join(folder, "labirint-gen")):
        pytest.fail("LABIRINT_PROGRAMS must name the folder of the programs to compare with")
    return Programs(folder, str(tmp_path_factory.mktemp("programs")))


def pytest_configure(config):
    # Debian's distributed starts tornado's loop the way tornado 6.2 deprecates.
    config.addinivalue_line("filterwarnings", "ignore:make_current is deprecated:DeprecationWarning")
