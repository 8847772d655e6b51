"""End-to-end: the real binary's subcommands on files in a temporary directory."""

import os
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

from harness import tarnwell_binary

DATA_FILE = (b"FM,146.52000 + 2M CALL\r\n"
             b"---,---------- \r\n"
             b"USB,014.20000 20M NET, \"QUOTED\"\r\n")
# What a CSV written from DATA_FILE says of its channel with a shift but no offset.
ASSUMED_OFFSET = b"IC-275.DAT:1: channel 1: shift + with the band's usual offset 0.600000 MHz assumed\n"


class Subcommands(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tarnwell-cli-")
        self.addCleanup(shutil.rmtree, self.directory, True)
        self.write("IC-275.DAT", DATA_FILE)

    def path(self, name):
        return os.path.join(self.directory, name)

    def write(self, name, content):
        with open(self.path(name), "wb") as file:
            file.write(content)

    def read(self, name):
        with open(self.path(name), "rb") as file:
            return file.read()

    def run_tarnwell(self, *arguments, stdin=b""):
        return subprocess.run([tarnwell_binary(), *arguments], cwd=self.directory, input=stdin,
                              capture_output=True, timeout=30)

    def test_convert_round_trip_show_and_diff(self):
        result = self.run_tarnwell("convert", "IC-275.DAT", "list.csv")
        self.assertEqual((result.returncode, result.stderr), (0, ASSUMED_OFFSET))
        self.assertTrue(self.read("list.csv").startswith(b"Location,Name,Frequency,Duplex,"))
        result = self.run_tarnwell("convert", "list.csv", "BACK.DAT")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(self.read("BACK.DAT"), DATA_FILE)

        result = self.run_tarnwell("show", "list.csv")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["1       FM     146.52000  + 2M CALL",
                          "3       USB    014.20000  20M NET, \"QUOTED\""])

        self.assertEqual(self.run_tarnwell("diff", "IC-275.DAT", "list.csv").returncode, 0)
        self.write("other.csv", b"Location,Name,Frequency\n1,2M CALL,146.52\n")
        result = self.run_tarnwell("diff", "IC-275.DAT", "other.csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["1: FM 146.52000 + 2M CALL | FM 146.52000 2M CALL",
                          "3: USB 014.20000 20M NET, \"QUOTED\" | (empty)"])
        self.assertEqual(self.run_tarnwell("diff", "IC-275.DAT", "gone.csv").returncode, 2)

    def test_strict_failure_keeps_the_old_file_and_leaves_no_temporary(self):
        self.write("tones.csv", b"Location,Frequency,Tone,rToneFreq\n1,146.94,Tone,100.0\n")
        self.write("OLD.DAT", b"OLD\r\n")
        result = self.run_tarnwell("convert", "--strict", "tones.csv", "OLD.DAT")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"tones.csv:2: Tone: Tone with tone 100.0 Hz is lost", result.stderr)
        self.assertEqual(self.read("OLD.DAT"), b"OLD\r\n")
        result = self.run_tarnwell("convert", "tones.csv", "OLD.DAT")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(self.read("OLD.DAT"), b"FM,146.94000 \r\n")
        self.assertEqual(sorted(os.listdir(self.directory)), ["IC-275.DAT", "OLD.DAT", "tones.csv"])

    @unittest.skipIf(os.geteuid() == 0, "root writes into a read-only directory")
    def test_unwritable_directory_fails_with_path_and_reason(self):
        locked = self.path("locked")
        os.mkdir(locked)
        os.chmod(locked, stat.S_IRUSR | stat.S_IXUSR)
        self.addCleanup(os.chmod, locked, stat.S_IRWXU)
        result = self.run_tarnwell("convert", "IC-275.DAT", "locked/out.csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, ASSUMED_OFFSET +
                         b"tarnwell: cannot write locked/out.csv: Permission denied\n")
        self.assertEqual(os.listdir(locked), [])

    def test_a_failed_rename_leaves_no_temporary_file(self):
        os.mkdir(self.path("taken.csv"))
        result = self.run_tarnwell("convert", "IC-275.DAT", "taken.csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         ASSUMED_OFFSET + b"tarnwell: cannot write taken.csv: Is a directory\n")
        self.assertEqual(sorted(os.listdir(self.directory)), ["IC-275.DAT", "taken.csv"])

    def test_output_into_a_missing_directory_fails_with_path_and_reason(self):
        result = self.run_tarnwell("convert", "IC-275.DAT", "nowhere/out.csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, ASSUMED_OFFSET +
                         b"tarnwell: cannot write nowhere/out.csv: No such file or directory\n")

    def test_usage_errors_and_help(self):
        result = self.run_tarnwell("convert", "IC-275.DAT")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr, b"tarnwell: OUT is required; try 'tarnwell convert --help'\n")
        result = self.run_tarnwell("read", "-s", "4800")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stderr.endswith(b"; try 'tarnwell read --help'\n"), result.stderr)
        for command in ("convert", "show", "diff"):
            with self.subTest(command=command):
                result = self.run_tarnwell(command, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertIn(b"Example:\n  tarnwell " + command.encode(), result.stdout)
        result = self.run_tarnwell("--help")
        for command in (b"convert", b"show", b"diff"):
            self.assertIn(b"  tarnwell " + command, result.stdout)

    def test_standard_streams(self):
        result = self.run_tarnwell("convert", "-", "-", "--to", "chirp", stdin=DATA_FILE)
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"\r\n1,2M CALL,146.520000,+,", result.stdout)

    def device(self, name, minor):
        """A node of the memory driver (1, minor) in the test's directory: /dev/zero, /dev/full."""
        path = self.path(name)
        try:
            os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, minor))
        except PermissionError:
            self.skipTest("making a device node needs root")
        return path

    def wait_until_catching(self, process, signal_number):
        """Waits until the process has its handler for the signal (SigCgt in /proc)."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            with open(f"/proc/{process.pid}/status") as status:
                caught = [int(line.split()[1], 16) for line in status if line.startswith("SigCgt:")]
            if caught and caught[0] >> (signal_number - 1) & 1:
                return
            time.sleep(0.01)
        self.fail("the program never caught the signal")

    def test_endless_input_ends_at_the_limit(self):
        with open(self.device("zero", 5), "rb") as zero:
            result = subprocess.run([tarnwell_binary(), "show", "-"], cwd=self.directory,
                                    stdin=zero, capture_output=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         b"tarnwell: standard input is too large for a channel list (over 16 MB)\n")

    def test_a_stop_signal_ends_a_wait_for_standard_input(self):
        for signal_number, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            with self.subTest(signal=signal_number):
                # Standard input is a pipe that stays open and silent.
                process = subprocess.Popen([tarnwell_binary(), "show", "-"], cwd=self.directory,
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
                self.wait_until_catching(process, signal_number)
                process.send_signal(signal_number)
                _, err = process.communicate(timeout=5)
                process.stdin.close()
                self.assertEqual(process.returncode, status)
                self.assertEqual(err, b"tarnwell: stopped while reading standard input\n")

    def test_a_full_standard_output_is_said_with_its_reason(self):
        for arguments, status in ((("show", "IC-275.DAT"), 1),
                                  (("convert", "IC-275.DAT", "-"), 1),
                                  (("diff", "IC-275.DAT", "other.DAT"), 2)):
            with self.subTest(arguments=arguments):
                self.write("other.DAT", b"FM,146.54000 \r\n")
                full_path = self.path("full")
                if not os.path.exists(full_path):
                    self.device("full", 7)
                with open(full_path, "wb") as full:
                    result = subprocess.run([tarnwell_binary(), *arguments], cwd=self.directory,
                                            stdout=full, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stderr, b"tarnwell: cannot write standard output: "
                                                b"No space left on device\n")


if __name__ == "__main__":
    unittest.main()
