"""End-to-end: the menus reach civsim's pseudo-terminal through the real ser2net on 127.0.0.1,
once through a raw TCP port and once through Telnet with the COM port option (RFC 2217)."""

import unittest

from civsim_harness import Civsim
from harness import Session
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
    test.assertEqual(rows["2"].split()[1:3], ["USB", "014.2000"])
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


if __name__ == "__main__":
    unittest.main()
