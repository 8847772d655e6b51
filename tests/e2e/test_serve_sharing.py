"""End-to-end: many programs share one served radio.  Clients polling and setting at once each
get answers the radio held at that moment, with never two frames outstanding on the bus (read
from civsim's trace); a satellite tracker's Doppler updates reach two radios in full; and a dial
turned by hand is what the next read answers, without a query when the radio broadcasts it."""

import threading
import time
import unittest

from serve_harness import (FrequencyTimeline, Serve, TracedCivsim, frequency_of,
                           one_frame_outstanding, radio_arguments)

# Trace moments and the test's own clock agree to well under this (see clock_offset).
TOLERANCE_S = 0.003


def controller_sets(frames):
    """The frequencies of the set-frequency frames (05) the controller sent, in order."""
    return [frequency_of(frame) for frame in frames
            if frame.from_controller and frame.command == 0x05]


def controller_queries(frames, command):
    return [frame for frame in frames if frame.from_controller and frame.command == command]


def every(period_s, until, action):
    """Runs action() at each tick of period_s until the monotonic moment until, or until it
    gives False."""
    tick = time.monotonic()
    while tick < until:
        if action() is False:
            return
        tick += period_s
        pause = tick - time.monotonic()
        if pause > 0:
            time.sleep(pause)


class ServedCivsim(unittest.TestCase):
    def start(self, model="IC-275", civsim_arguments=()):
        civsim = TracedCivsim(["--radio", model, *civsim_arguments])
        self.addCleanup(civsim.close)
        server = Serve(radio_arguments(civsim, model))
        self.addCleanup(server.close)
        return civsim, server

    def client(self, server):
        client = server.connect()
        self.addCleanup(client.close)
        return client


class ManyClientsAtOnce(ServedCivsim):
    SECONDS = 20
    POLLERS = 8

    def test_eight_pollers_and_a_setter_at_ten_hertz(self):
        civsim, server = self.start()
        initial = int(civsim.state(0x10)[0]["frequency"])
        clients = [self.client(server) for _ in range(self.POLLERS + 1)]
        polls = [[] for _ in range(self.POLLERS)]
        sets = []
        failures = []
        until = time.monotonic() + self.SECONDS

        def poller(client, answers):
            def poll():
                sent = time.monotonic()
                answer = client.ask("f")[0]
                answers.append((sent, time.monotonic(), answer))
            return poll

        values = iter(range(144_000_000, 146_000_000, 1_000))

        def set_next():
            value = next(values)
            answer = clients[-1].ask("F %d" % value)
            sets.append((value, answer))

        def run(action):
            try:
                every(0.1, until, action)
            except Exception as failure:  # reported below, with what the others saw
                failures.append(repr(failure))

        threads = [threading.Thread(target=run, args=(poller(clients[k], polls[k]),))
                   for k in range(self.POLLERS)]
        threads.append(threading.Thread(target=run, args=(set_next,)))
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(failures, [])

        civsim.settle(0x10)
        frames = civsim.frames()
        self.assertEqual(one_frame_outstanding(frames, 0x10), [])
        # Every set was acknowledged and reached the radio, in order, none merged.
        self.assertEqual([answer for _, answer in sets], [["RPRT 0"]] * len(sets))
        self.assertEqual(controller_sets(frames), [value for value, _ in sets])
        self.assertEqual(civsim.state(0x10)[0]["frequency"], str(sets[-1][0]))
        # Every answer is a value the radio held between the question and the answer.
        timeline = FrequencyTimeline(frames, 0x10, initial)
        offset = civsim.clock_offset()
        wrong = []
        for answers in polls:
            self.assertGreater(len(answers), self.SECONDS * 5)
            for sent, answered, answer in answers:
                held = timeline.held_between(sent - offset - TOLERANCE_S,
                                             answered - offset + TOLERANCE_S)
                if int(answer) not in held:
                    wrong.append((sent - offset, answer, sorted(held)))
        self.assertEqual(wrong, [])

    def test_equal_questions_at_once_share_a_query(self):
        civsim, server = self.start()
        clients = [self.client(server) for _ in range(self.POLLERS)]
        self.assertTrue(clients[0].ask("f")[0].isdigit())
        civsim.command("freq 10 145.2")  # by hand, unseen: transceive is off
        mark = civsim.mark()
        for client in clients:
            client.send("f\n")
        answers = [client.line() for client in clients]
        civsim.settle(0x10)
        self.assertEqual(answers, ["145200000"] * self.POLLERS, civsim.frames())
        queries = controller_queries(civsim.frames(mark), 0x03)
        # The questions share queries: a question that came while one was on the line waits for
        # the next, so two queries answer them all unless this test's own sends are spread over
        # more than a query's time by a loaded machine.  Fewer queries than questions either way.
        self.assertLess(len(queries), self.POLLERS, queries)


    def test_a_question_asked_during_a_query_waits_for_a_query_of_its_own(self):
        # A's query is on the line and the radio has read it; then the dial is turned (unseen,
        # transceive off) and B asks.  B's answer must be what the radio holds after B asked,
        # not the reply to A's query, which the radio made before.
        civsim, server = self.start()
        first, second = self.client(server), self.client(server)
        for round_number in range(5):
            with self.subTest(round=round_number):
                mark = civsim.mark()
                first.send("f\n")
                query = civsim.wait_for_frame(
                    lambda frame: frame.from_controller and frame.command == 0x03, start=mark)
                self.assertIsNotNone(query, "no query for A")
                held = civsim.command("tune 10 +0.005").split()[3]  # "frequency=..."
                second.send("f\n")
                first.line()
                self.assertEqual("frequency=" + second.line(), held)


class TransceiveOff(ServedCivsim):
    def test_every_read_asks_the_radio(self):
        civsim, server = self.start()
        client = self.client(server)
        mark = civsim.mark()
        first = client.ask("f")[0]
        self.assertEqual(client.ask("f"), [first])
        civsim.command("tune 10 +0.01")  # no broadcast: only a query can see it
        self.assertEqual(client.ask("f"), [str(int(first) + 10_000)])
        civsim.settle(0x10)
        frames = civsim.frames(mark)
        self.assertEqual(len(controller_queries(frames, 0x03)), 3, frames)
        self.assertEqual(one_frame_outstanding(frames, 0x10), [])


class HandTuning(ServedCivsim):
    """The radio's transceive switch on: what it broadcasts is what the next read answers."""

    def assert_answered_without_query(self, civsim, client, hand_command, read, expected,
                                      query_command):
        mark = civsim.mark()
        civsim.command(hand_command)
        broadcast = civsim.wait_for_frame(lambda frame: frame.is_broadcast, start=mark)
        self.assertIsNotNone(broadcast, "civsim broadcast nothing after " + hand_command)
        self.assertEqual(client.ask(read, len(expected)), expected)
        civsim.settle(0x10)  # a query, had there been one, is in the trace now
        frames = civsim.frames(mark)
        self.assertEqual(controller_queries(frames, query_command), [], frames)

    def test_a_dial_turned_by_hand_is_the_next_answer_without_a_query(self):
        civsim, server = self.start(civsim_arguments=["--transceive"])
        client = self.client(server)
        first = int(client.ask("f")[0])
        for step, command, expected in (
                (1, "tune 10 +0.01", first + 10_000),
                (2, "tune 10 -0.0025", first + 7_500),
                (3, "freq 10 145.6", 145_600_000)):
            with self.subTest(step=step, command=command):
                self.assert_answered_without_query(civsim, client, command, "f",
                                                   [str(expected)], 0x03)

    def test_a_mode_changed_by_hand_is_the_next_answer_without_a_query(self):
        civsim, server = self.start(civsim_arguments=["--transceive"])
        client = self.client(server)
        self.assertEqual(client.ask("M FM 0"), ["RPRT 0"])
        mark = civsim.mark()
        civsim.command("mode 10 USB")
        self.assertIsNotNone(civsim.wait_for_frame(lambda frame: frame.is_broadcast, mark))
        self.assertEqual(client.ask("m", 2)[0], "USB")
        civsim.settle(0x10)
        self.assertEqual(controller_queries(civsim.frames(mark), 0x04), [])

    def test_transceive_switched_on_while_serving(self):
        civsim, server = self.start()
        client = self.client(server)
        first = int(client.ask("f")[0])
        civsim.command("transceive 10 on")
        self.assert_answered_without_query(civsim, client, "tune 10 +0.02", "f",
                                           [str(first + 20_000)], 0x03)

    def test_another_clients_view_follows_the_dial_too(self):
        civsim, server = self.start(civsim_arguments=["--transceive"])
        watchers = [self.client(server) for _ in range(3)]
        for watcher in watchers:
            self.assertTrue(watcher.ask("f")[0].isdigit())
        mark = civsim.mark()
        civsim.command("freq 10 144.39")
        self.assertIsNotNone(civsim.wait_for_frame(lambda frame: frame.is_broadcast, mark))
        for watcher in watchers:
            self.assertEqual(watcher.ask("f"), ["144390000"])


class DopplerTracking(unittest.TestCase):
    """A satellite tracker's cycle, as gpredict runs it against two served radios (downlink and
    uplink): read the frequency (to see a hand on the dial), set the corrected one with
    "F %10.0f", read it back; every 100 ms."""

    CYCLES = 30

    def start(self, model):
        civsim = TracedCivsim(["--radio", model])
        self.addCleanup(civsim.close)
        server = Serve(radio_arguments(civsim, model))
        self.addCleanup(server.close)
        client = server.connect()
        self.addCleanup(client.close)
        return civsim, client

    def test_uplink_and_downlink_follow_every_update(self):
        downlink_civsim, downlink = self.start("IC-475")  # 70 cm, at 14h
        uplink_civsim, uplink = self.start("IC-275")  # 2 m, at 10h
        downlink_values = [435_791_000 + 600 * k for k in range(self.CYCLES)]
        uplink_values = [145_903_000 - 200 * k for k in range(self.CYCLES)]
        answers = []
        cycle = iter(range(self.CYCLES))

        def one_cycle():
            k = next(cycle, None)
            if k is None:
                return False
            for client, value in ((downlink, downlink_values[k]), (uplink, uplink_values[k])):
                answers.append(("read", client.ask("f")[0].isdigit()))
                answers.append(("set", client.ask("F %10.0f" % value)[0]))
                answers.append(("read back", client.ask("f")[0] == str(value)))

        every(0.1, time.monotonic() + self.CYCLES * 0.1 + 5, one_cycle)
        self.assertEqual(len(answers), self.CYCLES * 6)
        self.assertEqual(set(answers), {("read", True), ("set", "RPRT 0"), ("read back", True)})
        for civsim, address, values in ((downlink_civsim, 0x14, downlink_values),
                                        (uplink_civsim, 0x10, uplink_values)):
            with self.subTest(address=address):
                civsim.settle(address)
                frames = civsim.frames()
                self.assertEqual(controller_sets(frames), values)
                self.assertEqual(one_frame_outstanding(frames, address), [])
                self.assertEqual(civsim.state(address)[0]["frequency"], str(values[-1]))


if __name__ == "__main__":
    unittest.main()
