#!/usr/bin/env python3
"""`tarnwell serve` in real time, in front of civsim's IC-275 at 9600 baud, and Hamlib's rigctld
(-m 3004, its cache off) on the same civsim right after it.

Figures (medians over at least 50 requests each in a full run):
- serve_get_freq_floor_ratio: the time of one `f` through serve (question sent to answer read,
  on loopback) / the line floor of that read.  The floor is the query frame (6 bytes) and the
  reply (11 bytes) at 10 bits a byte at 9600 baud, plus the simulated radio's turnaround
  (5 ms for civsim's IC-275); the bus echo of the query comes back while the query goes out,
  so it adds no line time:
      floor = (6 + 11) * 10 / 9600 s + 0.005 s = 22.71 ms.
- serve_get_freq_vs_rigctld: the same median / rigctld's median with -C cache_timeout=0.
- With the radio's transceive on, four clients polling `f` while the dial is turned by hand 20
  times at random moments:
  - serve_stale_answers: answers older than the radio's last broadcast, that is answers to a
    question sent after a broadcast had ended on the line that give neither that broadcast's
    frequency nor a later one (civsim's trace gives the broadcasts' times; its clock is mapped
    onto this one from the moments its trace lines arrive);
  - serve_state_answer_ms: the median time of an `f` answered from the served state (no query
    on the line at any moment between question and answer).
  For comparison the same is printed (not as a figure) for rigctld with its default cache.
- serve_sets_line_ratio: acknowledged `F` per second from four clients setting different
  frequencies back to back / the line's limit, 1 / (set frame 11 bytes + its FB 6 bytes at 10
  bits a byte at 9600 baud + the turnaround) = 1 / 22.71 ms = 44.0 a second.  Every set must
  reach the radio (the trace holds one 05 frame per acknowledged set).

The figures are printed even when a target is missed; the exit status is 0 unless something
could not run.

Usage: serve_bench.py BUILD_DIR [--short]

--short (the run `make test` makes) makes a few requests of each kind, to show that every part
still runs; its figures mean nothing then.
"""

import os
import random
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

BAUD = 9600
TURNAROUND_S = 0.005  # civsim's IC-275 (kPrompt in its radio traits)
ADDRESS = 0x10
SHORT = "--short" in sys.argv
READS = 10 if SHORT else 200
SETS_EACH = 5 if SHORT else 60
HAND_TUNES = 3 if SHORT else 20
POLLERS = 4


def line_s(byte_count):
    return byte_count * 10 / BAUD


GET_FREQ_FLOOR_S = line_s(6 + 11) + TURNAROUND_S
SET_FREQ_FLOOR_S = line_s(11 + 6) + TURNAROUND_S


def fail(why):
    sys.exit("serve_bench: " + why)


# What went wrong while the figures were measured (wrong answers, sets lost): said at the end,
# next to the figures, which are printed all the same.
problems = []


def median_read_s(client, count, expected=None):
    """The median time of `f` on one connection, after one read that is not counted."""
    client.ask("f")
    times = []
    for _ in range(count):
        start = time.monotonic()
        answer = client.ask("f")[0]
        times.append(time.monotonic() - start)
        if not answer.isdigit():
            fail("a read answered %r" % answer)
        if expected is not None and answer != expected:
            problems.append("a read answered %s, the radio held %s" % (answer, expected))
    return statistics.median(times)


def sets_per_second(server, civsim):
    """Four clients set different frequencies back to back; acknowledged sets a second, checked
    against the set frames on the line."""
    from serve_harness import frequency_of
    clients = [server.connect() for _ in range(POLLERS)]
    mark = civsim.mark()
    acknowledged = []
    failures = []

    def setter(k, client):
        for n in range(SETS_EACH):
            value = 144_100_000 + 1_000 * (k * SETS_EACH + n)
            answer = client.ask("F %d" % value)[0]
            if answer != "RPRT 0":
                failures.append(answer)
            acknowledged.append(value)

    threads = [threading.Thread(target=setter, args=(k, client)) for k, client in
               enumerate(clients)]
    start = time.monotonic()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    elapsed = time.monotonic() - start
    for client in clients:
        client.close()
    if failures:
        problems.append("%d sets were refused: %r" % (len(failures), failures[:5]))
    civsim.settle(ADDRESS)
    on_line = [frequency_of(frame) for frame in civsim.frames(mark)
               if frame.from_controller and frame.command == 0x05]
    if sorted(on_line) != sorted(acknowledged):
        problems.append("%d sets acknowledged but %d set frames on the line"
                        % (len(acknowledged), len(on_line)))
    return len(acknowledged) / elapsed


def stale_and_state_times(server, civsim):
    """Four clients poll `f` while the dial is turned by hand at random moments: (stale answers,
    median ms of the answers given from state, answers in all, answers from state)."""
    clients = [server.connect() for _ in range(POLLERS)]
    for client in clients:
        client.ask("f")
    mark = civsim.mark()
    polls = []
    stop = threading.Event()
    lock = threading.Lock()

    def poll(client):
        while not stop.is_set():
            sent = time.monotonic()
            answer = client.ask("f")[0]
            answered = time.monotonic()
            with lock:
                polls.append((sent, answered, int(answer)))
            time.sleep(0.005)

    threads = [threading.Thread(target=poll, args=(client,)) for client in clients]
    for thread in threads:
        thread.start()
    chance = random.Random(26)
    try:
        for _ in range(HAND_TUNES):
            time.sleep(chance.uniform(0.05, 0.4))
            # Steps of up to 50 kHz either way keep the dial inside the 2 m band.
            civsim.command("tune %02X %s0.%03d" % (ADDRESS, chance.choice("+-"),
                                                  chance.randint(1, 50)))
        time.sleep(0.3)
    finally:
        stop.set()
        for thread in threads:
            thread.join()
        for client in clients:
            client.close()
    civsim.settle(ADDRESS)
    return judge_polls(civsim, mark, polls)


def judge_polls(civsim, mark, polls):
    from serve_harness import frequency_of
    frames = civsim.frames(mark)
    offset = civsim.clock_offset()
    last_answer = max(answered for _, answered, _ in polls)
    # (The broadcast that settles the trace comes after the last answer.)
    broadcasts = [(frame.start + offset, frame.end + offset, frequency_of(frame))
                  for frame in frames
                  if frame.is_broadcast and frame.command == 0x00 and not frame.collided
                  and frame.start + offset <= last_answer]
    if len(broadcasts) != HAND_TUNES:
        # A broadcast that met a controller's frame on the line is lost to every listener.
        problems.append("%d hand tunes but %d whole broadcasts on the line"
                        % (HAND_TUNES, len(broadcasts)))
    # Each query on the line, from its first byte to the end of the radio's reply.
    queries = []
    for index, frame in enumerate(frames):
        if frame.from_controller and frame.command == 0x03:
            reply = next((later for later in frames[index + 1:] if not later.from_controller
                          and not later.is_broadcast), frame)
            queries.append((frame.start + offset, reply.end + offset))
    # The clocks agree to well under this; a broadcast that ended less than this before a
    # question may or may not have been read by the server yet.
    tolerance = 0.002
    stale = 0
    from_state = []
    for sent, answered, value in polls:
        ended_before = [b for b in broadcasts if b[1] + tolerance <= sent]
        allowed = {b[2] for b in broadcasts if b[0] <= answered and
                   (not ended_before or b[0] >= ended_before[-1][0])}
        if ended_before and value not in allowed:
            stale += 1
        if not any(start <= answered and end >= sent for start, end in queries):
            from_state.append(answered - sent)
    median_ms = statistics.median(from_state) * 1000 if from_state else float("nan")
    return stale, median_ms, len(polls), len(from_state)


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--short"]
    build = arguments[0] if arguments else "build"
    os.environ["CIVSIM_BIN"] = os.path.join(build, "civsim")
    tarnwell = os.path.join(build, "tarnwell")
    from serve_harness import Rigctld, Serve, TracedCivsim, radio_arguments

    radio = ["--radio", "IC-275", "--baud", str(BAUD)]
    figures = {}

    # Transceive off: reads through serve, sets from four clients, then rigctld's reads.
    civsim = TracedCivsim(radio)
    try:
        expected = civsim.state(ADDRESS)[0]["frequency"]
        server = Serve(radio_arguments(civsim), binary=tarnwell)
        try:
            client = server.connect()
            serve_s = median_read_s(client, READS, expected)
            client.close()
            rate = sets_per_second(server, civsim)
        finally:
            server.close()
        print("serve f      median=%.2f ms floor=%.2f ms (%d reads)"
              % (serve_s * 1000, GET_FREQ_FLOOR_S * 1000, READS))
        print("serve F      %.1f acknowledged a second, line limit %.1f (%d sets)"
              % (rate, 1 / SET_FREQ_FLOOR_S, POLLERS * SETS_EACH))
        figures["serve_get_freq_floor_ratio"] = serve_s / GET_FREQ_FLOOR_S
        figures["serve_sets_line_ratio"] = rate * SET_FREQ_FLOOR_S

        expected = civsim.state(ADDRESS)[0]["frequency"]
        hamlib = Rigctld(civsim, 3004)
        try:
            client = hamlib.connect()
            rigctld_s = median_read_s(client, READS, expected)
            client.close()
        finally:
            hamlib.close()
        print("rigctld f    median=%.2f ms (-C cache_timeout=0, %d reads)"
              % (rigctld_s * 1000, READS))
        figures["serve_get_freq_vs_rigctld"] = serve_s / rigctld_s
    finally:
        civsim.close()

    # Transceive on: four clients polling while the dial is turned by hand.
    civsim = TracedCivsim([*radio, "--transceive"])
    try:
        server = Serve(radio_arguments(civsim), binary=tarnwell)
        try:
            stale, state_ms, answers, from_state = stale_and_state_times(server, civsim)
        finally:
            server.close()
        print("serve f      %d answers, %d from state, %d stale, %d hand tunes"
              % (answers, from_state, stale, HAND_TUNES))
        figures["serve_stale_answers"] = stale
        figures["serve_state_answer_ms"] = state_ms
        # For comparison, not a figure: rigctld with its default cache (500 ms) on the same bus.
        hamlib = Rigctld(civsim, 3004, cache_timeout_ms=500)
        try:
            stale, state_ms, answers, _ = stale_and_state_times(hamlib, civsim)
        finally:
            hamlib.close()
        print("rigctld f    %d answers, %d stale, median %.2f ms without a query"
              " (its default cache, 500 ms)" % (answers, stale, state_ms))
    finally:
        civsim.close()

    for name in ("serve_get_freq_floor_ratio", "serve_get_freq_vs_rigctld",
                 "serve_stale_answers", "serve_state_answer_ms", "serve_sets_line_ratio"):
        value = figures[name]
        print("%s=%s" % (name, value if isinstance(value, int) else "%.4f" % value))
    for problem in problems:
        print("serve_bench: " + problem, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
