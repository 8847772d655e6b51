"""End-to-end: what a served radio does with input no Hamlib client sends (over-long lines,
binary bytes, unknown commands, bad arguments) and with clients that misbehave (one that sends
garbage without end, one that stops reading its answers): the client gets the protocol's report
or is dropped, and the server and every other client go on."""

import socket
import threading
import time
import unittest

from serve_harness import Serve, TracedCivsim, radio_arguments, rigctl


class BadInput(unittest.TestCase):
    def setUp(self):
        self.civsim = TracedCivsim(["--radio", "IC-275"])
        self.addCleanup(self.civsim.close)
        self.server = Serve(radio_arguments(self.civsim))
        self.addCleanup(self.server.close)
        self.frequency = self.civsim.state(0x10)[0]["frequency"]

    def client(self):
        client = self.server.connect()
        self.addCleanup(client.close)
        return client

    def assert_reports_then_serves(self, data, report):
        """After data, a client gets one or more lines of report, and then the answer to f as
        if nothing had happened."""
        client = self.client()
        client.send(data)
        client.send("f\n")
        line = client.line()
        self.assertEqual(line, report)
        while line == report:
            line = client.line()
        self.assertEqual(line, self.frequency)

    def test_reports_for_what_no_client_sends(self):
        cases = [
            ("over-long command name", b"\\" + b"x" * 5000 + b"\n", "RPRT -1"),
            ("over-long argument", b"F " + b"9" * 5000 + b"\n", "RPRT -1"),
            ("a word of 64 kB", b"\\set_freq " + b"1" * 65536 + b"\n", "RPRT -1"),
            ("binary bytes", bytes(range(0x80, 0x100)) + b"\x00\x01\x02\n", "RPRT -1"),
            ("a NUL byte", b"\x00\n", "RPRT -1"),
        ]
        for name, data, report in cases:
            with self.subTest(name):
                self.assert_reports_then_serves(data, report)
        self.assertEqual(self.civsim.state(0x10)[0]["frequency"], self.frequency)

    def test_several_commands_on_a_line_are_answered_in_order(self):
        # As rigctld reads them: every command character starts a command.
        client = self.client()
        self.assertEqual(client.ask("f m f", 4)[::3], [self.frequency, self.frequency])
        self.assertEqual(client.ask("ff", 2), [self.frequency] * 2)

    def test_bad_arguments_are_invalid(self):
        client = self.client()
        for command in ("F abc", "M FM abc", "M XYZ 0", "T 7", "V VFOZ", "E abc",
                        "\\set_freq -"):
            with self.subTest(command=command):
                self.assertEqual(client.ask(command), ["RPRT -1"])
        self.assertEqual(self.civsim.state(0x10)[0]["frequency"], self.frequency)
        self.assertEqual(client.ask("f"), [self.frequency])

    def test_an_unknown_command_is_refused_and_the_next_one_answered(self):
        client = self.client()
        for command in ("\\frobnicate", "\\get_frq", "9"):
            with self.subTest(command=command):
                self.assertRegex(client.ask(command)[0], r"^RPRT -\d+$")
                self.assertEqual(client.ask("f"), [self.frequency])

    def test_crlf_and_blank_lines(self):
        client = self.client()
        client.send("\r\n\n   \nf\r\n")
        self.assertEqual(client.line(), self.frequency)

    def test_a_client_that_keeps_sending_garbage_is_dropped_and_others_go_on(self):
        polling = self.client()
        garbage = self.client()
        dropped = False
        for count in range(1000):
            try:
                garbage.send(b"\xff\xfe\x00 garbage \x80\x81\n")
                answer = garbage.line()
            except (BrokenPipeError, ConnectionResetError):
                answer = None
            if answer is None:
                dropped = True
                break
            self.assertEqual(answer, "RPRT -1")
            if count % 50 == 0:
                self.assertEqual(polling.ask("f"), [self.frequency])
        self.assertTrue(dropped, "the garbage sender was kept after 1000 lines")
        self.assertEqual(polling.ask("f"), [self.frequency])
        self.assertEqual(rigctl(self.server.port, "f")[1], [self.frequency])

    def test_a_client_that_stops_reading_is_dropped_and_others_go_on(self):
        stalled = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(stalled.close)
        stalled.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        stalled.connect(("127.0.0.1", self.server.port))
        stalled.setblocking(False)
        polling = self.client()
        answers = []
        stop = threading.Event()

        def poll():
            while not stop.is_set():
                answers.append(polling.ask("f")[0])
                time.sleep(0.05)

        poller = threading.Thread(target=poll)
        poller.start()
        try:
            # Questions answered from what the server knows, each answer far longer than the
            # question, and never read: the answers back up on the server's side.
            request = b"\\dump_state\n" * 64
            sent = 0
            dropped = False
            deadline = time.monotonic() + 30
            while not dropped and time.monotonic() < deadline:
                try:
                    sent += stalled.send(request)
                except BlockingIOError:
                    time.sleep(0.01)
                except (BrokenPipeError, ConnectionResetError):
                    dropped = True
                if sent > 4_000_000:
                    break
        finally:
            stop.set()
            poller.join()
        # Read what did arrive: the stream must end, rather than hold every answer asked for.
        stalled.setblocking(True)
        stalled.settimeout(10)
        ended = dropped
        try:
            while not ended:
                if not stalled.recv(1 << 20):
                    ended = True
        except ConnectionResetError:
            ended = True
        except socket.timeout:
            pass
        self.assertTrue(ended, "the client that did not read was kept")
        self.assertTrue(answers, "the other client got no answer meanwhile")
        self.assertEqual(set(answers), {self.frequency})
        self.assertEqual(rigctl(self.server.port, "f")[1], [self.frequency])


if __name__ == "__main__":
    unittest.main()
