#!/usr/bin/env python3
"""The command-line transfers of 99 channels in real time, through civsim's pseudo-terminal at
9600 baud, IC-275 with every channel filled (civsim --fill).

Figures, each against a floor or a peer measured in the same run:
- cli_read99_floor_ratio: wall time of `tarnwell read` / the floor.
- cli_write99_floor_ratio: `tarnwell write` of 99 channels that all differ (backup read, writes
  with their shift, and verify) / its floor.
- cli_read99_vs_hamlib: the same read / Hamlib's rigctl (-m 3004, cache off: V MEM, then E n, f,
  m per channel) on the same bus; both results are checked against what the radio holds.
- cli_read99_tcp_vs_local: the read through ser2net's raw TCP port on loopback / the read on the
  pseudo-terminal directly.

The floor is every frame and every answer that must cross the line at 10 bits a byte, plus the
radio's turnaround before each answer (5 ms for the simulated IC-275).  Each timing is the best of
a few runs, for the program and for Hamlib alike, so that a moment of load on the machine does not
decide a figure.

Usage: cli_transfer_bench.py BUILD_DIR [--short]

--short (the run `make test` makes) times each transfer once, to show that every one of them
still works; its figures mean nothing then.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

BAUD = 9600
TURNAROUND_S = 0.005
CHANNELS = 99
RUNS = 3


def line_s(byte_count):
    return byte_count * 10 / BAUD


# Frame lengths on the line: FE FE to from, the command, the data, FD.
def frame(data_bytes):
    return 6 + data_bytes


ACK = frame(0)
FREQUENCY_REPLY = frame(5)
MODE_REPLY = frame(2)  # the IC-275's mode byte and filter byte


def set_mode_data(mode):
    return 2 if mode in ("FM", "FMn") else 1  # FM and narrow FM as 05 01 / 05 02


def read_channel_cost():
    """Select, frequency query, mode query, and their answers: (bytes, answers)."""
    return frame(1) + ACK + frame(0) + FREQUENCY_REPLY + frame(0) + MODE_REPLY, 3


def session_cost(working_mode):
    """The radio's frequency and mode read at the start; at the end VFO mode, and the mode and
    frequency set back."""
    start = frame(0) + FREQUENCY_REPLY + frame(0) + MODE_REPLY
    end = frame(0) + ACK + frame(set_mode_data(working_mode)) + ACK + frame(5) + ACK
    return start + end, 5


def floor_s(byte_count, answers):
    return line_s(byte_count) + answers * TURNAROUND_S


def read_floor(working_mode):
    channel_bytes, channel_answers = read_channel_cost()
    bytes_, answers = session_cost(working_mode)
    return floor_s(bytes_ + CHANNELS * channel_bytes, answers + CHANNELS * channel_answers)


def write_floor(working_mode, modes):
    channel_bytes, channel_answers = read_channel_cost()
    bytes_, answers = session_cost(working_mode)
    # The backup read and the verify read every channel.
    bytes_ += 2 * CHANNELS * channel_bytes
    answers += 2 * CHANNELS * channel_answers
    # Select, mode, frequency, the shift (simplex: the IC-275 takes one and cannot report it,
    # so every channel gets it), memory write, each with its OK.
    for mode in modes:
        bytes_ += frame(1) + frame(set_mode_data(mode)) + frame(5) + frame(1) + frame(0) + 5 * ACK
        answers += 5
    return floor_s(bytes_, answers)


def mode_text(fields):
    return "FMn" if fields["mode"] == "FM" and fields.get("filter") == "02" else fields["mode"]


def radio_channels(civsim):
    """What the radio holds: {number: (hz, mode text)}, and its working mode."""
    radio, channels = civsim.state(0x10)
    held = {n: (int(f["frequency"]), mode_text(f)) for n, f in channels.items()}
    return held, mode_text(radio)


def csv_channels(path):
    """{number: (hz, mode)} from a CHIRP CSV file the program wrote."""
    channels = {}
    with open(path) as file:
        rows = file.read().splitlines()
    header = rows[0].split(",")
    for row in rows[1:]:
        fields = dict(zip(header, row.split(",")))
        mhz = fields["Frequency"]
        whole, _, fraction = mhz.partition(".")
        hz = int(whole) * 1_000_000 + int((fraction + "000000")[:6])
        mode = {"NFM": "FMn"}.get(fields["Mode"], fields["Mode"])
        channels[int(fields["Location"])] = (hz, mode)
    return channels


def timed(arguments, environment=None, stdin=None):
    start = time.monotonic()
    result = subprocess.run(arguments, capture_output=True, env=environment, input=stdin,
                            timeout=300)
    return time.monotonic() - start, result


def best_of(runs, action):
    if "--short" in sys.argv:
        runs = 1
    best = None
    for _ in range(runs):
        seconds, outcome = action()
        if best is None or seconds < best[0]:
            best = (seconds, outcome)
    return best


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--short"]
    build = arguments[0] if arguments else "build"
    os.environ["CIVSIM_BIN"] = os.path.join(build, "civsim")
    tarnwell = os.path.join(build, "tarnwell")
    from civsim_harness import Civsim
    from ser2net_harness import Ser2net

    work = tempfile.mkdtemp(prefix="tarnwell-bench-")
    environment = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
    civsim = Civsim(["--baud", str(BAUD), "--radio", "IC-275", "--fill", "IC-275"])
    try:
        held, working_mode = radio_channels(civsim)
        radio = ["-m", "IC-275", "-s", str(BAUD), "-q"]
        out = os.path.join(work, "read.csv")

        def read_on(device):
            def action():
                if os.path.exists(out):
                    os.remove(out)
                seconds, result = timed([tarnwell, "read", *radio, "-r", device, "-o", out],
                                        environment)
                if result.returncode != 0 or csv_channels(out) != held:
                    sys.exit("cli_transfer_bench: the read on %s was wrong: %s"
                             % (device, result.stderr.decode()))
                return seconds, result
            return action

        local_s, _ = best_of(RUNS, read_on(civsim.path))
        floor = read_floor(working_mode)
        print("cli read99   local wall=%.3f s floor=%.3f s" % (local_s, floor))

        # Hamlib's rigctl on the same bus, checked against the radio (FM narrow is FM to it).
        script = "V MEM\n" + "".join("E %d\nf\nm\n" % n for n in range(1, CHANNELS + 1))

        def hamlib():
            seconds, result = timed(["rigctl", "-m", "3004", "-r", civsim.path, "-s", str(BAUD),
                                     "-C", "cache_timeout=0", "-"], stdin=script.encode())
            text = result.stdout.decode()
            got = {int(n): (int(f), m) for n, f, m in
                   re.findall(r"E (\d+) *\nf (\d+)\n\nm (\w+)\n", text)}
            wanted = {n: (hz, "FM" if mode == "FMn" else mode) for n, (hz, mode) in held.items()}
            if result.returncode != 0 or got != wanted:
                sys.exit("cli_transfer_bench: Hamlib's read was wrong or failed: %s"
                         % result.stderr.decode()[-500:])
            return seconds, result

        hamlib_s, _ = best_of(RUNS, hamlib)
        print("cli read99   rigctl wall=%.3f s" % hamlib_s)

        # Writes of 99 channels that all differ: 1 kHz up, then back down, each verified.
        def write_shifted(shift):
            def action():
                current, _ = radio_channels(civsim)
                wanted = {n: (hz + shift, mode) for n, (hz, mode) in current.items()}
                path = os.path.join(work, "write.csv")
                with open(path, "w") as file:
                    file.write("Location,Name,Frequency,Duplex,Offset,Mode\n")
                    for n, (hz, mode) in sorted(wanted.items()):
                        file.write("%d,,%d.%06d,,0,%s\n" % (n, hz // 1_000_000, hz % 1_000_000,
                                                           "NFM" if mode == "FMn" else mode))
                seconds, result = timed([tarnwell, "write", *radio, "-r", civsim.path, path],
                                        environment)
                after, _ = radio_channels(civsim)
                if result.returncode != 0 or after != wanted:
                    sys.exit("cli_transfer_bench: the write failed: %s" % result.stderr.decode())
                return seconds, result
            return action

        write_runs = [write_shifted(1000)(), write_shifted(-1000)()]
        write_s = min(seconds for seconds, _ in write_runs)
        write_floor_s = write_floor(working_mode, [mode for _, mode in held.values()])
        print("cli write99  local wall=%.3f s floor=%.3f s" % (write_s, write_floor_s))

        # The same read through ser2net's raw TCP port on loopback, set up as the README shows:
        # bytes forwarded as they come (chardelay off), since every answer is waited for.
        server = Ser2net(civsim.path, "tcp", "%dn81" % BAUD, options=["chardelay: false"])
        try:
            tcp_s, _ = best_of(RUNS, read_on(server.address))
        finally:
            server.stop()
        print("cli read99   tcp wall=%.3f s" % tcp_s)

        print("cli_read99_floor_ratio=%.4f" % (local_s / floor))
        print("cli_write99_floor_ratio=%.4f" % (write_s / write_floor_s))
        print("cli_read99_vs_hamlib=%.4f" % (local_s / hamlib_s))
        print("cli_read99_tcp_vs_local=%.4f" % (tcp_s / local_s))
    finally:
        civsim.stop()
        subprocess.run(["rm", "-rf", work])
    return 0


if __name__ == "__main__":
    sys.exit(main())
