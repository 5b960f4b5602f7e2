"""What the tests of the built program share: the words it runs under, its path and system, its
prompt, and a main that tells ctest which cases were skipped and why.

A cross-built program runs under its emulator, whose words come first on the command line, each
after --emulator=, then comes the program's path; importing this module takes them off sys.argv.
"""
import os
import shutil
import sys
import unittest

EMULATOR = []
while sys.argv[1].startswith("--emulator="):
    EMULATOR.append(sys.argv.pop(1).split("=", 1)[1])
DICE = os.path.abspath(sys.argv.pop(1))
WINDOWS = DICE.endswith(".exe")
NL = b"\r\n" if WINDOWS else b"\n"  # the Windows runtime writes text mode's line ends
PROMPT = b"enter dice d4 d6 d8 d10 d12 d20 d100 exit "


def need(test, *tools):
    """Skips `test`, naming what is missing, unless every tool is on the PATH."""
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        test.skipTest("needs " + ", ".join(missing))


def main():
    """Runs the cases named on the command line and says why each skipped case was skipped, as
    each is for what this host lacks; exits 77, ctest's skip, when one was and none failed."""
    result = unittest.main(exit=False).result
    for case, reason in result.skipped:
        print(f"skipped: {case.id()}: {reason}")
    sys.exit(77 if result.wasSuccessful() and result.skipped else not result.wasSuccessful())
