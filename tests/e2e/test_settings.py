"""End-to-end: the settings file with the real binary: where it is looked for, what the command
line does to it, and how a bad file and an unknown key are reported."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import Session, tarnwell_binary


class SettingsFile(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="tarnwell-settings-")
        self.config_home = os.path.join(self.home, "config")
        self.default_file = os.path.join(self.config_home, "tarnwell", "config.toml")
        os.makedirs(os.path.dirname(self.default_file))

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def write(self, path, text):
        with open(path, "w") as file:
            file.write(text)
        return path

    def environment(self):
        return dict(os.environ, XDG_CONFIG_HOME=self.config_home, HOME=self.home)

    def run_tarnwell(self, *arguments):
        return subprocess.run([tarnwell_binary(), *arguments], capture_output=True, text=True,
                              env=self.environment(), stdin=subprocess.DEVNULL, timeout=10)

    def com1_refusal(self, *arguments):
        """Starts the menus and chooses an IC-275 on COM1: with no such device the port is refused
        on the screen, naming the device that was tried.  Gives the screen."""
        session = Session(arguments, cwd=self.home, env={"XDG_CONFIG_HOME": self.config_home})
        try:
            session.wait_for("SELECT A NUMBER")
            session.type_line("3")
            session.wait_for("(DEFAULT, HIT 'ENTER')")
            session.type_line("1")
            session.wait_for("SERIAL PORT NOT OPENED: cannot open ")
            return session.text()
        finally:
            session.close()

    def test_a_bad_file_names_path_and_line_and_ends_with_status_2(self):
        bad = "# shack\ncom1 = /dev/ttyUSB0\n"
        named = self.write(os.path.join(self.home, "shack.toml"), bad)
        self.write(self.default_file, bad)
        for arguments, path in (((), self.default_file), (("--config", named), named)):
            with self.subTest(arguments=arguments):
                result = self.run_tarnwell(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.startswith(f"tarnwell: {path}:2: "), result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)

    def test_a_named_file_must_exist(self):
        missing = os.path.join(self.home, "absent.toml")
        result = self.run_tarnwell("--config", missing)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr, f"tarnwell: {missing}: No such file or directory\n")

    def test_no_config_ignores_even_a_bad_file(self):
        self.write(self.default_file, "com1 = [\n")
        session = Session(["--no-config"], cwd=self.home,
                          env={"XDG_CONFIG_HOME": self.config_home})
        try:
            session.wait_for("SELECT A NUMBER")
            session.type_line("")
            self.assertEqual(session.wait_exit(), (0, None))
        finally:
            session.close()

    def test_config_and_no_config_together_are_bad_usage(self):
        result = self.run_tarnwell("--no-config", "--config", self.default_file)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--config", result.stderr)

    def test_an_unknown_key_is_a_warning_and_the_program_goes_on(self):
        self.write(self.default_file, 'com2 = "/dev/ttyS1"\ncolour = "green"\n')
        session = Session([], cwd=self.home, env={"XDG_CONFIG_HOME": self.config_home})
        try:
            session.wait_for("SELECT A NUMBER")
            self.assertIn(f"tarnwell: {self.default_file}:2: unknown key 'colour' (ignored)",
                          session.output.decode("utf-8", "replace"))
            session.type_line("")
            self.assertEqual(session.wait_exit(), (0, None))
        finally:
            session.close()

    def test_the_device_comes_from_the_file_unless_the_command_line_names_one(self):
        self.write(self.default_file, 'com1 = "/nonexistent/ttyUSB7"\n')
        screen = self.com1_refusal()
        self.assertIn("cannot open /nonexistent/ttyUSB7: No such file or direct", screen)

        screen = self.com1_refusal("--com1", "/nonexistent/ttyACM3")
        self.assertIn("cannot open /nonexistent/ttyACM3", screen)
        self.assertNotIn("ttyUSB7", screen)

        named = self.write(os.path.join(self.home, "other.toml"), 'com1 = "/nonexistent/ttyS9"\n')
        screen = self.com1_refusal("--config", named)
        self.assertIn("cannot open /nonexistent/ttyS9", screen)

    def test_a_failure_names_the_values_that_came_from_the_file(self):
        self.write(self.default_file,
                   '[radio]\nmodel = "IC-275"\ndevice = "/nonexistent/ttyUSB7"\n')
        result = self.run_tarnwell("read", "-s", "9600", "--channels", "1")
        self.assertEqual(result.returncode, 1)
        self.assertIn("/nonexistent/ttyUSB7", result.stderr)
        self.assertIn("check the device set in " + self.default_file, result.stderr)
        self.assertNotIn("-r", result.stderr)

        # The menus: a COM1 device from the file is named as the file's (the screen wraps it).
        self.write(self.default_file, 'com1 = "/nonexistent/ttyUSB7"\n')
        screen = "".join(self.com1_refusal().split())
        self.assertIn("(thedeviceofCOM1from" + "".join(self.default_file.split()) + ")", screen)


if __name__ == "__main__":
    unittest.main()
