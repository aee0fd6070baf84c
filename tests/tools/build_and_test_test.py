#!/usr/bin/python3
"""The README's test command (tools/build-and-test) and its GCC build, which
runs in the background while the tests run.

The command works in the checkout it lies in and finds cmake, ninja and ctest
on PATH, so a sandbox checkout holding a copy of it and of tools/test-summary,
with stand-ins for the package install, the format and tidy checks, the two
test stages of its own and the build tools, runs its real sequence of steps
and its verdict without building or testing anything.

  build_and_test_test.py [path of tools/build-and-test, default the one of this checkout]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools")
BUILD_AND_TEST = os.path.join(TOOLS, "build-and-test")

DOES_NOTHING = "#!/bin/sh\nexit 0\n"
# cmake makes the build folder it is given and nothing else.
CMAKE = """#!/bin/bash
while (($#)); do [ "$1" = -B ] && mkdir -p "$2"; shift; done
exit 0
"""
# ninja stands for the GCC build (the sanitizer build goes through cmake): it
# notes its scheduling policy and that it runs, waits until the tests are done
# or for at most 60 s, and ends as NINJA_RC says; a TERM is noted.
NINJA = """#!/bin/bash
notes=$SANDBOX/notes
trap 'echo "gcc build stopped" >>"$notes"; exit 143' TERM
echo "gcc build policy: $(chrt -p $$ 2>/dev/null | head -n1 | sed 's/.*: //') nice $(ps -o ni= -p $$)" >>"$notes"
touch "$SANDBOX/gcc-running"
for _ in $(seq 600); do [ -e "$SANDBOX/tests-done" ] && break; sleep 0.1; done
rm -f "$SANDBOX/gcc-running"
echo "gcc build output"
exit "${NINJA_RC:-0}"
"""
# ctest notes whether the GCC build runs meanwhile (it may take a moment to
# start), and passes or fails its one case as CTEST_RC says.
CTEST = """#!/bin/bash
out=
while (($#)); do [ "$1" = --output-junit ] && out=$2; shift; done
for _ in $(seq 100); do
  [ -e "$SANDBOX/gcc-running" ] && { echo "gcc build runs during ctest" >>"$SANDBOX/notes"; break; }
  sleep 0.1
done
failure=
[ "${CTEST_RC:-0}" = 0 ] || failure="<failure/>"
echo "<testsuite><testcase name=\\"a\\" classname=\\"a\\">$failure</testcase></testsuite>" >"$out"
exit "${CTEST_RC:-0}"
"""
WHOLE = """echo "whole runs"
/usr/bin/python3 tools/test-summary stage "$QEL_SUMMARY_DIR" whole --runs 2 0
"""
WINDOW = """echo "window-system runs"
/usr/bin/python3 tools/test-summary stage "$QEL_SUMMARY_DIR" window-system --runs 1 0
touch "$SANDBOX/tests-done"
"""


def write(path, text, mode=0o755):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, mode)


def lowest_priority_available():
    return subprocess.run(["chrt", "--idle", "0", "true"], capture_output=True).returncode == 0


class GccBuildInTheBackgroundTest(unittest.TestCase):
    def setUp(self):
        sandbox = tempfile.TemporaryDirectory(prefix="build-and-test-")
        self.addCleanup(sandbox.cleanup)
        self.root = sandbox.name
        tools = os.path.join(self.root, "tools")
        os.makedirs(tools)
        shutil.copy(BUILD_AND_TEST, os.path.join(tools, "build-and-test"))
        shutil.copy(os.path.join(TOOLS, "test-summary"), os.path.join(tools, "test-summary"))
        write(os.path.join(self.root, ".ci", "install-deps"), DOES_NOTHING)
        write(os.path.join(self.root, ".ci", "tidy-checked"), "0000000\n", 0o644)
        write(os.path.join(tools, "check-format"), DOES_NOTHING)
        write(os.path.join(tools, "check-tidy"), DOES_NOTHING)
        write(os.path.join(tools, "run-whole-tests"), WHOLE)
        write(os.path.join(tools, "xdesktop-tests"), WINDOW)
        stand_ins = os.path.join(self.root, "stand-ins")
        write(os.path.join(stand_ins, "cmake"), CMAKE)
        write(os.path.join(stand_ins, "ninja"), NINJA)
        write(os.path.join(stand_ins, "ctest"), CTEST)
        write(os.path.join(stand_ins, "clang++"), DOES_NOTHING)
        self.path = stand_ins + os.pathsep + os.environ["PATH"]

    def run_command(self, **env):
        env = dict(os.environ, PATH=self.path, SANDBOX=self.root, **env)
        start = time.monotonic()
        run = subprocess.run(["bash", os.path.join(self.root, "tools", "build-and-test")], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
        notes_path = os.path.join(self.root, "notes")
        notes = ""
        if os.path.exists(notes_path):
            with open(notes_path) as source:
                notes = re.sub(" +", " ", source.read())
        return run, notes, time.monotonic() - start

    def test_the_gcc_build_runs_at_the_lowest_priority_while_the_tests_run_and_its_failure_fails_the_run(self):
        run, notes, _ = self.run_command(NINJA_RC="1")
        self.assertIn("gcc build runs during ctest", notes, "the GCC build waits for the tests")
        policy = "SCHED_IDLE" if lowest_priority_available() else "SCHED_OTHER nice 19"
        self.assertIn("gcc build policy: " + policy, notes)
        self.assertNotEqual(run.returncode, 0)
        lines = run.stdout.splitlines()
        self.assertEqual(lines[-1].split(";")[0], "test summary: FAILED in the GCC build", run.stdout)
        self.assertGreater(lines.index("gcc build output"), lines.index("window-system runs"),
                           "the GCC build's output follows the tests'")

    def test_a_failed_test_stage_stops_the_gcc_build(self):
        run, notes, seconds = self.run_command(CTEST_RC="8")
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(run.stdout.splitlines()[-1].split(";")[0], "test summary: FAILED in CTest", run.stdout)
        self.assertIn("gcc build stopped", notes)
        self.assertLess(seconds, 30, "the run waited for the GCC build it had no use for")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        BUILD_AND_TEST = sys.argv.pop(1)
    unittest.main()
