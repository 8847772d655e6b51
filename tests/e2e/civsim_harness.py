"""Runs civsim, the simulated CI-V bus on a pseudo-terminal, and talks to it."""

import os
import select
import signal
import subprocess
import termios
import time
import tty


def civsim_binary():
    return os.environ.get("CIVSIM_BIN") or os.path.join(
        os.path.dirname(__file__), "..", "..", "build", "civsim")


class Civsim:
    """One civsim run: the slave path it printed, its stdin for hand commands, its state."""

    def __init__(self, arguments=()):
        self.process = subprocess.Popen([civsim_binary(), *arguments], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self._pending = b""
        self.path = self.read_line(timeout=10)

    def read_line(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while b"\n" not in self._pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise AssertionError("civsim printed no line in time; it wrote so far: %r"
                                     % self._pending)
            chunk = os.read(fd, 4096)
            if not chunk:
                raise AssertionError("civsim ended: %r" % self.process.stderr.read())
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return line.decode()

    def command(self, line):
        """Sends a hand command and gives the first line of the reply."""
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()
        return self.read_line()

    def state(self, address):
        """The radio's fields and its filled channels: ({"frequency": "145000000", ...},
        {5: {"frequency": ..., "mode": ...}})."""
        radio_line = self.command("state %02X" % address)
        radio = dict(field.split("=", 1) for field in radio_line.split()[3:])
        channels = {}
        while True:
            line = self.read_line()
            if line.startswith("end "):
                return radio, channels
            words = line.split()
            number = int(words[1].split(":")[1])
            channels[number] = dict(field.split("=", 1) for field in words[2:])

    def stop(self, number=signal.SIGTERM, timeout=10.0):
        """Signals civsim and gives its exit status."""
        self.process.send_signal(number)
        try:
            return self.process.wait(timeout=timeout)
        finally:
            self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()


class SerialDevice:
    """The slave side of civsim's pseudo-terminal, opened raw like a serial port."""

    def __init__(self, path):
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd, termios.TCSANOW)

    def write(self, data):
        os.write(self.fd, data)

    def read_at_least(self, count, timeout=5.0):
        data = b""
        deadline = time.monotonic() + timeout
        while len(data) < count:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                break
            data += os.read(self.fd, 256)
        return data

    def close(self):
        os.close(self.fd)
