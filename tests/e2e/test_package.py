"""End-to-end: the Debian package and the install rules, used as a new user would use them.

The package is made from the test build with CPack, as make deb makes it (that build has Debian's
compiler flags), unpacked into a scratch root with dpkg -x, and its programs run from there."""

import glob
import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import tarnwell_binary

BUILD_DIR = os.environ.get("TARNWELL_BUILD_DIR") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build")
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(*command, **options):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=120, **options)


def program_version():
    """The release the program states: "Tarnwell Revision 2.5, release 2.5" gives "2.5"."""
    return run(tarnwell_binary(), "--version").stdout.split()[-1]


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tarnwell-deb-")
        made = run("cpack", "-G", "DEB", "-B", cls.scratch, cwd=BUILD_DIR)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n" + made.stdout + made.stderr)
        packages = glob.glob(os.path.join(cls.scratch, "tarnwell_*.deb"))
        if len(packages) != 1:
            raise AssertionError(f"not one package: {packages}")
        cls.package = packages[0]
        cls.root = os.path.join(cls.scratch, "root")
        unpacked = run("dpkg-deb", "-x", cls.package, cls.root)
        if unpacked.returncode != 0:
            raise AssertionError("dpkg -x failed: " + unpacked.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", self.package, name).stdout.strip()

    def test_named_and_described_as_debian_wants(self):
        version = program_version()
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        self.assertEqual(os.path.basename(self.package), f"tarnwell_{version}_{architecture}.deb")
        self.assertEqual(self.field("Version"), version)
        self.assertEqual(self.field("Section"), "hamradio")
        description = self.field("Description")
        self.assertTrue(description.startswith("computer control of classic ICOM radios"))
        self.assertTrue(all(len(line) <= 80 for line in description.splitlines()))

    def test_dependencies_come_from_the_libraries_the_programs_use(self):
        depends = self.field("Depends")
        for library in ("libc6", "libncursesw6", "libstdc++6", "libtomlplusplus3"):
            self.assertIn(library, depends)

    def test_the_programs_run_from_the_scratch_root(self):
        version = run(os.path.join(self.root, "usr/bin/tarnwell"), "--version")
        self.assertEqual((version.returncode, version.stdout),
                         (0, run(tarnwell_binary(), "--version").stdout))
        civsim = run(os.path.join(self.root, "usr/bin/civsim"), "--help")
        self.assertEqual(civsim.returncode, 0)
        self.assertTrue(civsim.stdout.startswith("Usage: civsim"))

    def test_manual_pages_completion_and_documents_are_in_place(self):
        share = os.path.join(self.root, "usr/share")
        for page in ("man1/tarnwell.1.gz", "man1/civsim.1.gz", "man5/tarnwell-files.5.gz"):
            with self.subTest(page=page):
                with gzip.open(os.path.join(share, "man", page), "rt") as roff:
                    self.assertIn(".SH NAME", roff.read())
        for command in ("tarnwell", "civsim"):
            with self.subTest(completion=command):
                with open(os.path.join(share, "bash-completion/completions", command)) as script:
                    self.assertIn(f"complete -F _{command} {command}", script.read())
        documents = sorted(os.listdir(os.path.join(share, "doc/tarnwell")))
        self.assertEqual(documents, ["README.md", "changelog.gz", "config.toml.example",
                                     "copyright"])

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_no_errors(self):
        checked = run("lintian", "--fail-on", "error", self.package)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertNotIn("\nE: ", "\n" + checked.stdout)

    @unittest.skipUnless(shutil.which("man"), "man-db is not installed")
    def test_man_shows_the_installed_page(self):
        page = os.path.join(self.root, "usr/share/man/man1/tarnwell.1.gz")
        shown = run("man", "-l", page, env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertIn("SERIAL PORT PERMISSIONS", shown.stdout)


class InstallAndUninstall(unittest.TestCase):
    """cmake --install under a prefix, then the uninstall script with the manifest it wrote."""

    def test_uninstall_removes_exactly_what_install_put_there(self):
        prefix = tempfile.mkdtemp(prefix="tarnwell-prefix-")
        try:
            kept = os.path.join(prefix, "share/doc/kept.txt")  # someone else's file
            os.makedirs(os.path.dirname(kept))
            open(kept, "w").close()
            installed = run("cmake", "--install", BUILD_DIR, "--prefix", prefix,
                            "--component", "tarnwell")
            self.assertEqual(installed.returncode, 0, installed.stderr)
            for path in ("bin/tarnwell", "bin/civsim", "share/man/man1/tarnwell.1.gz",
                         "share/man/man5/tarnwell-files.5.gz",
                         "share/bash-completion/completions/tarnwell",
                         "share/doc/tarnwell/config.toml.example"):
                self.assertTrue(os.path.exists(os.path.join(prefix, path)), path)
            version = run(os.path.join(prefix, "bin/tarnwell"), "--version")
            self.assertEqual(version.returncode, 0)

            manifest = os.path.join(prefix, "manifest.txt")
            shutil.copy(os.path.join(BUILD_DIR, "install_manifest_tarnwell.txt"), manifest)
            removed = run(os.path.join(SOURCE_DIR, "scripts/uninstall.sh"), manifest)
            self.assertEqual(removed.returncode, 0, removed.stderr)
            left = sorted(os.path.relpath(os.path.join(directory, name), prefix)
                          for directory, _, names in os.walk(prefix) for name in names)
            self.assertEqual(left, ["share/doc/kept.txt"])
            self.assertFalse(os.path.exists(os.path.join(prefix, "share/doc/tarnwell")))
        finally:
            shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
