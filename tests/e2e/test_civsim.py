"""End-to-end: civsim started by hand serves a usable pseudo-terminal."""

import os
import signal
import subprocess
import unittest

from civsim_harness import Civsim, SerialDevice, civsim_binary


def bcd_least_significant_pair_first(hertz, count):
    data = b""
    for _ in range(count):
        pair = hertz % 100
        data += bytes([(pair // 10) * 16 + pair % 10])
        hertz //= 100
    return data


class HandStartedCivsim(unittest.TestCase):
    def setUp(self):
        self.civsim = Civsim()
        self.device = SerialDevice(self.civsim.path)

    def tearDown(self):
        self.device.close()
        self.civsim.close()

    def query(self, frame, reply_length):
        self.device.write(frame)
        return self.device.read_at_least(len(frame) + reply_length)

    def test_prints_a_usable_path_and_answers_a_frequency_query(self):
        self.assertTrue(self.civsim.path.startswith("/dev/"))
        self.assertTrue(os.path.exists(self.civsim.path))
        radio, _ = self.civsim.state(0x10)
        reply = self.query(bytes.fromhex("FEFE10E003FD"), 11)
        frequency = bcd_least_significant_pair_first(int(radio["frequency"]), 5)
        self.assertEqual(reply.hex(" ").upper(),
                         (bytes.fromhex("FEFE10E003FD FEFEE01003") + frequency + b"\xfd")
                         .hex(" ").upper())

    def test_hand_tuning_shows_in_the_next_reply_and_in_transceive_broadcasts(self):
        self.assertIn("frequency=145010000", self.civsim.command("tune 10 +0.01"))
        reply = self.query(bytes.fromhex("FEFE10E003FD"), 11)
        self.assertEqual(reply[6:].hex(" ").upper(), "FE FE E0 10 03 00 00 01 45 01 FD")
        self.assertIn("transceive=on", self.civsim.command("transceive 10 on"))
        self.assertIn("frequency=435000000", self.civsim.command("freq 10 435.0"))
        self.assertEqual(self.device.read_at_least(11).hex(" ").upper(),
                         "FE FE 00 10 00 00 00 00 35 04 FD")

    def test_the_ic735_answers_in_four_bytes(self):
        # No 0D after the frame: civsim takes the controller's bytes at line pace, and on a loaded
        # machine its thread may take a trailing 0D only after the radio has begun to answer.
        reply = self.query(bytes.fromhex("FEFE04E003FD"), 10)
        self.assertEqual(reply[6:].hex(" ").upper(), "FE FE E0 04 03 00 00 20 14 FD")


class CommandLine(unittest.TestCase):
    def test_ends_cleanly_on_sigint_and_sigterm(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number):
                civsim = Civsim(["--radio", "IC-275"])
                self.assertEqual(civsim.stop(number), 0)

    def test_keeps_serving_after_the_end_of_its_input(self):
        civsim = Civsim(["--radio", "10", "--blank", "--channel", "10:7:USB:144.3:-"])
        try:
            civsim.process.stdin.close()
            device = SerialDevice(civsim.path)
            device.write(bytes.fromhex("FEFE10E00807FD FEFE10E003FD"))
            reply = device.read_at_least(6 + 7 + 6 + 11)
            device.close()
            self.assertEqual(reply[-11:].hex(" ").upper(), "FE FE E0 10 03 00 00 30 44 01 FD")
        finally:
            civsim.process.send_signal(signal.SIGTERM)
            self.assertEqual(civsim.process.wait(timeout=10), 0)
            civsim.process.stdout.close()
            civsim.process.stderr.close()

    def test_fill_gives_every_channel_its_own_frequency(self):
        civsim = Civsim(["--radio", "IC-735", "--fill", "IC-R9000", "--fill", "IC-275",
                         "--channel", "IC-275:7:USB:144.3"])
        try:
            for address, numbers in ((0x2A, range(0, 1000)), (0x10, range(1, 100))):
                _, channels = civsim.state(address)
                self.assertEqual(sorted(channels), list(numbers))
                frequencies = {channel["frequency"] for channel in channels.values()}
                self.assertEqual(len(frequencies), len(channels))
            _, ic275 = civsim.state(0x10)
            self.assertEqual((ic275[7]["frequency"], ic275[7]["mode"]), ("144300000", "USB"))
            _, ic735 = civsim.state(0x04)
            self.assertEqual(ic735[1]["frequency"], "14250000")  # its demonstration channels
            # Channel 0 of the IC-R9000 answers on the line.
            _, r9000 = civsim.state(0x2A)
            device = SerialDevice(civsim.path)
            device.write(bytes.fromhex("FEFE2AE00800FD FEFE2AE003FD"))
            reply = device.read_at_least(7 + 6 + 6 + 11)
            device.close()
            self.assertEqual(reply[-11:],
                             bytes.fromhex("FEFEE02A03")
                             + bcd_least_significant_pair_first(int(r9000[0]["frequency"]), 5)
                             + b"\xfd")
        finally:
            civsim.close()

    def test_refuses_bad_options_with_status_2(self):
        for arguments in (["--baud", "4800"], ["--radio", "IC-999"], ["--bogus"],
                          ["--channel", "10:7:USB"], ["--radio", "10", "--channel", "04:1:USB:14"],
                          ["--fill"], ["--fill", "IC-999"], ["--channel", "10:0:FM:145"]):
            with self.subTest(arguments=arguments):
                result = subprocess.run([civsim_binary(), *arguments], capture_output=True,
                                        text=True, timeout=10)
                self.assertEqual(result.returncode, 2)
                self.assertIn("civsim: ", result.stderr)

    def test_help(self):
        result = subprocess.run([civsim_binary(), "--help"], capture_output=True, text=True,
                                timeout=10)
        self.assertEqual(result.returncode, 0)
        self.assertIn("--baud", result.stdout)

    def test_trace_shows_every_frame_on_stderr(self):
        civsim = Civsim(["--radio", "10", "--trace"])
        device = SerialDevice(civsim.path)
        device.write(bytes.fromhex("FEFE10E004FD"))
        device.read_at_least(14)
        device.close()
        civsim.process.send_signal(signal.SIGTERM)
        civsim.process.wait(timeout=10)
        trace = civsim.process.stderr.read().decode()
        civsim.close()
        self.assertIn("controller: FE FE 10 E0 04 FD", trace)
        self.assertIn("radio 10: FE FE E0 10 04 05 01 FD", trace)


if __name__ == "__main__":
    unittest.main()
