"""Copies the built liblexvarn into the package (see pyproject.toml)."""
import os
import shutil

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))


def built_library():
    explicit = os.environ.get("LEXVARN_LIBRARY")
    if explicit:
        return explicit
    for preset in ("default", "cli"):
        candidate = os.path.join(HERE, "build", preset, "lib", "liblexvarn.so.0")
        if os.path.exists(candidate):
            return candidate
    return None


class BuildWithLibrary(build_py):
    def run(self):
        super().run()
        library = built_library()
        if library is None:
            raise SystemExit("lexvarn: liblexvarn is not built (cmake --preset default && "
                             "cmake --build --preset default), or LEXVARN_LIBRARY names it")
        target = os.path.join(self.build_lib, "lexvarn")
        shutil.copyfile(os.path.realpath(library), os.path.join(target, "liblexvarn.so.0"))
        with open(os.path.join(target, "_installed.py"), "w", encoding="utf-8") as file:
            file.write('LIBRARY = "liblexvarn.so.0"\n')


setup(cmdclass={"build_py": BuildWithLibrary})
