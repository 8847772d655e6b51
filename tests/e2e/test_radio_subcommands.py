"""End-to-end: tarnwell read, write and probe against civsim on its pseudo-terminal."""

import os
import signal
import subprocess
import time
import unittest

from civsim_harness import Civsim
from harness import tarnwell_binary
from radio_fixture import RadioTestCase


class RadioSubcommands(RadioTestCase):
    def radio_options(self):
        return ["-m", "IC-275", "-r", self.civsim.path, "-s", "9600"]

    def test_read_then_write_a_chirp_list_back_and_verify(self):
        result = self.tarnwell("read", *self.radio_options(), "--channels", "1-5", "-o", "radio.csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.directory, "radio.csv")) as file:
            rows = [line.split(",") for line in file.read().splitlines()[1:]]
        self.assertEqual([(row[0], row[2], row[12]) for row in rows],
                         [("1", "145.500000", "FM"), ("2", "144.300100", "USB"),
                          ("3", "145.600000", "FM")])

        # The IC-275 cannot report a channel's shift: the list marks each shift unknown.
        self.assertEqual({row[1] for row in rows}, {"?"})
        # A changed list: channel 2 moves, channel 4 is new; the shifts left as the radio has them.
        with open(os.path.join(self.directory, "new.csv"), "w") as file:
            file.write("Location,Name,Frequency,Duplex,Offset,Mode\n"
                       "1,?,145.500000,,0,FM\n2,?,144.310000,,0,USB\n4,?,146.520000,,0,FM\n")
        result = self.tarnwell("write", *self.radio_options(), "--dry-run", "new.csv")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["2: USB 144.30010 ? | USB 144.31000 ?",
                          "4: (empty) | FM 146.52000 ?"])
        result = self.tarnwell("write", *self.radio_options(), "new.csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"2 channel(s) written, 0 cleared, 1 unchanged", result.stderr)
        backups = os.listdir(os.path.join(self.directory, "state", "tarnwell", "backups"))
        self.assertEqual(len(backups), 1)
        self.assertRegex(backups[0], r"^IC-275-\d{8}-\d{6}\.DAT$")
        _, channels = self.civsim.state(0x10)
        self.assertEqual(channels[2]["frequency"], "144310000")
        self.assertEqual((channels[4]["frequency"], channels[4]["mode"]), ("146520000", "FM"))
        result = self.tarnwell("write", *self.radio_options(), "--dry-run", "new.csv")
        self.assertEqual((result.returncode, result.stdout), (0, b""))

    def test_probe_finds_the_radio_and_a_wrong_rate_fails_plainly(self):
        result = self.tarnwell("probe", "-r", self.civsim.path, "-s", "9600")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, b"IC-275 at CI-V address 10h, 9600 baud: 145.000000 MHz FM\n")
        # The radio at another address: one sentence naming all that was tried.
        result = self.tarnwell("read", "-m", "IC-275", "-c", "0x12", "-r", self.civsim.path,
                               "-s", "9600", "--channels", "1")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"no answer from the IC-275 at CI-V address 12h on " +
                      self.civsim.path.encode() + b" at 9600 baud", result.stderr)

    def test_ctrl_c_stops_with_status_130_and_no_output(self):
        # Ctrl-C, SIGTERM, a closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT) each stop the transfer
        # with the shell's status for the signal.
        for stop, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143), (signal.SIGHUP, 129),
                             (signal.SIGQUIT, 131)):
            with self.subTest(signal=stop.name):
                process = subprocess.Popen([tarnwell_binary(), "read", *self.radio_options(),
                                            "-q", "-o", "all.csv"], cwd=self.directory,
                                           env=self.environment, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                time.sleep(1.0)  # some channels into the 99
                process.send_signal(stop)
                _, err = process.communicate(timeout=30)
                self.assertEqual(process.returncode, status, err)
                self.assertIn(b"stopped", err)
                # No output file, and no temporary file either.
                self.assertEqual([name for name in os.listdir(self.directory) if name != "state"],
                                 [])


class ProbeRates(unittest.TestCase):
    """civsim's radios set to rates of their own: each answers at its own rate only."""

    def setUp(self):
        self.civsim = Civsim(["--radio", "IC-275", "--radio", "IC-735", "--blank",
                              "--radio-baud", "IC-735:1200"])
        self.addCleanup(self.civsim.close)

    def run_tarnwell(self, *arguments):
        return subprocess.run([tarnwell_binary(), *arguments], capture_output=True, timeout=60,
                              stdin=subprocess.DEVNULL)

    def test_probe_finds_each_radio_at_its_own_rate_only(self):
        result = self.run_tarnwell("probe", "-r", self.civsim.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.decode().splitlines()
        self.assertEqual([line.split(":")[0] for line in lines],
                         ["IC-735 at CI-V address 04h, 1200 baud",
                          "IC-275 at CI-V address 10h, 9600 baud"])

    def test_a_read_at_the_wrong_rate_fails(self):
        result = self.run_tarnwell("read", "-m", "IC-275", "-r", self.civsim.path, "-s", "1200",
                                   "--channels", "1")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"no answer from the IC-275 at CI-V address 10h on " +
                      self.civsim.path.encode() + b" at 1200 baud", result.stderr)
        result = self.run_tarnwell("read", "-m", "IC-275", "-r", self.civsim.path, "-s", "9600",
                                   "--channels", "1")
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
