"""End-to-end: the real binary's start-up screens in a pseudo-terminal."""

import signal
import subprocess
import termios
import unittest

from harness import Session, tarnwell_binary


class CommandLine(unittest.TestCase):
    def test_help_exits_zero(self):
        result = subprocess.run([tarnwell_binary(), "--help"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0)
        self.assertIn("--simulate", result.stdout)

    def test_unknown_option_gives_one_line_and_status_2(self):
        result = subprocess.run([tarnwell_binary(), "--bogus"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("unknown option '--bogus'", result.stderr)
        self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
        self.assertTrue(result.stderr.endswith("; try 'tarnwell --help'\n"), result.stderr)

    def test_missing_value_gives_status_2(self):
        result = subprocess.run([tarnwell_binary(), "--com1"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("needs a value", result.stderr)

    def test_version(self):
        result = subprocess.run([tarnwell_binary(), "--version"], capture_output=True, text=True)
        self.assertEqual(result.stdout, "Tarnwell Revision 2.5, release 2.5\n")


class StartUp(unittest.TestCase):
    def test_banner_and_model_menu_then_enter_ends(self):
        session = Session()
        try:
            session.wait_for("SELECT A NUMBER")
            self.assertEqual(session.row(1), " " * 29 + "Tarnwell Revision 2.5" + " " * 30)
            self.assertEqual(session.row(8).rstrip(), "1.  IC-R71A             9.  IC-751")
            self.assertEqual(session.row(15).rstrip(), "8.  IC-735             16.  SPECIAL")
            self.assertEqual(session.row(18).rstrip(), "17. IC-706")
            self.assertEqual(session.row(21).rstrip(), "?")
            session.type_line("")
            status, signal_status = session.wait_exit()
            self.assertEqual(status, 0)
            self.assertIsNone(signal_status)
            session.assert_terminal_restored(self)
        finally:
            session.close()

    def test_signals_at_a_prompt_restore_the_terminal(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number):
                session = Session()
                try:
                    session.wait_for("SELECT A NUMBER")
                    session.signal(number)
                    _, signal_status = session.wait_exit()
                    self.assertEqual(signal_status, number)
                    session.assert_terminal_restored(self)
                finally:
                    session.close()

    def test_terminal_too_small_is_refused(self):
        session = Session(rows=24, columns=80)
        try:
            status, _ = session.wait_exit()
            self.assertEqual(status, 1)
            self.assertIn(b"needs at least 80x25", session.output)
        finally:
            session.close()


if __name__ == "__main__":
    unittest.main()
