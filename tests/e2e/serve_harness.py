"""Runs `tarnwell serve` on a free loopback port in front of civsim, and talks to it as Hamlib's
network clients do: raw protocol lines over TCP, Hamlib's own `rigctl -m 2`, and civsim's trace of
every byte on the line, read while it runs.

Every process here is started with subprocess and stopped through its own handle; each reader
thread ends when its pipe closes."""

import os
import re
import select
import signal
import socket
import subprocess
import threading
import time

from civsim_harness import Civsim
from ser2net_harness import free_port

BAUD = 9600
BYTE_S = 10 / BAUD


def listening_on(port):
    """True when a socket listens on that TCP port at any local address (read from /proc, so
    that no connection is made just to find out)."""
    suffix = ":%04X" % port
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as rows:
                for row in rows.readlines()[1:]:
                    fields = row.split()
                    if fields[1].endswith(suffix) and fields[3] == "0A":
                        return True
        except FileNotFoundError:
            continue
    return False


class LineCollector:
    """Reads a pipe on a thread of its own, keeping each line with the moment it arrived
    (time.monotonic())."""

    def __init__(self, stream):
        self._stream = stream
        self._lines = []
        self._condition = threading.Condition()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        fd = self._stream.fileno()
        pending = b""
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            now = time.monotonic()
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self._condition:
                for line in complete:
                    self._lines.append((now, line.decode(errors="replace")))
                self._condition.notify_all()
        with self._condition:
            if pending:
                self._lines.append((time.monotonic(), pending.decode(errors="replace")))
            self._condition.notify_all()

    def lines(self, start=0):
        """The (arrival, text) pairs from line number start on."""
        with self._condition:
            return list(self._lines[start:])

    def count(self):
        with self._condition:
            return len(self._lines)

    def wait_for(self, predicate, start=0, timeout=10.0):
        """The first (arrival, text) from line number start on that satisfies predicate(text),
        waiting for it; None when none came in time."""
        deadline = time.monotonic() + timeout
        with self._condition:
            while True:
                finished = not self._thread.is_alive()  # then every line is already kept
                for entry in self._lines[start:]:
                    if predicate(entry[1]):
                        return entry
                left = deadline - time.monotonic()
                if left <= 0 or finished:
                    return None
                self._condition.wait(min(left, 0.2))

    def join(self, timeout=5.0):
        self._thread.join(timeout)


class Frame:
    """One trace line of civsim: when its first byte began on the line (civsim's clock), who sent
    it, its bytes, and when the line reached us."""

    PATTERN = re.compile(r"^(\d+\.\d+) ([^:]+): ([0-9A-F ]+?)(  \(collision\))?$")

    def __init__(self, arrival, text):
        match = self.PATTERN.match(text)
        if match is None:
            raise ValueError(text)
        self.start = float(match.group(1))
        self.source = match.group(2)
        self.data = bytes(int(word, 16) for word in match.group(3).split())
        self.collided = match.group(4) is not None
        self.arrival = arrival

    @property
    def end(self):
        """When its last byte ended on the line, civsim's clock."""
        return self.start + len(self.data) * BYTE_S

    @property
    def from_controller(self):
        return self.source == "controller"

    @property
    def is_broadcast(self):
        return len(self.data) > 4 and self.data[2] == 0x00

    @property
    def command(self):
        return self.data[4] if len(self.data) > 5 else None

    def __repr__(self):
        return "%.6f %s: %s" % (self.start, self.source, self.data.hex(" ").upper())


def frequency_of(frame):
    """The frequency in Hz that a frequency frame carries (reply to 03, set 05, broadcast 00),
    BCD least significant pair first; None for any other frame."""
    if frame.command not in (0x00, 0x03, 0x05) or len(frame.data) < 11:
        return None
    hz = 0
    for byte in reversed(frame.data[5:-1]):
        hz = hz * 100 + (byte >> 4) * 10 + (byte & 0x0F)
    return hz


class TracedCivsim(Civsim):
    """civsim with --trace: every frame on the line, parsed as it comes."""

    def __init__(self, arguments=()):
        super().__init__([*arguments, "--trace"])
        self.trace = LineCollector(self.process.stderr)

    def frames(self, start=0):
        found = []
        for arrival, text in self.trace.lines(start):
            try:
                found.append(Frame(arrival, text))
            except ValueError:
                pass  # a line that is not a frame (none is expected)
        return found

    def mark(self):
        """A place in the trace: frames(mark) gives what came after it."""
        return self.trace.count()

    def wait_for_frame(self, predicate, start=0, timeout=10.0):
        def matches(text):
            try:
                return predicate(Frame(0.0, text))
            except ValueError:
                return False
        entry = self.trace.wait_for(matches, start, timeout)
        return None if entry is None else Frame(*entry)

    def settle(self, address):
        """Waits until every frame on the line so far is in the trace: the radio broadcasts its
        frequency unchanged (its transceive switched on for that, and back), and civsim prints
        that broadcast after every frame before it.  The broadcast is a frame of the trace like
        any other, so a test settles once it has asked the server everything."""
        mark = self.mark()
        was_on = self.state(address)[0]["transceive"] == "on"
        self.command("transceive %02X on" % address)
        self.command("tune %02X +0" % address)
        station = "radio %02x" % address
        broadcast = self.wait_for_frame(
            lambda frame: frame.is_broadcast and frame.source.lower() == station, start=mark)
        if not was_on:
            self.command("transceive %02X off" % address)
        if broadcast is None:
            raise AssertionError("civsim's trace did not show the radio's broadcast")

    def clock_offset(self):
        """time.monotonic() minus civsim's trace clock, from the trace lines so far: civsim prints
        a frame two byte times after its last byte, so the smallest gap between a line's arrival
        and that moment is the offset (give or take the pipe's delay, well under a millisecond)."""
        gaps = [frame.arrival - (frame.end + 2 * BYTE_S) for frame in self.frames()]
        if not gaps:
            raise AssertionError("civsim's trace is empty: the offset of its clock is unknown")
        return min(gaps)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.trace.join()
        super().close()


class Client:
    """One TCP connection to the server, read a line at a time."""

    def __init__(self, port, host="127.0.0.1", timeout=10.0):
        self.socket = socket.create_connection((host, port), timeout=timeout)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self._pending = b""

    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        self.socket.sendall(data)

    def line(self, timeout=10.0):
        """The next line without its end; None when the server closed the connection first."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self._pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.socket], [], [], left)[0]:
                raise AssertionError("no answer in time; so far %r" % self._pending)
            try:
                chunk = self.socket.recv(65536)
            except ConnectionResetError:
                chunk = b""
            if not chunk:
                return None
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return line.decode(errors="replace")

    def ask(self, command, lines=1, timeout=10.0):
        """Sends one command line and gives the answer's lines."""
        self.send(command + "\n")
        return [self.line(timeout) for _ in range(lines)]

    def silent_for(self, seconds):
        """True when nothing arrives for that long (and the connection stays open)."""
        if self._pending:
            return False
        return not select.select([self.socket], [], [], seconds)[0]

    def closed_by_server(self, timeout=10.0):
        """True when the server ends the connection within timeout (what it sent meanwhile is
        read and dropped)."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.socket], [], [], left)[0]:
                return False
            try:
                if not self.socket.recv(65536):
                    return True
            except (ConnectionResetError, BrokenPipeError):
                return True

    def close(self):
        self.socket.close()


class ListeningProcess:
    """A program that serves on a TCP port, started with argv; standard error and output are
    collected as they come."""

    def __init__(self, argv, port, env=None, cwd=None, wait=True):
        self.port = port
        environment = dict(os.environ)
        environment.update(env or {})
        self.arguments = list(argv)
        self.process = subprocess.Popen(self.arguments, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=environment, cwd=cwd)
        self.errors = LineCollector(self.process.stderr)
        self.output = LineCollector(self.process.stdout)
        if wait:
            self.wait_listening()

    def wait_listening(self, timeout=15.0):
        deadline = time.monotonic() + timeout
        while not listening_on(self.port):
            if self.process.poll() is not None or time.monotonic() > deadline:
                status = self.process.poll()
                self.close()
                raise AssertionError("%s did not listen on %d (status %r): %s"
                                     % (" ".join(self.arguments), self.port, status,
                                        self.stderr()))
            time.sleep(0.02)

    def connect(self):
        return Client(self.port)

    def stderr(self):
        return "\n".join(text for _, text in self.errors.lines())

    def wait_stderr(self, pattern, start=0, timeout=10.0):
        """The first line of standard error from line number start on that matches the regular
        expression; None when none came in time."""
        entry = self.errors.wait_for(lambda text: re.search(pattern, text) is not None, start,
                                     timeout)
        return None if entry is None else entry[1]

    def wait(self, timeout=15.0):
        """Waits for the program to end on its own and gives its exit status."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s did not end: %s" % (self.arguments[0], self.stderr()))
        self.errors.join()
        self.output.join()
        return status

    def stop(self, number=signal.SIGTERM, timeout=15.0):
        """Signals the program and gives its exit status."""
        self.process.send_signal(number)
        return self.wait(timeout)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.errors.join()
        self.output.join()
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()


class Serve(ListeningProcess):
    """One `tarnwell serve` run (of binary, or the build's) on a free port (or the one given),
    with further arguments."""

    def __init__(self, arguments, port=None, env=None, cwd=None, wait=True, binary=None):
        if binary is None:
            from harness import tarnwell_binary  # the tests' way; the benchmark names it
            binary = tarnwell_binary()
        port = port or free_port()
        super().__init__([binary, "serve", "-t", str(port), *arguments], port, env, cwd, wait)


class Rigctld(ListeningProcess):
    """Hamlib's own server on a free loopback port, for a radio of civsim at 9600 baud, with its
    cache off (the setting in which it answers right)."""

    def __init__(self, civsim, hamlib_model, cache_timeout_ms=0):
        port = free_port()
        super().__init__(["rigctld", "-m", str(hamlib_model), "-r", civsim.path, "-s", str(BAUD),
                          "-t", str(port), "-T", "127.0.0.1",
                          "-C", "cache_timeout=%d" % cache_timeout_ms], port)


def rigctl(port, *commands, timeout=60):
    """Hamlib's network client (model 2) run once with these commands, its cache off so that every
    command reaches the server: (exit status, stdout lines, stderr)."""
    result = subprocess.run(
        ["rigctl", "-m", "2", "-r", "127.0.0.1:%d" % port, "-C", "cache_timeout=0", *commands],
        capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    lines = [line for line in result.stdout.splitlines() if line.strip()]
    return result.returncode, lines, result.stderr


def radio_arguments(civsim, model="IC-275", address=None):
    """The radio options for a radio of civsim at 9600 baud."""
    arguments = ["-m", model, "-r", civsim.path, "-s", str(BAUD)]
    if address is not None:
        arguments += ["-c", "0x%02X" % address]
    return arguments


# The longest the server waits for an answer before it sends a frame again: the slowest
# radio's turnaround (100 ms) and more.
RESEND_AFTER_S = 0.100


def one_frame_outstanding(frames, address):
    """The faults of the trace against "one frame outstanding on the bus": a collision, an
    answer heard before its question ended, or a controller frame sent while the one before
    still waited for the radio's answer (allowed only after the resend wait).  [] when none."""
    station = "radio %02X" % address
    faults = []
    waiting = None  # the controller frame whose answer has not come yet
    for frame in frames:
        if frame.collided:
            faults.append("collision: %r" % frame)
        if frame.from_controller:
            if waiting is not None and frame.start - waiting.end < RESEND_AFTER_S:
                faults.append("%r went out while %r waited for its answer" % (frame, waiting))
            waiting = frame
        elif frame.source.lower() == station.lower() and not frame.is_broadcast:
            if waiting is None:
                faults.append("%r answers no question" % frame)
            elif frame.start < waiting.end:
                faults.append("%r began before %r ended" % (frame, waiting))
            waiting = None
    return faults


class FrequencyTimeline:
    """What the radio held when, from the trace: the frequency it started with, then each set
    (05) that it acknowledged (FB), from the end of the set frame on, and each broadcast (00) of
    a change by hand, from the start of the broadcast on (civsim's clock)."""

    def __init__(self, frames, address, initial_hz):
        self.changes = [(float("-inf"), initial_hz)]
        station = "radio %02X" % address
        pending_set = None
        for frame in frames:
            mine = frame.source.lower() == station.lower()
            if frame.from_controller:
                pending_set = frame if frame.command == 0x05 else None
            elif mine and frame.is_broadcast and frame.command == 0x00:
                # Tuned by hand just before the radio began to tell.
                self.changes.append((frame.start, frequency_of(frame)))
            elif mine and pending_set is not None and frame.command == 0xFB:
                self.changes.append((pending_set.end, frequency_of(pending_set)))
                pending_set = None

    def held_between(self, start, end):
        """Every frequency the radio held at some moment from start to end."""
        held = set()
        for index, (since, hz) in enumerate(self.changes):
            until = self.changes[index + 1][0] if index + 1 < len(self.changes) else float("inf")
            if since <= end and until >= start:
                held.add(hz)
        return held
