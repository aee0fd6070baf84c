#!/usr/bin/python3
"""The README's run command (tools/run-demo) and its copy of the demo files.

The command works in the checkout it lies in and finds cmake on PATH, so a
sandbox checkout holding a copy of it, with stand-ins for the package install
(.ci/install-deps), for cmake and for the setting program, runs its real
copying without installing, building or starting anything, and without
touching build/ or data/ of the real checkout.

Writability is read from the mode bits: CI runs as root, who may write into
any file, so trying to write would prove nothing there.

  run_demo_test.py [path of tools/run-demo, default the one of this checkout]
"""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_DEMO = os.path.join(HERE, "..", "..", "tools", "run-demo")
DEMO_FILES = ["DEMO_STD.etb", "DEMO_USR.etb", "DEMO.stg", "DEMO.SEK", "DEMO.stp", "DEMO.BIN"]

DOES_NOTHING = "#!/bin/sh\nexit 0\n"
# The program notes what it was started on, beside itself.
PROGRAM = '#!/bin/sh\nprintf "%s\\n" "$@" >"$(dirname "$0")/started-on"\n'


def original_bytes(name):
    return ("demo original of %s\n" % name).encode()


def write(path, text, mode):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(text.encode() if isinstance(text, str) else text)
    os.chmod(path, mode)


def read(path):
    with open(path, "rb") as source:
        return source.read()


class RunDemoCopyTest(unittest.TestCase):
    def setUp(self):
        sandbox = tempfile.TemporaryDirectory(prefix="run-demo-")
        self.addCleanup(sandbox.cleanup)
        self.root = sandbox.name
        write(os.path.join(self.root, "tools", "run-demo"), read(RUN_DEMO), 0o755)
        write(os.path.join(self.root, ".ci", "install-deps"), DOES_NOTHING, 0o755)
        write(os.path.join(self.root, "stand-ins", "cmake"), DOES_NOTHING, 0o755)
        write(os.path.join(self.root, "build", "bin", "QELM_SET"), PROGRAM, 0o755)
        # Read-only originals, as a checkout of a read-only share or a
        # packaged copy of the sources has them.
        for name in DEMO_FILES:
            write(os.path.join(self.root, "data", "demo", name), original_bytes(name), 0o444)
        self.demo = os.path.join(self.root, "build", "demo-files")

    def run_demo(self):
        started_on_path = os.path.join(self.root, "build", "bin", "started-on")
        if os.path.exists(started_on_path):
            os.remove(started_on_path)
        env = dict(os.environ, PATH=os.path.join(self.root, "stand-ins") + os.pathsep + os.environ["PATH"])
        run = subprocess.run(["bash", os.path.join(self.root, "tools", "run-demo")], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, "run-demo failed:\n" + run.stdout + run.stderr)
        started_on = read(started_on_path).decode()
        self.assertEqual(started_on, os.path.join(self.demo, "DEMO.stg") + "\n",
                         "the program is started on the copy, never on data/demo/")

    def expect_every_copy_writable_by_its_owner(self):
        modes = {name: stat.S_IMODE(os.stat(os.path.join(self.demo, name)).st_mode) for name in DEMO_FILES}
        unwritable = {name: "%o" % mode for name, mode in modes.items() if not mode & stat.S_IWUSR}
        self.assertEqual(unwritable, {}, "copies left unwritable by their owner")

    def test_a_second_run_keeps_what_the_user_saved_and_brings_back_what_was_removed(self):
        self.run_demo()
        for name in DEMO_FILES:
            self.assertEqual(read(os.path.join(self.demo, name)), original_bytes(name), name)
        self.expect_every_copy_writable_by_its_owner()

        saved = b"saved by the user\n"
        with open(os.path.join(self.demo, "DEMO.stg"), "wb") as out:
            out.write(saved)
        os.remove(os.path.join(self.demo, "DEMO.stp"))

        self.run_demo()
        self.assertEqual(read(os.path.join(self.demo, "DEMO.stg")), saved, "the user's save is copied over")
        self.assertEqual(read(os.path.join(self.demo, "DEMO.stp")), original_bytes("DEMO.stp"))
        self.expect_every_copy_writable_by_its_owner()


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        RUN_DEMO = sys.argv.pop(1)
    unittest.main()
