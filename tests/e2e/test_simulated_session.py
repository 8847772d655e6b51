"""End-to-end: the real binary on the built-in simulated bus, from start-up to quit."""

import os
import unittest

from harness import Session


class SimulatedSession(unittest.TestCase):
    def test_read_five_channels_then_list_them(self):
        session = Session(["--simulate"])
        try:
            session.start_to_main_menu()   # IC-275, COM2 9600, pacing 1, IC-275.DAT
            self.assertIn("PRESENT FREQUENCY = ", session.row(1))
            self.assertEqual(session.row(2).rstrip(), "THERE ARE 0 RECORDS IN THE FILE IC-275.DAT")

            session.type_line("1")
            session.wait_for("MEMORY CHANNEL L TO H (L,H)?")
            session.type_line("1,5")
            session.wait_for("WHAT NUMBER", timeout=30)

            session.type_line("2")
            session.wait_for("TO PRINTER?")
            session.type_line("N")
            session.wait_for("HIT A KEY")
            screen = session.text()
            self.assertIn("  CH    MODE   FREQ. MHZ", screen)
            rows = {line.split()[0]: line for line in screen.splitlines()
                    if line[:1].isdigit()}
            self.assertEqual(rows["1"].split()[1:3], ["FM", "145.5000"])
            self.assertEqual(rows["2"].split()[1:3], ["USB", "144.2000"])
            self.assertEqual(rows["3"].split()[1:3], ["FM", "145.6500"])
            self.assertEqual(rows["4"].split()[1:3], ["CW", "144.0500"])
            self.assertEqual(rows["5"].split()[1:3], ["LSB", "144.3000"])
            self.assertEqual(rows["6"].split()[1:3], ["---", "----------"])
            for _ in range(5):                # 99 rows: pauses after 21, 42, 63, 84 and at the end
                session.type(" ")
                session.pump(0.3)
            session.wait_for("WHAT NUMBER", timeout=15)
            session.type_line("12")
            # Read but not saved: asked about before the quit.
            session.wait_for("SAVE IT (S), DISCARD THE CHANGES (D), OR 'RETURN' TO GO BACK?")
            self.assertIn("THE TABLE HAS CHANGED SINCE IT WAS SAVED.", session.text())
            session.type_line("D")
            status, _ = session.wait_exit()
            self.assertEqual(status, 0)
            session.assert_terminal_restored(self)
            # Discarded: the data file created blank at start-up is removed at quit.
            self.assertFalse(os.path.exists(os.path.join(session.workdir, "IC-275.DAT")))
        finally:
            session.close()


if __name__ == "__main__":
    unittest.main()
