"""End-to-end: Hamlib's rigctl, a CI-V controller this project did not write, works the simulated
radios of civsim, and each answer matches what the simulated radio then holds."""

import shutil
import subprocess
import unittest

from civsim_harness import Civsim


class RigctlOnCivsim:
    """The checks for one model; the subclasses name the model."""

    hamlib_model = None
    address = None
    new_frequency = None  # a frequency the radio does not show at first, in Hz

    def setUp(self):
        self.assertIsNotNone(shutil.which("rigctl"),
                             "rigctl is missing: install the Debian package libhamlib-utils")
        self.civsim = Civsim()

    def tearDown(self):
        self.civsim.close()

    def rigctl(self, *commands):
        result = subprocess.run(
            ["rigctl", "-m", str(self.hamlib_model), "-r", self.civsim.path, "-s", "9600",
             *commands], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        return result.stdout.split()

    def radio(self):
        return self.civsim.state(self.address)

    def test_get_freq(self):
        radio, _ = self.radio()
        self.assertEqual(self.rigctl("f"), [radio["frequency"]])

    def test_set_freq_then_get_freq(self):
        self.assertEqual(self.rigctl("F", str(self.new_frequency), "f"), [str(self.new_frequency)])
        radio, _ = self.radio()
        self.assertEqual(radio["frequency"], str(self.new_frequency))

    def test_get_mode(self):
        radio, _ = self.radio()
        self.assertEqual(self.rigctl("m")[0], radio["mode"])

    def test_set_mode_usb_then_get_mode(self):
        self.civsim.command("mode %02X CW" % self.address)
        self.assertEqual(self.rigctl("M", "USB", "0", "m")[0], "USB")
        radio, _ = self.radio()
        self.assertEqual(radio["mode"], "USB")

    def test_select_memory_5(self):
        self.rigctl("E", "5")
        radio, _ = self.radio()
        self.assertEqual((radio["memory"], radio["channel"]), ("on", "5"))

    def test_memory_mode(self):
        radio, _ = self.radio()
        self.assertEqual(radio["memory"], "off")
        self.rigctl("V", "MEM")
        radio, _ = self.radio()
        self.assertEqual(radio["memory"], "on")

    def test_from_vfo_writes_the_vfo_into_the_selected_channel(self):
        self.rigctl("E", "5")
        self.rigctl("F", str(self.new_frequency), "G", "FROM_VFO")
        radio, channels = self.radio()
        self.assertIn(5, channels)
        self.assertEqual(channels[5]["frequency"], str(self.new_frequency))
        self.assertEqual(channels[5]["mode"], radio["mode"])

    def test_to_vfo_copies_the_selected_channel_into_the_vfo(self):
        radio, channels = self.radio()
        self.assertNotEqual(radio["frequency"], channels[1]["frequency"])
        self.rigctl("G", "TO_VFO")
        radio, channels = self.radio()
        self.assertEqual((radio["memory"], radio["channel"]), ("off", "1"))
        self.assertEqual(radio["frequency"], channels[1]["frequency"])
        self.assertEqual(radio["mode"], channels[1]["mode"])
        self.assertEqual(self.rigctl("f"), [channels[1]["frequency"]])


class Ic275(RigctlOnCivsim, unittest.TestCase):
    hamlib_model = 3004
    address = 0x10
    new_frequency = 145550000


class Ic735(RigctlOnCivsim, unittest.TestCase):
    """The IC-735 speaks with 4-byte frequencies and a mode byte alone."""
    hamlib_model = 3019
    address = 0x04
    new_frequency = 7012340


if __name__ == "__main__":
    unittest.main()
