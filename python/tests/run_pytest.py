"""Runs one pytest file for ctest: exit status 77 (skipped) when pytest is
missing or when every test of the file was skipped, with the reason shown.
(Worker processes that the tests spawn import this file again: everything
runs under the __main__ guard.)"""
import sys


class Outcomes:
    def __init__(self):
        self.ran = 0
        self.skipped = 0

    def pytest_runtest_logreport(self, report):
        if report.when == "call" and not report.skipped:
            self.ran += 1
        elif report.skipped:
            self.skipped += 1


def main():
    try:
        import pytest
    except ImportError:
        print("skipped: pytest is not installed (Debian package python3-pytest)")
        return 77
    outcomes = Outcomes()
    status = pytest.main(["-q", "-rs", "-p", "no:cacheprovider", *sys.argv[1:]], plugins=[outcomes])
    if status == 0 and outcomes.ran == 0 and outcomes.skipped > 0:
        return 77
    return int(status)


if __name__ == "__main__":
    sys.exit(main())
