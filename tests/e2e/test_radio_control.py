"""End-to-end: menu 2 and the high-speed scan of the real binary on the built-in simulated bus."""

import re
import unittest

from harness import Session

ESCAPE = "\x1b"


class RadioControl(unittest.TestCase):
    def test_scan_pause_escape_then_read_the_radio_back(self):
        session = Session(["--simulate"])
        try:
            session.start_to_main_menu()   # IC-275, COM2 9600, pacing 1
            session.start_scan()

            # Row 2 follows the sweep while it runs: 146.000 to 146.015 MHz by 5 kHz.
            shown = set()
            for _ in range(20):
                session.pump(0.05)
                match = re.match(r"(0\d+) +0$", session.row(2).rstrip())
                if match:
                    shown.add(match.group(1))
            self.assertTrue(shown)
            self.assertLessEqual(shown, {"0146000000", "0146005000", "0146010000", "0146015000"})

            session.type("P")
            session.wait_for("HIT 'ESC' TO EXIT, ANYTHING ELSE TO CONTINUE")
            self.assertEqual(session.row(3).rstrip(), "HIT 'ESC' TO EXIT, ANYTHING ELSE TO CONTINUE")
            session.type(ESCAPE)
            session.wait_for("MENU NUMBER 2")

            before = session.row(1)
            self.assertTrue(before.startswith("PRESENT FREQUENCY = 145 Mhz"), before)
            session.type_line("2")            # the radio stays on a frequency of the sweep
            for _ in range(100):
                session.pump(0.05)
                if session.row(1) != before and "MENU NUMBER 2" in session.text():
                    break
            self.assertRegex(session.row(1), r"^PRESENT FREQUENCY = 146(\.005|\.01|\.015)? Mhz")
            session.type_line("")
            session.wait_for("WHAT NUMBER")
            session.type_line("12")
            status, _ = session.wait_exit()
            self.assertEqual(status, 0)
            session.assert_terminal_restored(self)
        finally:
            session.close()


if __name__ == "__main__":
    unittest.main()
