#!/usr/bin/python3
"""The README's run command (tools/run-demo): what it asks to install and
configure, and its copy of the demo files.

The command works in the checkout it lies in and finds cmake on PATH, so a
sandbox checkout holding a copy of it, with stand-ins for the package install
(.ci/install-deps), for cmake and for the setting program, runs its real
copying without installing, building or starting anything, and without
touching build/ or data/ of the real checkout. The stand-ins note what they
were asked. The real .ci/install-deps runs with stand-ins for dpkg-query,
apt-get and sudo, which note the packages it would install.

Writability is read from the mode bits: CI runs as root, who may write into
any file, so trying to write would prove nothing there.

  run_demo_test.py [path of tools/run-demo, default the one of this checkout]
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_DEMO = os.path.join(HERE, "..", "..", "tools", "run-demo")
DEMO_FILES = ["DEMO_STD.etb", "DEMO_USR.etb", "DEMO.stg", "DEMO.SEK", "DEMO.stp", "DEMO.BIN"]

DOES_NOTHING = "#!/bin/sh\nexit 0\n"
# A stand-in that notes its arguments, one a line, in <its name>.args beside itself.
NOTES_ITS_ARGUMENTS = '#!/bin/sh\nprintf "%s\\n" "$@" >>"$0.args"\n'
# The program notes what it was started on, beside itself.
PROGRAM = '#!/bin/sh\nprintf "%s\\n" "$@" >"$(dirname "$0")/started-on"\n'
# cmake as far as the run command meets it: it notes its arguments; a
# configuration (-S <source> -B <build>) refuses a build folder whose cache
# was made for other folders, as CMake does, and otherwise writes a cache for
# these; a build (--build <build>) puts the program, the stand-in PROGRAM
# beside it, into <build>/bin.
CMAKE = NOTES_ITS_ARGUMENTS + r'''
if [ "$1" = --build ]; then
  mkdir -p "$2/bin" && cp "$(dirname "$0")/QELM_SET" "$2/bin/QELM_SET"
  exit
fi
while [ $# -gt 0 ]; do
  case "$1" in -S) source=$2; shift ;; -B) build=$2; shift ;; esac
  shift
done
source=$(cd "$source" && pwd); mkdir -p "$build"; build=$(cd "$build" && pwd)
cache=$build/CMakeCache.txt
if [ -f "$cache" ]; then
  made_in=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  made_for=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  if ! [ "$made_in/CMakeCache.txt" -ef "$cache" ]; then
    echo "CMake Error: The current CMakeCache.txt directory $cache is different than the directory $made_in where CMakeCache.txt was created." >&2
    exit 1
  fi
  if ! [ "$made_for/CMakeLists.txt" -ef "$source/CMakeLists.txt" ]; then
    echo "CMake Error: The source \"$source/CMakeLists.txt\" does not match the source \"$made_for/CMakeLists.txt\" used to generate cache." >&2
    exit 1
  fi
fi
printf 'CMAKE_CACHEFILE_DIR:INTERNAL=%s\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$build" "$source" >"$cache"
'''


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
        self.sandbox = sandbox.name
        self.root = os.path.join(self.sandbox, "checkout")
        write(os.path.join(self.root, "tools", "run-demo"), read(RUN_DEMO), 0o755)
        write(os.path.join(self.root, ".ci", "install-deps"), NOTES_ITS_ARGUMENTS, 0o755)
        write(os.path.join(self.root, "CMakeLists.txt"), "project(QELM)\n", 0o644)
        write(os.path.join(self.root, "stand-ins", "cmake"), CMAKE, 0o755)
        write(os.path.join(self.root, "stand-ins", "QELM_SET"), PROGRAM, 0o755)
        # Read-only originals, as a checkout of a read-only share or a
        # packaged copy of the sources has them.
        for name in DEMO_FILES:
            write(os.path.join(self.root, "data", "demo", name), original_bytes(name), 0o444)
        self.demo = os.path.join(self.root, "build", "demo-files")

    def checkout_now_in(self, folder):
        """The checkout moved or copied to the folder of the sandbox: the one used from now on."""
        self.root = os.path.join(self.sandbox, folder)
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

    def mode(self, name):
        return stat.S_IMODE(os.stat(os.path.join(self.demo, name)).st_mode)

    def expect_copies_writable_by_their_owner(self, names):
        unwritable = {name: "%o" % self.mode(name) for name in names if not self.mode(name) & stat.S_IWUSR}
        self.assertEqual(unwritable, {}, "copies left unwritable by their owner")

    def noted(self, stand_in):
        with open(stand_in + ".args") as notes:
            return notes.read().splitlines()

    def test_a_second_run_keeps_what_the_user_saved_and_brings_back_what_was_removed(self):
        self.run_demo()
        for name in DEMO_FILES:
            self.assertEqual(read(os.path.join(self.demo, name)), original_bytes(name), name)
        self.expect_copies_writable_by_their_owner(DEMO_FILES)

        saved = b"saved by the user\n"
        with open(os.path.join(self.demo, "DEMO.stg"), "wb") as out:
            out.write(saved)
        os.remove(os.path.join(self.demo, "DEMO.stp"))
        # A copy the user protected from their own saves stays so.
        os.chmod(os.path.join(self.demo, "DEMO.SEK"), 0o444)

        # What the build made stays for the next build of this folder.
        built = os.path.join(self.root, "build", "CMakeFiles", "built")
        write(built, "", 0o644)

        self.run_demo()
        self.assertEqual(read(os.path.join(self.demo, "DEMO.stg")), saved, "the user's save is copied over")
        self.assertTrue(os.path.exists(built), "the build of this folder is configured afresh")
        self.assertEqual(read(os.path.join(self.demo, "DEMO.stp")), original_bytes("DEMO.stp"))
        self.assertEqual("%o" % self.mode("DEMO.SEK"), "444", "the user's read-only copy made writable")
        self.expect_copies_writable_by_their_owner([name for name in DEMO_FILES if name != "DEMO.SEK"])

    def test_a_build_configured_for_another_folder_is_configured_again_and_the_saves_stay(self):
        saved = b"saved by the user\n"
        # Each from the first checkout, which the copy leaves as it is.
        for how in ["copied", "moved"]:
            with self.subTest(how):
                self.checkout_now_in("checkout")
                self.run_demo()
                was = self.root
                with open(os.path.join(self.demo, "DEMO.stg"), "wb") as out:
                    out.write(saved)
                os.chmod(os.path.join(self.demo, "DEMO.SEK"), 0o444)
                stale = os.path.join("build", "CMakeFiles", "made-for-the-old-folder")
                write(os.path.join(self.root, stale), "", 0o644)
                if how == "moved":
                    self.checkout_now_in("moved")
                    os.rename(was, self.root)
                else:
                    self.checkout_now_in("copy")
                    shutil.copytree(was, self.root, symlinks=True)

                self.run_demo()  # the stand-in cmake refuses a cache made for other folders
                self.assertFalse(os.path.exists(os.path.join(self.root, stale)), "the old configuration kept")
                self.assertEqual(read(os.path.join(self.demo, "DEMO.stg")), saved, "the user's save is lost")
                self.assertEqual("%o" % self.mode("DEMO.SEK"), "444", "the user's copy changed")
                self.assertEqual(read(os.path.join(self.demo, "DEMO.stp")), original_bytes("DEMO.stp"))
                if how == "copied":
                    self.assertTrue(os.path.exists(os.path.join(was, stale)), "the original checkout changed")

    def test_only_what_the_programs_need_is_installed_and_configured(self):
        self.run_demo()
        self.assertEqual(self.noted(os.path.join(self.root, ".ci", "install-deps")), ["run"])
        configure = self.noted(os.path.join(self.root, "stand-ins", "cmake"))
        for option in ["-DQEL_BUILD_TESTS=OFF", "-DQEL_BUILD_BENCH=OFF"]:
            self.assertIn(option, configure, "the configuration would need the test packages")


class InstallSetsTest(unittest.TestCase):
    """The package sets of .ci/install-deps, on a machine where nothing is installed."""

    def setUp(self):
        sandbox = tempfile.TemporaryDirectory(prefix="install-deps-")
        self.addCleanup(sandbox.cleanup)
        self.stand_ins = sandbox.name
        write(os.path.join(self.stand_ins, "dpkg-query"), "#!/bin/sh\nexit 1\n", 0o755)
        write(os.path.join(self.stand_ins, "sudo"), '#!/bin/sh\nexec "$@"\n', 0o755)
        # Notes the packages of an install, one a line.
        write(os.path.join(self.stand_ins, "apt-get"),
              '#!/bin/sh\n[ "$1" = install ] || exit 0\nshift\n'
              'for a in "$@"; do case "$a" in -*) ;; *) echo "$a" >>"$(dirname "$0")/installed" ;; esac; done\n',
              0o755)
        self.install_deps = os.path.join(os.path.dirname(RUN_DEMO), "..", ".ci", "install-deps")

    def installed(self, *args):
        listed = os.path.join(self.stand_ins, "installed")
        if os.path.exists(listed):
            os.remove(listed)
        env = dict(os.environ, PATH=self.stand_ins + os.pathsep + os.environ["PATH"])
        run = subprocess.run(["bash", self.install_deps, *args], env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=60)
        return run, set(read(listed).decode().split()) if os.path.exists(listed) else set()

    def test_the_run_set_builds_and_shows_the_programs_and_the_test_set_adds_the_rest(self):
        run, programs = self.installed("run")
        self.assertEqual(run.returncode, 0, run.stderr)
        for package in ["cmake", "g++", "qt6-base-dev", "liblhasa-dev", "libxlsxwriter-dev", "fonts-noto-cjk"]:
            self.assertIn(package, programs)
        test_toolchain = {p for p in programs if p.startswith(("libgtest", "libgmock", "libbenchmark", "clang"))}
        self.assertEqual(test_toolchain, set(), "the run command installs the test and check toolchain")

        run, everything = self.installed()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertLessEqual(programs, everything, "the test command builds the programs too")
        for package in ["libgtest-dev", "libbenchmark-dev", "clang-tidy-14", "clang-format-14", "xvfb"]:
            self.assertIn(package, everything)

        run, nothing = self.installed("tset")
        self.assertNotEqual(run.returncode, 0, "a misspelt set installs nothing and fails")
        self.assertIn("tset", run.stderr)
        self.assertEqual(nothing, set())


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        RUN_DEMO = sys.argv.pop(1)
    unittest.main()
