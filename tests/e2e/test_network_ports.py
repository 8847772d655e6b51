"""End-to-end: the menus and the subcommands read and write reach civsim's pseudo-terminal
through the real ser2net on 127.0.0.1, once through a raw TCP port and once through Telnet with
the COM port option (RFC 2217); and every way the connection fails is one plain message."""

import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

from civsim_harness import Civsim
from harness import Session, tarnwell_binary
from radio_fixture import RadioTestCase
from ser2net_harness import Ser2net, free_port


def read_and_list_three_channels(test, session):
    """From the main menu: the menus' read of channels 1 to 3, then the listing, checked against
    civsim's demonstration channels of the IC-275."""
    session.type_line("1")
    session.wait_for("MEMORY CHANNEL L TO H (L,H)?")
    session.type_line("1,3")
    session.wait_for("WHAT NUMBER", timeout=30)
    session.type_line("2")
    session.wait_for("TO PRINTER?")
    session.type_line("N")
    session.wait_for("HIT A KEY")
    rows = {line.split()[0]: line for line in session.text().splitlines() if line[:1].isdigit()}
    test.assertEqual(rows["1"].split()[1:3], ["FM", "145.5000"])
    test.assertEqual(rows["2"].split()[1:3], ["USB", "144.2000"])
    test.assertEqual(rows["3"].split()[1:3], ["FM", "145.6500"])
    test.assertEqual(rows["4"].split()[1:3], ["---", "----------"])
    for _ in range(5):  # the listing pauses after 21, 42, 63 and 84 rows and at its end
        session.type(" ")
        session.pump(0.3)
    session.wait_for("WHAT NUMBER", timeout=15)


class ThroughSer2net(unittest.TestCase):
    def setUp(self):
        self.civsim = Civsim(["--radio", "IC-275"])
        self.addCleanup(self.civsim.close)

    def serve(self, kind, settings="9600n81"):
        server = Ser2net(self.civsim.path, kind, settings)
        self.addCleanup(server.stop)
        return server

    def run_menus(self, address):
        session = Session(["--com2", address])
        self.addCleanup(session.close)
        session.start_to_main_menu()  # IC-275, COM2 at 9600 baud
        self.assertIn("PRESENT FREQUENCY = 145", session.row(1))
        return session

    def test_a_raw_tcp_port_carries_the_menus_read(self):
        server = self.serve("tcp")
        session = self.run_menus(server.address)
        read_and_list_three_channels(self, session)
        session.quit_from_main_menu(self)

    def test_an_rfc2217_port_is_set_to_the_asked_rate_and_carries_the_menus_read(self):
        # ser2net opens the device at 1200 baud; the program asks for 9600 over the COM port
        # option, and the pseudo-terminal must show it.
        server = self.serve("rfc2217", "1200n81")
        session = self.run_menus(server.address)
        self.assertEqual(self.civsim.command("line"),
                         "line speed=9600 data=8 parity=none stop=1 flow=none")
        read_and_list_three_channels(self, session)
        session.quit_from_main_menu(self)

    def test_a_server_that_goes_away_is_named_and_left_with_escape(self):
        server = self.serve("rfc2217")
        session = self.run_menus(server.address)
        server.stop()
        session.type_line("0")  # the poll: the radio cannot answer now
        # The line is longer than the screen: its end wraps to the next row.
        session.wait_for("THE SERIAL DEVICE IS GONE: %s: the server closed the conn"
                         % server.address)
        session.type("\x1b")
        session.wait_for("WHAT NUMBER")
        session.quit_from_main_menu(self)


class Refused(unittest.TestCase):
    def test_a_port_nobody_serves_is_named_and_asked_for_again(self):
        address = "tcp:127.0.0.1:%d" % free_port()
        session = Session(["--com2", address])
        self.addCleanup(session.close)
        session.wait_for("SELECT A NUMBER")
        session.type_line("3")
        session.wait_for("(DEFAULT, HIT 'ENTER')")
        session.type_line("")  # COM2 at 9600 baud
        session.wait_for("SERIAL PORT NOT OPENED: cannot open %s: the connection" % address)
        # The reason wraps past the row's end: read the rows as one.
        self.assertIn("the connection was refused", "".join(session.screen.display))
        session.wait_for("(DEFAULT, HIT 'ENTER')")
        self.assertTrue(session.child.isalive())


# The line civsim shows while a controller has set it to 9600 baud, 8N1, no flow control.
LINE_AT_9600 = "line speed=9600 data=8 parity=none stop=1 flow=none"
# A banner shaped like the radio's answer to a frequency query (146 MHz where the radio is on
# 145 MHz): taken as data, it would be read as the radio's frequency and put back at the end.
FRAME_SHAPED_BANNER = r"shack-pi port \p\r\n\xFE\xFE\xE0\x10\x03\x00\x00\x00\x46\x01\xFD\r\n"


class SubcommandsThroughSer2net(RadioTestCase):
    def serve(self, kind, settings="9600n81", banner=None):
        server = Ser2net(self.civsim.path, kind, settings, banner=banner)
        self.addCleanup(server.stop)
        return server

    def read_rows(self, name):
        with open(os.path.join(self.directory, name)) as file:
            rows = [line.split(",") for line in file.read().splitlines()[1:]]
        return [(row[0], row[2], row[12]) for row in rows]

    def read_every_channel(self, address):
        """tarnwell read of all 99 channels; gives the lines civsim showed meanwhile."""
        process = subprocess.Popen(
            [tarnwell_binary(), "read", "-m", "IC-275", "-r", address, "-s", "9600",
             "-o", "all.csv"],
            cwd=self.directory, env=self.environment, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        lines = set()
        deadline = time.monotonic() + 60
        while process.poll() is None and time.monotonic() < deadline:
            lines.add(self.civsim.command("line"))
            time.sleep(0.02)
        _, err = process.communicate(timeout=30)
        self.assertEqual(process.returncode, 0, err)
        self.assertEqual(self.read_rows("all.csv"),
                         [("1", "145.500000", "FM"), ("2", "144.300100", "USB"),
                          ("3", "145.600000", "FM")])
        return lines

    def write_and_verify(self, address):
        """tarnwell write of a changed list (channel 2 moves, channel 4 is new), checked in
        civsim's memories.  The list's channels are simplex, which the IC-275 cannot report: all
        three are written."""
        with open(os.path.join(self.directory, "new.csv"), "w") as file:
            file.write("Location,Name,Frequency,Duplex,Offset,Mode\n"
                       "1,,145.500000,,0,FM\n2,,144.310000,,0,USB\n4,,146.520000,,0,FM\n")
        result = self.tarnwell("write", "-m", "IC-275", "-r", address, "-s", "9600", "new.csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"3 channel(s) written, 0 cleared, 0 unchanged", result.stderr)
        backups = os.listdir(os.path.join(self.directory, "state", "tarnwell", "backups"))
        self.assertEqual(len(backups), 1)
        radio, channels = self.civsim.state(0x10)
        self.assertEqual({number: (channel["frequency"], channel["mode"])
                          for number, channel in channels.items()},
                         {1: ("145500000", "FM"), 2: ("144310000", "USB"),
                          3: ("145600000", "FM"), 4: ("146520000", "FM")})
        self.assertEqual((radio["frequency"], radio["mode"]), ("145000000", "FM"))  # put back

    def test_a_raw_tcp_port_carries_read_and_write(self):
        server = self.serve("tcp")
        self.read_every_channel(server.address)
        self.write_and_verify(server.address)

    def test_an_rfc2217_port_is_set_to_the_asked_rate_and_carries_read_and_write(self):
        # ser2net opens the device at 1200 baud; -s 9600 must reach the pseudo-terminal.
        server = self.serve("rfc2217", "1200n81")
        lines = self.read_every_channel(server.address)
        self.assertIn(LINE_AT_9600, lines)
        self.write_and_verify(server.address)

    def test_a_banner_is_never_taken_for_the_radios_answer(self):
        for kind in ("tcp", "rfc2217"):
            with self.subTest(kind):
                server = self.serve(kind, banner=FRAME_SHAPED_BANNER)
                # The banner is there; and a connection just closed makes ser2net open the
                # device again for the next one, so its banner comes after the first frame.
                with socket.create_connection(("127.0.0.1", server.port), timeout=5) as peek:
                    greeting = b""
                    while b"\xfd\r\n" not in greeting:
                        chunk = peek.recv(4096)
                        self.assertTrue(chunk, greeting)
                        greeting += chunk
                self.assertIn(b"shack-pi port", greeting)
                result = self.tarnwell("read", "-m", "IC-275", "-r", server.address, "-s", "9600",
                                       "--channels", "1-3", "-o", kind + ".csv")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read_rows(kind + ".csv"),
                                 [("1", "145.500000", "FM"), ("2", "144.300100", "USB"),
                                  ("3", "145.600000", "FM")])
                radio, _ = self.civsim.state(0x10)
                self.assertEqual(radio["frequency"], "145000000")  # not the banner's 146 MHz
                server.stop()


class SubcommandFailures(unittest.TestCase):
    """Each way the network fails a tarnwell read: one sentence naming the address, status 1, no
    hang, and no output file."""

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tarnwell-network-")
        self.addCleanup(shutil.rmtree, self.directory, True)

    def refused(self):
        return "tcp:127.0.0.1:%d" % free_port(), None

    def silent_host(self):
        # A listener whose queue is full: the next connection gets no answer, as from a host
        # that is down (the program gives up after its 5 seconds).
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(listener.close)
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        for _ in range(2):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.addCleanup(filler.close)
            filler.setblocking(False)
            filler.connect_ex(listener.getsockname())
        time.sleep(0.05)  # the handshakes settle
        return "tcp:127.0.0.1:%d" % listener.getsockname()[1], None

    def closed_mid_transfer(self, kind):
        civsim = Civsim(["--radio", "IC-275"])
        self.addCleanup(civsim.close)
        server = Ser2net(civsim.path, kind)
        self.addCleanup(server.stop)

        def stop_server_at_channel_ten():
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                radio, _ = civsim.state(0x10)
                if radio["memory"] == "on" and int(radio["channel"]) >= 10:
                    server.stop()
                    return
                time.sleep(0.02)
            self.fail("the read did not reach channel 10")
        return server.address, stop_server_at_channel_ten

    def test_each_failure_is_one_sentence_naming_the_address_and_no_file(self):
        rows = [
            ("refused", self.refused, "the connection was refused"),
            ("no answer", self.silent_host, "the host did not answer in time"),
            ("closed mid-transfer, tcp", lambda: self.closed_mid_transfer("tcp"),
             "the server closed the connection"),
            ("closed mid-transfer, rfc2217", lambda: self.closed_mid_transfer("rfc2217"),
             "the server closed the connection"),
        ]
        for name, arrange, reason in rows:
            with self.subTest(name):
                address, meanwhile = arrange()
                process = subprocess.Popen(
                    [tarnwell_binary(), "read", "-m", "IC-275", "-r", address, "-s", "9600",
                     "-o", "all.DAT"],
                    cwd=self.directory, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE,
                    env=dict(os.environ, XDG_STATE_HOME=os.path.join(self.directory, "state")))
                if meanwhile:
                    meanwhile()
                out, err = process.communicate(timeout=60)
                self.assertEqual(process.returncode, 1, err)
                lines = err.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("tarnwell: "), lines)
                self.assertIn(address, lines[0])
                self.assertIn(reason, lines[0])
                self.assertEqual(out, b"")
                self.assertEqual(os.listdir(self.directory), [])


if __name__ == "__main__":
    unittest.main()
