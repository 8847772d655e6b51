"""Runs a real Tarnwell binary in a pseudo-terminal and reads its screen through pyte."""

import os
import shutil
import signal
import tempfile
import termios
import time

import pexpect
import pyte

ROWS, COLUMNS = 25, 80


def tarnwell_binary():
    return os.environ.get("TARNWELL_BIN") or os.path.join(
        os.path.dirname(__file__), "..", "..", "build", "tarnwell")


class Session:
    """One run of a program in an 80x25 pseudo-terminal, with its screen."""

    def __init__(self, arguments=(), binary=None, cwd=None, rows=ROWS, columns=COLUMNS, env=None):
        self.workdir = cwd or tempfile.mkdtemp(prefix="tarnwell-e2e-")
        self._own_workdir = cwd is None
        environment = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        environment.update(env or {})
        # A value of None leaves the variable out.
        environment = {name: value for name, value in environment.items() if value is not None}
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.child = pexpect.spawn(binary or tarnwell_binary(), list(arguments), cwd=self.workdir,
                                   env=environment, dimensions=(rows, columns), timeout=10)
        self.output = b""

    def pump(self, seconds=0.05):
        """Feeds what the program wrote meanwhile to the terminal emulator."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                data = self.child.read_nonblocking(65536, timeout=max(0.0, deadline - time.monotonic()))
                self.output += data
                self.stream.feed(data)
            except pexpect.TIMEOUT:
                return
            except pexpect.EOF:
                return
            if time.monotonic() >= deadline:
                return

    def row(self, number):
        """Row number (from 1) as shown, trailing blanks kept."""
        return self.screen.display[number - 1]

    def text(self):
        return "\n".join(line.rstrip() for line in self.screen.display)

    def wait_for(self, text, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump(0.05)
            if text in self.text():
                return
            if not self.child.isalive() and text not in self.text():
                self.pump(0.1)
                if text in self.text():
                    return
                break
        raise AssertionError(f"{text!r} not on the screen:\n{self.text()}")

    def type(self, keys):
        self.child.send(keys)

    def type_line(self, line):
        self.child.send(line + "\r")

    def start_to_main_menu(self, model="3", pacing="1", data_file=""):
        """Answers start-up: a radio model, COM2 at 9600 baud, a pacing delay (1 makes a quick
        test) and a data file (the default when empty), then waits for the main menu."""
        self.wait_for("SELECT A NUMBER")
        self.type_line(model)
        self.wait_for("(DEFAULT, HIT 'ENTER')")
        self.type_line("")
        self.wait_for("OR 'RETURN' TO BYPASS")
        self.type_line(pacing)
        self.wait_for("TO USE THE DEFAULT.")
        self.type_line(data_file)
        self.wait_for("WHAT NUMBER", timeout=20)

    def start_scan(self, left="146", right="146.02", step=""):
        """From the main menu: menu 2 item 14, a sweep from left to right by the step."""
        self.type_line("10")
        self.wait_for("MENU NUMBER 2")
        self.type_line("14")
        self.wait_for("(BEGINNING FREQUENCY) IN MHz")
        self.type_line(left)
        self.wait_for("(END FREQUENCY) IN MHz")
        self.type_line(right)
        self.wait_for("MIN=.0001 KHz)")
        self.type_line(step)
        self.wait_for("HIT ANY KEY TO PAUSE")

    def quit_from_main_menu(self, test):
        """Item 12 at the main menu, discarding the table's unsaved changes when asked about them:
        the program ends with status 0 and the terminal restored."""
        self.type_line("12")
        deadline = time.monotonic() + 5.0
        while self.child.isalive() and time.monotonic() < deadline:
            self.pump(0.05)
            if "THE TABLE HAS CHANGED SINCE IT WAS SAVED." in self.text():
                self.type_line("D")
                break
        status, signal_status = self.wait_exit()
        test.assertEqual((status, signal_status), (0, None))
        self.assert_terminal_restored(test)

    def wait_exit(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while self.child.isalive() and time.monotonic() < deadline:
            self.pump(0.05)
        self.pump(0.1)
        if self.child.isalive():
            raise AssertionError("the program did not end:\n" + self.text())
        try:
            self.modes_at_exit = termios.tcgetattr(self.child.child_fd)
        except termios.error:
            self.modes_at_exit = None
        self.child.close()
        return self.child.exitstatus, self.child.signalstatus

    def terminal_modes(self):
        """The pseudo-terminal's line discipline flags, as seen from its master side."""
        return termios.tcgetattr(self.child.child_fd)

    def assert_terminal_restored(self, test):
        """Echo and line editing are back on, and the full-screen mode was left."""
        modes = self.modes_at_exit
        test.assertIsNotNone(modes)
        test.assertTrue(modes[3] & termios.ECHO, "echo left off")
        test.assertTrue(modes[3] & termios.ICANON, "line editing left off")
        test.assertIn(b"\x1b[?1049l", self.output, "alternate screen not left")

    def signal(self, number=signal.SIGTERM):
        self.child.kill(number)

    def close(self):
        if self.child.isalive():
            self.child.terminate(force=True)
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
