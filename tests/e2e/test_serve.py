"""End-to-end: `tarnwell serve` in front of civsim, worked by Hamlib's own network client
(`rigctl -m 2`, the code WSJT-X, fldigi and the loggers run), by Hamlib's Python binding, and by
raw protocol lines; every value is checked in what the simulated radio then holds."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import textwrap
import time
import unittest

from harness import tarnwell_binary
from serve_harness import ListeningProcess, Serve, TracedCivsim, radio_arguments, rigctl
from ser2net_harness import Ser2net, free_port

# What Hamlib's rigctl prints as the last line of a command the server refused.
NOT_AVAILABLE = "Feature not available"
INVALID = "Invalid parameter"


def hamlib_mode_bits(dump):
    """The OR of the modes of the receive ranges in a state dump (its lines after the header
    until the first all-zero line)."""
    bits = 0
    for line in dump[3:]:
        fields = line.split()
        if fields == ["0"] * 7:
            break
        bits |= int(fields[2], 16)
    return bits


class ServedRadio(unittest.TestCase):
    """civsim with one radio, served on a free port; the subclasses name the radio."""

    model = "IC-275"
    address = 0x10
    serve_arguments = ()

    def setUp(self):
        self.civsim = TracedCivsim(["--radio", self.model])
        self.addCleanup(self.civsim.close)
        self.server = Serve([*radio_arguments(self.civsim, self.model), *self.serve_arguments])
        self.addCleanup(self.server.close)

    def radio(self):
        return self.civsim.state(self.address)[0]

    def rigctl(self, *commands):
        """rigctl -m 2 on the served radio: its output lines (it ends with 0 once it opened,
        whatever the commands answered)."""
        status, lines, errors = rigctl(self.server.port, *commands)
        self.assertEqual(status, 0, errors[-2000:])
        return lines

    def client(self):
        client = self.server.connect()
        self.addCleanup(client.close)
        return client


class RigctlOnIc275(ServedRadio):
    def test_frequency_set_and_read_back(self):
        self.assertEqual(self.rigctl("F", "145550000", "f"), ["145550000"])
        self.assertEqual(self.radio()["frequency"], "145550000")
        self.civsim.command("freq 10 144.3")
        self.assertEqual(self.rigctl("f"), ["144300000"])

    def test_modes_by_hamlib_name_with_their_passband(self):
        for mode in ("USB", "LSB", "CW", "FM"):
            with self.subTest(mode=mode):
                lines = self.rigctl("M", mode, "0", "m")
                self.assertEqual(lines[0], mode)
                self.assertGreater(int(lines[1]), 0, "a passband in Hz")
                self.assertEqual(self.radio()["mode"], mode)

    def test_a_mode_set_by_hand_is_read(self):
        self.civsim.command("mode 10 CW")
        self.assertEqual(self.rigctl("m")[0], "CW")

    def test_vfo_a_b_and_memory(self):
        self.assertEqual(self.rigctl("V", "VFOB", "v"), ["VFOB"])
        radio = self.radio()
        self.assertEqual((radio["vfo"], radio["memory"]), ("B", "off"))
        self.assertEqual(self.rigctl("V", "VFOA", "v"), ["VFOA"])
        self.assertEqual(self.radio()["vfo"], "A")
        self.assertEqual(self.rigctl("V", "MEM", "v"), ["MEM"])
        self.assertEqual(self.radio()["memory"], "on")

    def test_memory_channel_selected_and_read(self):
        self.assertEqual(self.rigctl("E", "3", "e"), ["3"])
        radio = self.radio()
        self.assertEqual((radio["memory"], radio["channel"]), ("on", "3"))
        self.assertEqual(self.rigctl("f"), ["145650000"])  # what civsim's channel 3 holds

    def test_no_ptt_on_a_radio_without_a_ptt_command(self):
        # Without a way to key it, the server cannot know the transmitter either.
        self.assertEqual(self.rigctl("t")[-1], NOT_AVAILABLE)
        self.assertEqual(self.rigctl("T", "1")[-1], NOT_AVAILABLE)
        frames = self.civsim.frames()
        self.assertFalse([f for f in frames if f.from_controller and f.command == 0x1C], frames)

    def test_no_split_on_a_radio_without_split(self):
        self.assertEqual(self.rigctl("s")[-1], NOT_AVAILABLE)
        self.assertEqual(self.rigctl("S", "1", "VFOB")[-1], NOT_AVAILABLE)
        self.assertEqual(self.radio()["split"], "off")

    def test_power_status_and_lock_mode(self):
        self.assertEqual(self.rigctl("get_powerstat"), ["1"])
        self.assertEqual(self.rigctl("get_lock_mode"), ["0"])


class RigctlOnIc706(ServedRadio):
    model = "IC-706"
    address = 0x48

    def test_split_on_and_off(self):
        self.assertEqual(self.rigctl("S", "1", "VFOB", "s"), ["1", "VFOB"])
        self.assertEqual(self.radio()["split"], "on")
        self.assertEqual(self.rigctl("S", "0", "VFOA", "s"), ["0", "VFOA"])
        self.assertEqual(self.radio()["split"], "off")

    def test_frequency_on_hf(self):
        self.assertEqual(self.rigctl("F", "7074000", "f"), ["7074000"])
        self.assertEqual(self.radio()["frequency"], "7074000")


class EveryModel(unittest.TestCase):
    """Hamlib's client opens every model of the table as served (the state dump built from the
    radio table, receivers without transmit ranges included) and reads what the radio shows."""

    # Model, CI-V address, the rate its interface takes.
    MODELS = [("IC-R71A", 0x1A, 1200), ("IC-271", 0x20, 9600), ("IC-275", 0x10, 9600),
              ("IC-375", 0x12, 9600), ("IC-471", 0x22, 9600), ("IC-475", 0x14, 9600),
              ("IC-575", 0x16, 9600), ("IC-735", 0x04, 9600), ("IC-751", 0x1C, 9600),
              ("IC-761", 0x1E, 9600), ("IC-765", 0x2C, 9600), ("IC-970", 0x2E, 9600),
              ("IC-1271", 0x24, 9600), ("IC-R7000", 0x08, 1200), ("IC-R9000", 0x2A, 1200),
              ("IC-706", 0x48, 9600)]

    def test_rigctl_opens_each_model_and_reads_frequency_and_mode(self):
        arguments = []
        for _, address, baud in self.MODELS:
            arguments += ["--radio-baud", "%02X:%d" % (address, baud)]
        civsim = TracedCivsim(arguments)
        self.addCleanup(civsim.close)
        for model, address, baud in self.MODELS:
            with self.subTest(model=model):
                server = Serve(["-m", model, "-r", civsim.path, "-s", str(baud)])
                self.addCleanup(server.close)
                status, lines, errors = rigctl(server.port, "f", "m")
                radio = civsim.state(address)[0]
                self.assertEqual(status, 0, errors[-1500:])
                self.assertEqual(lines[:2], [radio["frequency"], radio["mode"]])
                self.assertEqual(server.stop(), 143)


class PttChoices(unittest.TestCase):
    """How T 1 is answered for each --ptt on civsim's IC-275: the radio has no transmit command,
    and a pseudo-terminal has no modem lines, so nothing can key it; a modem line the server
    holds is known to be off, the radio's own transmitter is not known at all."""

    CASES = [
        # --ptt, answer to t, whether the start says that T 1 cannot key this radio
        ("none", "RPRT -11", False),
        ("civ", "RPRT -11", True),
        ("rts", "0", False),
        ("dtr", "0", False),
    ]

    def test_keying_that_cannot_be_done_is_not_available(self):
        civsim = TracedCivsim(["--radio", "IC-275"])
        self.addCleanup(civsim.close)
        for ptt, get_answer, said in self.CASES:
            with self.subTest(ptt=ptt):
                server = Serve([*radio_arguments(civsim), "--ptt", ptt])
                self.addCleanup(server.close)
                client = server.connect()
                self.addCleanup(client.close)
                self.assertEqual(client.ask("T 1"), ["RPRT -11"])
                self.assertEqual(client.ask("t"), [get_answer])
                self.assertEqual(bool(server.stderr()), said, server.stderr())
                self.assertEqual(server.stop(), 143)
        frames = civsim.frames()
        self.assertEqual([f for f in frames if f.from_controller and f.command == 0x1C], [])


class DeviceLost(unittest.TestCase):
    """A device lost while serving is said once; every request gets the timeout report until
    the device is back, and then the radio answers again."""

    def answered_again(self, client, expected, timeout=15.0):
        """Asks f until the radio answers (the server looks for the device about once a second);
        every answer meanwhile must be the timeout report."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            answer = client.ask("f")[0]
            if answer != "RPRT -5":
                return answer
            time.sleep(0.1)
        return expected + " never came back"

    def assert_lost_and_back(self, server, lose, bring_back, expected):
        client = server.connect()
        self.addCleanup(client.close)
        self.assertEqual(client.ask("f"), [expected])
        lose()
        self.assertEqual(client.ask("f"), ["RPRT -5"])
        self.assertEqual(client.ask("F 145100000"), ["RPRT -5"])
        newcomer = server.connect()
        self.addCleanup(newcomer.close)
        self.assertEqual(newcomer.ask("f"), ["RPRT -5"], "a new client too")
        bring_back()
        self.assertEqual(self.answered_again(client, expected), expected)
        errors = server.stderr().splitlines()
        self.assertEqual(len([line for line in errors if "stopped working" in line]), 1, errors)
        self.assertEqual(len([line for line in errors if "device is back" in line]), 1, errors)

    def test_a_local_device_is_opened_again_when_it_reappears(self):
        directory = tempfile.mkdtemp(prefix="tarnwell-serve-")
        self.addCleanup(shutil.rmtree, directory, True)
        link = os.path.join(directory, "radio")  # as udev names a USB adapter
        civsims = [TracedCivsim(["--radio", "IC-275"])]
        self.addCleanup(lambda: [civsim.close() for civsim in civsims])
        os.symlink(civsims[0].path, link)
        server = Serve(["-m", "IC-275", "-r", link, "-s", "9600"])
        self.addCleanup(server.close)

        def plug_in_again():
            civsims.append(TracedCivsim(["--radio", "IC-275"]))
            os.unlink(link)
            os.symlink(civsims[-1].path, link)

        self.assert_lost_and_back(server, civsims[0].close, plug_in_again, "145000000")

    def test_a_network_port_is_connected_again(self):
        civsim = TracedCivsim(["--radio", "IC-275"])
        self.addCleanup(civsim.close)
        relays = [Ser2net(civsim.path, "tcp")]
        self.addCleanup(lambda: [relay.stop() for relay in relays])
        server = Serve(["-m", "IC-275", "-r", relays[0].address, "-s", "9600"])
        self.addCleanup(server.close)

        def start_again():
            relays.append(Ser2net(civsim.path, "tcp", port=relays[0].port))

        self.assert_lost_and_back(server, relays[0].stop, start_again, "145000000")


class ProtocolLines(ServedRadio):
    """The forms Hamlib's clients and direct users (gpredict, scripts) send, byte for byte."""

    def test_open_handshake(self):
        client = self.client()
        self.assertEqual(client.ask("\\chk_vfo"), ["0"])
        client.send("\\dump_state\n")
        dump = []
        while not dump or not dump[-1].startswith("done"):
            line = client.line()
            self.assertIsNotNone(line, "the server closed the connection inside the dump")
            dump.append(line)
        self.assertEqual(dump[0], "1", "protocol 1: a key=value part follows the lists")
        # FM, USB, LSB and CW are what the IC-275 takes (Hamlib's bits 0x20|0x4|0x8|0x2).
        self.assertEqual(hamlib_mode_bits(dump), 0x2E)
        keys = dict(line.split("=", 1) for line in dump if "=" in line)
        self.assertIn("vfo_ops", keys)
        self.assertIn("targetable_vfo", keys)
        self.assertEqual(client.ask("\\get_powerstat"), ["1"])

    def test_short_long_and_client_forms(self):
        client = self.client()
        cases = [
            ("F 145600000", ["RPRT 0"], "145600000"),
            ("\\set_freq 145610000", ["RPRT 0"], "145610000"),
            ("F 145620000.000000", ["RPRT 0"], "145620000"),  # as Hamlib's client writes it
            ("F  145630000", ["RPRT 0"], "145630000"),  # gpredict's "F %10.0f"
        ]
        for command, answer, held in cases:
            with self.subTest(command=command):
                self.assertEqual(client.ask(command), answer)
                self.assertEqual(self.radio()["frequency"], held)
                self.assertEqual(client.ask("f"), [held])
                self.assertEqual(client.ask("\\get_freq"), [held])
        # What Hamlib 4.5's client sends when it opens.
        for command in ("V VFOA", "V currVFO"):
            with self.subTest(command=command):
                self.assertEqual(client.ask(command), ["RPRT 0"])
        self.assertEqual(client.ask("\\set_mode USB 0"), ["RPRT 0"])
        self.assertEqual(client.ask("\\get_mode", 2)[0], "USB")
        self.assertEqual(client.ask("\\get_lock_mode")[0], "0")

    def test_extended_response_forms(self):
        client = self.client()
        self.assertEqual(client.ask("F 145500000"), ["RPRT 0"])
        self.assertEqual(client.ask("+f", 3), ["get_freq:", "Frequency: 145500000", "RPRT 0"])
        self.assertEqual(client.ask(";f"), ["get_freq:;Frequency: 145500000;RPRT 0"])
        self.assertEqual(client.ask("|f"), ["get_freq:|Frequency: 145500000|RPRT 0"])
        self.assertEqual(client.ask("+F 145600000", 2), ["set_freq: 145600000", "RPRT 0"])
        self.assertEqual(client.ask("|F 145700000"), ["set_freq: 145700000|RPRT 0"])
        self.assertEqual(self.radio()["frequency"], "145700000")
        self.assertEqual(client.ask("+M FM 0", 2), ["set_mode: FM 0", "RPRT 0"])
        answer = client.ask(";m")[0]
        self.assertRegex(answer, r"^get_mode:;Mode: FM;Passband: \d+;RPRT 0$")
        self.assertEqual(client.ask("+\\get_powerstat", 3),
                         ["get_powerstat:", "Power Status: 1", "RPRT 0"])
        self.assertEqual(client.ask("+t", 2), ["get_ptt:", "RPRT -11"])

    def test_what_the_radio_cannot_do_is_not_available(self):
        client = self.client()
        frequency = self.radio()["frequency"]
        self.assertEqual(client.ask("T 1"), ["RPRT -11"])
        self.assertEqual(client.ask("t"), ["RPRT -11"])
        self.assertEqual(client.ask("s"), ["RPRT -11"])
        self.assertEqual(client.ask("S 1 VFOB"), ["RPRT -11"])
        # A mode it lacks, a frequency outside its 2 m band: refused before the radio is asked.
        mark = self.civsim.mark()
        for command in ("M AM 0", "M WFM 0", "F 435000000", "F 7074000"):
            with self.subTest(command=command):
                self.assertEqual(client.ask(command), ["RPRT -11"])
        radio = self.radio()
        self.assertEqual((radio["frequency"], radio["mode"]), (frequency, "FM"))
        self.assertEqual([f for f in self.civsim.frames(mark) if f.from_controller], [])

    def test_questions_sent_ahead_are_answered_in_order(self):
        client = self.client()
        client.send("F 145100000\nf\nM USB 0\nm\nF 145200000\nf\n")
        answers = [client.line() for _ in range(7)]
        self.assertEqual(answers[:4] + answers[5:],
                         ["RPRT 0", "145100000", "RPRT 0", "USB", "RPRT 0", "145200000"])
        self.assertTrue(answers[4].isdigit(), answers)

    def test_quit_closes_the_connection(self):
        client = self.client()
        client.send("q\n")
        self.assertTrue(client.closed_by_server())


class ReadOnly(ServedRadio):
    serve_arguments = ("--read-only",)

    def test_every_set_is_refused_and_nothing_reaches_the_radio(self):
        before = self.radio()
        client = self.client()
        self.assertEqual(client.ask("f"), [before["frequency"]])
        for command in ("F 145600000", "\\set_freq 145600000", "M USB 0", "V VFOB", "V MEM",
                        "E 5", "T 1", "S 1 VFOB"):
            with self.subTest(command=command):
                self.assertEqual(client.ask(command), ["RPRT -9"])
        self.assertEqual(self.radio(), before)
        sets = [frame for frame in self.civsim.frames()
                if frame.from_controller and frame.command not in (0x03, 0x04)]
        self.assertEqual(sets, [], "only queries may reach a radio served read-only")
        self.assertEqual(rigctl(self.server.port, "F", "145600000")[1][-1],
                         "Command rejected by the rig")


class PythonBinding(ServedRadio):
    """Hamlib's Python binding (python3-hamlib, for Debian's /usr/bin/python3) opening model 2."""

    SCRIPT = textwrap.dedent("""\
        import json, sys
        import Hamlib
        Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)
        rig = Hamlib.Rig(Hamlib.RIG_MODEL_NETRIGCTL)
        rig.set_conf("rig_pathname", "127.0.0.1:" + sys.argv[1])
        rig.set_conf("cache_timeout", "0")
        rig.open()
        statuses = [rig.error_status]
        rig.set_freq(Hamlib.RIG_VFO_CURR, 145520000)
        statuses.append(rig.error_status)
        frequency = rig.get_freq()
        statuses.append(rig.error_status)
        rig.set_mode(Hamlib.RIG_MODE_USB)
        statuses.append(rig.error_status)
        mode, passband = rig.get_mode()
        statuses.append(rig.error_status)
        rig.close()
        print(json.dumps({"statuses": statuses, "frequency": frequency,
                          "mode": Hamlib.rig_strrmode(mode), "passband": passband}))
        """)

    def test_open_set_and_read_frequency_and_mode(self):
        self.assertTrue(os.path.exists("/usr/lib/python3/dist-packages/Hamlib.py"),
                        "install the Debian package python3-hamlib")
        result = subprocess.run(["/usr/bin/python3", "-c", self.SCRIPT, str(self.server.port)],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        answer = json.loads(result.stdout.strip().splitlines()[-1])
        self.assertEqual(answer["statuses"], [0, 0, 0, 0, 0])
        self.assertEqual(answer["frequency"], 145520000.0)
        self.assertEqual(answer["mode"], "USB")
        self.assertGreater(answer["passband"], 0)
        radio = self.radio()
        self.assertEqual((radio["frequency"], radio["mode"]), ("145520000", "USB"))


class Lifetime(unittest.TestCase):
    """Starting, saying who comes and goes, refusing what it cannot have, and ending."""

    def setUp(self):
        self.civsim = TracedCivsim(["--radio", "IC-275"])
        self.addCleanup(self.civsim.close)

    def serve(self, *arguments, **options):
        server = Serve([*radio_arguments(self.civsim), *arguments], **options)
        self.addCleanup(server.close)
        return server

    def test_verbose_names_each_client_coming_and_leaving(self):
        server = self.serve("-v")
        client = server.connect()
        port = str(client.socket.getsockname()[1])
        self.assertIsNotNone(server.wait_stderr(r"127\.0\.0\.1\D+%s\b" % port),
                             server.stderr())
        after_arrival = server.errors.count()
        self.assertTrue(client.ask("f")[0].isdigit())
        client.close()
        self.assertIsNotNone(server.wait_stderr(r"\b%s\b" % port, start=after_arrival),
                             server.stderr())

    def test_quiet_without_verbose(self):
        server = self.serve()
        client = server.connect()
        self.assertTrue(client.ask("f")[0].isdigit())
        client.close()
        self.assertEqual(rigctl(server.port, "f")[0], 0)
        self.assertEqual(server.stderr(), "")

    def test_signals_end_it_and_close_every_client(self):
        for number, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            with self.subTest(signal=number.name):
                server = self.serve()
                clients = [server.connect() for _ in range(3)]
                for client in clients:
                    self.assertTrue(client.ask("f")[0].isdigit())
                self.assertEqual(server.stop(number), status)
                for client in clients:
                    self.assertTrue(client.closed_by_server(), "a client was left open")
                    client.close()

    def test_a_port_already_taken_is_status_1_with_one_sentence(self):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen(1)
            port = taken.getsockname()[1]
            server = self.serve(port=port, wait=False)
            self.assertEqual(server.wait(), 1)
        message = server.stderr().strip()
        self.assertEqual(len(message.splitlines()), 1, message)
        self.assertIn(str(port), message)

    def test_a_device_in_use_is_status_1_with_one_sentence(self):
        self.serve()
        second = self.serve(wait=False)
        self.assertEqual(second.wait(), 1)
        message = second.stderr().strip()
        self.assertEqual(len(message.splitlines()), 1, message)
        self.assertIn(self.civsim.path, message)

    def test_listening_beyond_loopback_warns_of_no_authentication(self):
        server = self.serve("-T", "0.0.0.0")
        self.assertIsNotNone(server.wait_stderr(r"(?i)authenticat"), server.stderr())
        self.assertEqual(rigctl(server.port, "f")[0], 0)

    def test_the_settings_file_gives_radio_port_and_address(self):
        directory = tempfile.mkdtemp(prefix="tarnwell-serve-")
        self.addCleanup(shutil.rmtree, directory, True)
        path = os.path.join(directory, "config.toml")
        port = free_port()
        with open(path, "w") as settings:
            settings.write('[radio]\nmodel = "IC-275"\ndevice = "%s"\nspeed = 9600\n\n'
                           '[serve]\nport = %d\naddress = "127.0.0.1"\n'
                           % (self.civsim.path, port))
        server = ListeningProcess([tarnwell_binary(), "--config", path, "serve"], port)
        self.addCleanup(server.close)
        self.assertEqual(rigctl(port, "F", "145410000", "f")[1], ["145410000"])
        self.assertEqual(self.civsim.state(0x10)[0]["frequency"], "145410000")
        self.assertEqual(server.stop(), 143)
        # -t on the command line wins over the file.
        other = free_port()
        server = ListeningProcess([tarnwell_binary(), "--config", path, "serve", "-t", str(other)],
                                  other)
        self.addCleanup(server.close)
        self.assertEqual(rigctl(other, "f")[1], ["145410000"])

    def test_loopback_only_by_default(self):
        server = self.serve()
        with open("/proc/net/tcp") as table:
            rows = [line.split() for line in table.readlines()[1:]]
        listening = [row[1] for row in rows if row[3] == "0A"
                     and row[1].endswith(":%04X" % server.port)]
        self.assertEqual(listening, ["0100007F:%04X" % server.port])


if __name__ == "__main__":
    unittest.main()
