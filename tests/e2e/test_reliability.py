"""End-to-end faults and exits of the real binary: signals at a prompt, during a transfer and
during the scan; a serial device that disappears; a second instance on the same device or on the
same data file."""

import fcntl
import os
import signal
import time
import unittest

from civsim_harness import Civsim
from harness import Session

EXIT_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)


def start_read(session, channels="1,99"):
    session.type_line("1")
    session.wait_for("MEMORY CHANNEL L TO H (L,H)?")
    session.type_line(channels)
    session.wait_for("MEMORY CHANNEL", timeout=10)
    session.pump(1.0)


def device_is_free(path):
    """True when nobody holds the device's lock: the program's port is closed."""
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False
    finally:
        os.close(fd)


class Signals(unittest.TestCase):
    def check_signal_ends_the_run(self, session, number):
        session.signal(number)
        _, signal_status = session.wait_exit()
        self.assertEqual(signal_status, number)
        session.assert_terminal_restored(self)

    def test_at_the_main_menu_the_port_is_closed(self):
        for number in EXIT_SIGNALS:
            with self.subTest(signal=signal.Signals(number).name):
                civsim = Civsim()
                session = Session(["--com2", civsim.path])
                try:
                    session.start_to_main_menu()
                    self.assertFalse(device_is_free(civsim.path))
                    self.check_signal_ends_the_run(session, number)
                    self.assertTrue(device_is_free(civsim.path))
                finally:
                    session.close()
                    civsim.close()

    def test_during_a_memory_read(self):
        for number in EXIT_SIGNALS:
            with self.subTest(signal=signal.Signals(number).name):
                session = Session(["--simulate"])
                try:
                    session.start_to_main_menu()
                    start_read(session)
                    self.assertTrue(session.child.isalive())
                    self.check_signal_ends_the_run(session, number)
                finally:
                    session.close()

    def test_during_the_scan(self):
        for number in EXIT_SIGNALS:
            with self.subTest(signal=signal.Signals(number).name):
                session = Session(["--simulate"])
                try:
                    session.start_to_main_menu()
                    session.start_scan()
                    session.pump(1.0)
                    self.assertTrue(session.child.isalive())
                    self.check_signal_ends_the_run(session, number)
                finally:
                    session.close()

    def test_during_the_scan_on_a_device(self):
        civsim = Civsim()
        session = Session(["--com2", civsim.path])
        try:
            session.start_to_main_menu()
            session.start_scan()
            session.pump(1.0)
            self.check_signal_ends_the_run(session, signal.SIGINT)
            self.assertTrue(device_is_free(civsim.path))
        finally:
            session.close()
            civsim.close()

    def test_during_a_read_from_a_device(self):
        civsim = Civsim()
        session = Session(["--com2", civsim.path])
        try:
            session.start_to_main_menu()
            start_read(session)
            self.check_signal_ends_the_run(session, signal.SIGTERM)
            self.assertTrue(device_is_free(civsim.path))
        finally:
            session.close()
            civsim.close()


def kill(civsim):
    civsim.stop(signal.SIGKILL)


def gone_at_the_menu(session, civsim):
    kill(civsim)
    session.type_line("0")  # the poll: the radio is gone, it waits
    session.wait_for("LOOKING FOR YOUR RADIO...")


def gone_during_a_read(session, civsim):
    start_read(session)
    kill(civsim)


def gone_during_the_scan(session, civsim):
    session.start_scan()
    session.pump(1.0)
    kill(civsim)


def escape_to_the_main_menu(session):
    session.type("\x1b")
    session.wait_for("WHAT NUMBER")


def pause_escape_and_leave_menu_two(session):
    session.type("P")
    session.wait_for("HIT 'ESC' TO EXIT, ANYTHING ELSE TO CONTINUE")
    session.type("\x1b")
    session.wait_for("MENU NUMBER 2")
    session.type_line("")
    session.wait_for("WHAT NUMBER")


class DeviceGone(unittest.TestCase):
    def test_no_crash_the_way_out_still_works_and_quit_ends_cleanly(self):
        cases = [("at the menu", gone_at_the_menu, escape_to_the_main_menu),
                 ("during a read", gone_during_a_read, escape_to_the_main_menu),
                 ("during the scan", gone_during_the_scan, pause_escape_and_leave_menu_two)]
        for name, lose_the_device, get_out in cases:
            with self.subTest(name):
                civsim = Civsim()
                session = Session(["--com2", civsim.path])
                try:
                    session.start_to_main_menu()
                    lose_the_device(session, civsim)
                    session.pump(1.0)
                    self.assertTrue(session.child.isalive())
                    get_out(session)
                    session.quit_from_main_menu(self)
                finally:
                    session.close()
                    civsim.close()


class SecondInstance(unittest.TestCase):
    def test_is_refused_with_a_clear_message(self):
        civsim = Civsim()
        first = Session(["--com2", civsim.path])
        second = None
        try:
            first.start_to_main_menu()
            second = Session(["--com2", civsim.path])
            second.wait_for("SELECT A NUMBER")
            second.type_line("3")
            second.wait_for("(DEFAULT, HIT 'ENTER')")
            second.type_line("")
            # Said when the port is chosen, and the port is asked for again.
            second.wait_for("SERIAL PORT NOT OPENED: %s is in use by another program"
                            % civsim.path)
            second.wait_for("(DEFAULT, HIT 'ENTER')")
            second.signal(signal.SIGINT)
            self.assertEqual(second.wait_exit()[1], signal.SIGINT)
            second.assert_terminal_restored(self)
            # The first goes on undisturbed.
            first.type_line("0")
            first.wait_for("WHAT NUMBER")
            self.assertIn("PRESENT FREQUENCY = 145", first.text())
            first.type_line("12")
            self.assertEqual(first.wait_exit()[0], 0)
        finally:
            first.close()
            if second is not None:
                second.close()
            civsim.close()



class SecondInstanceOnTheDataFile(unittest.TestCase):
    def test_is_told_which_process_has_it_and_asked_for_another(self):
        first = Session(["--simulate"])
        second = None
        try:
            first.start_to_main_menu()  # IC-275.DAT, created blank and marked as in use
            second = Session(["--simulate"], cwd=first.workdir)
            second.wait_for("SELECT A NUMBER")
            second.type_line("3")
            second.wait_for("(DEFAULT, HIT 'ENTER')")
            second.type_line("")
            second.wait_for("OR 'RETURN' TO BYPASS")
            second.type_line("1")
            second.wait_for("TO USE THE DEFAULT.")
            second.type_line("")
            second.wait_for("HIT A KEY")
            self.assertIn("DATA FILE NOT LOADED: IC-275.DAT is in use by process %d"
                          % first.child.pid, second.text())
            second.type("x")
            second.wait_for("TO USE THE DEFAULT.")
            second.type_line("OTHER")
            second.wait_for("WHAT NUMBER", timeout=20)
            self.assertIn("THERE ARE 0 RECORDS IN THE FILE OTHER.DAT", second.text())
            second.quit_from_main_menu(self)
            first.quit_from_main_menu(self)
        finally:
            first.close()
            if second is not None:
                second.close()


if __name__ == "__main__":
    unittest.main()
