"""End-to-end: where the operating system is the point, the menus never hang, never leave the
terminal or the folder in a mess, and say why: every fatal signal, a file-size limit, a terminal
that cannot place the cursor, the program's own terminal or a plain file as the serial device, a
FIFO as the data file or the printer, a spooler that never ends, a device that goes away."""

import os
import resource
import shutil
import signal
import sys
import tempfile
import unittest

from civsim_harness import Civsim
from harness import Session, tarnwell_binary

# Python ignores SIGPIPE and SIGXFSZ, and a program started from it inherits that; this runs the
# binary with every signal at its default and, when asked, under a file-size limit in bytes.
LAUNCH = """
import os, resource, signal, sys
for number in (signal.SIGPIPE, signal.SIGXFSZ):
    signal.signal(number, signal.SIG_DFL)
limit = int(sys.argv[1])
if limit:
    resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
os.execv(sys.argv[2], sys.argv[2:])
"""

# Every signal that ends a program and can be caught.
FATAL_SIGNALS = [getattr(signal, name) for name in (
    "SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT", "SIGABRT", "SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL",
    "SIGTRAP", "SIGSYS", "SIGPIPE", "SIGALRM", "SIGUSR1", "SIGUSR2", "SIGVTALRM", "SIGPROF",
    "SIGXCPU", "SIGSTKFLT", "SIGPWR") if hasattr(signal, name)]


def launched(arguments=(), file_limit=0, **options):
    """A session of the binary with default signal dispositions."""
    return Session(["-c", LAUNCH, str(file_limit), os.path.abspath(tarnwell_binary()), *arguments],
                   binary=sys.executable, **options)


def hidden_files(directory):
    return sorted(name for name in os.listdir(directory) if name.startswith("."))


def to_data_file_prompt(session, port=""):
    session.wait_for("SELECT A NUMBER")
    session.type_line("3")
    session.wait_for("(DEFAULT, HIT 'ENTER')")
    session.type_line(port)


class FatalSignals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The signals that dump core would leave a core file in the test's folder.
        cls.core_limit = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (0, cls.core_limit[1]))

    @classmethod
    def tearDownClass(cls):
        resource.setrlimit(resource.RLIMIT_CORE, cls.core_limit)

    def test_each_restores_the_terminal_and_ends_the_program_by_that_signal(self):
        for number in FATAL_SIGNALS:
            with self.subTest(signal=signal.Signals(number).name):
                session = launched(["--simulate"])
                try:
                    session.wait_for("SELECT A NUMBER")
                    session.signal(number)
                    _, signal_status = session.wait_exit()
                    self.assertEqual(signal_status, number)
                    session.assert_terminal_restored(self)
                finally:
                    session.close()

    def test_a_blank_file_the_program_created_goes_with_the_signal(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            for was_there in (False, True):
                with self.subTest(signal=signal.Signals(number).name, was_there=was_there):
                    session = Session(["--simulate"])
                    path = os.path.join(session.workdir, "NEWONE.DAT")
                    if was_there:
                        with open(path, "w") as blank:
                            blank.write("---,----------\r\n" * 99)
                    try:
                        session.start_to_main_menu(data_file="NEWONE")
                        self.assertTrue(os.path.exists(path))
                        session.signal(number)
                        self.assertEqual(session.wait_exit()[1], number)
                        self.assertEqual(os.path.exists(path), was_there)
                        self.assertEqual(hidden_files(session.workdir), [])
                    finally:
                        session.close()


class FileSizeLimit(unittest.TestCase):
    def test_a_save_over_the_limit_is_a_failed_save(self):
        # 1 kB: the blank data file of 99 channels (1584 bytes) does not fit.
        session = launched(["--simulate"], file_limit=1024)
        try:
            to_data_file_prompt(session)
            session.wait_for("OR 'RETURN' TO BYPASS")
            session.type_line("1")
            session.wait_for("TO USE THE DEFAULT.")
            session.type_line("")
            session.wait_for("DATA FILE NOT CREATED: cannot write IC-275.DAT: File too large")
            session.type(" ")
            session.wait_for("WHAT NUMBER", timeout=20)
            session.type_line("8")
            session.wait_for("(Y/N)")
            session.type_line("Y")
            session.wait_for("DATA NOT SAVED: cannot write IC-275.DAT: File too large")
            session.type(" ")
            session.wait_for("WHAT NUMBER", timeout=20)
            self.assertEqual(os.listdir(session.workdir), [])
            session.quit_from_main_menu(self)
        finally:
            session.close()


class TerminalType(unittest.TestCase):
    def test_a_terminal_that_cannot_place_the_cursor_is_refused(self):
        cases = [("TERM=dumb", {"TERM": "dumb"},
                  b"the terminal type TERM=dumb cannot place the cursor"),
                 ("TERM unset", {"TERM": None}, b"TERM is not set")]
        for name, env, message in cases:
            with self.subTest(name):
                session = Session(["--simulate"], env=env)
                try:
                    status, _ = session.wait_exit()
                    self.assertEqual(status, 1)
                    self.assertIn(message, session.output)
                    self.assertNotIn(b"not known to ncurses", session.output)
                finally:
                    session.close()

    def test_help_and_version_need_no_terminal(self):
        for env in ({"TERM": "dumb"}, {"TERM": None}):
            for option in ("--help", "--version"):
                with self.subTest(env=env, option=option):
                    session = Session([option], env=env)
                    try:
                        self.assertEqual(session.wait_exit(), (0, None))
                    finally:
                        session.close()


class SerialDevice(unittest.TestCase):
    def test_the_programs_own_terminal_or_no_serial_device_is_named_and_asked_again(self):
        civsim = Civsim()
        try:
            cases = [("/dev/tty", "it is this program's terminal"),
                     ("/dev/stdin", "it is this program's terminal"),
                     ("/dev/null", "not a serial device")]
            for path, why in cases:
                with self.subTest(path):
                    session = Session(["--com1", path, "--com2", civsim.path])
                    try:
                        to_data_file_prompt(session, port="2")  # COM1 at 9600
                        session.wait_for("SERIAL PORT NOT OPENED: cannot open %s: %s" % (path, why))
                        # Asked again at once: COM2 opens, and the session goes on.
                        session.wait_for("(DEFAULT, HIT 'ENTER')")
                        session.type_line("")
                        session.wait_for("OR 'RETURN' TO BYPASS")
                        session.type_line("1")
                        session.wait_for("TO USE THE DEFAULT.")
                        session.type_line("")
                        session.wait_for("WHAT NUMBER", timeout=20)
                        self.assertIn("PRESENT FREQUENCY = 145", session.text())
                        session.quit_from_main_menu(self)
                    finally:
                        session.close()
        finally:
            civsim.close()

    def test_a_device_that_goes_away_is_named_on_the_screen(self):
        civsim = Civsim()
        session = Session(["--com2", civsim.path])
        try:
            session.start_to_main_menu()
            civsim.stop(signal.SIGKILL)
            session.type_line("0")
            session.wait_for("THE SERIAL DEVICE IS GONE: %s: " % civsim.path)
            session.type("\x1b")
            session.wait_for("WHAT NUMBER")
            session.quit_from_main_menu(self)
        finally:
            session.close()
            civsim.close()


class Fifos(unittest.TestCase):
    def test_a_fifo_as_the_data_file_is_refused_and_asked_again(self):
        session = Session(["--simulate"])
        try:
            os.mkfifo(os.path.join(session.workdir, "PIPE.DAT"))
            to_data_file_prompt(session)
            session.wait_for("OR 'RETURN' TO BYPASS")
            session.type_line("1")
            session.wait_for("TO USE THE DEFAULT.")
            session.type_line("PIPE")
            session.wait_for("DATA FILE NOT USED: PIPE.DAT is not a regular file")
            session.type(" ")
            session.wait_for("TO USE THE DEFAULT.")
            session.type_line("")
            session.wait_for("WHAT NUMBER", timeout=20)
            session.quit_from_main_menu(self)
        finally:
            session.close()

    def test_a_printer_fifo_nobody_reads_is_a_printer_failure(self):
        session = Session(["--simulate", "--printer", "printer.fifo"])
        try:
            os.mkfifo(os.path.join(session.workdir, "printer.fifo"))
            session.start_to_main_menu()
            session.type_line("2")
            session.wait_for("TO PRINTER? (Y/N)")
            session.type_line("Y")
            session.wait_for("PRINTER FAILED: cannot open printer file printer.fifo: nothing reads "
                             "from it")
            session.type(" ")
            session.wait_for("WHAT NUMBER", timeout=20)
            session.quit_from_main_menu(self)
        finally:
            session.close()

    def test_escape_abandons_a_spooler_that_never_ends(self):
        workdir = tempfile.mkdtemp(prefix="tarnwell-e2e-")
        bin_directory = os.path.join(workdir, "bin")
        os.mkdir(bin_directory)
        lpr = os.path.join(bin_directory, "lpr")
        with open(lpr, "w") as script:
            script.write("#!/bin/sh\ncat > /dev/null\nexec sleep 600\n")
        os.chmod(lpr, 0o755)
        session = Session(["--simulate"], cwd=workdir,
                          env={"PATH": bin_directory + ":" + os.environ["PATH"]})
        try:
            session.start_to_main_menu()
            session.type_line("2")
            session.wait_for("TO PRINTER? (Y/N)")
            session.type_line("Y")
            session.pump(1.0)
            session.type("\x1b")
            session.wait_for("PRINTER FAILED: lpr did not finish: the print job was abandoned")
            session.type(" ")
            session.wait_for("WHAT NUMBER", timeout=20)
            session.quit_from_main_menu(self)
        finally:
            session.close()
            shutil.rmtree(workdir, ignore_errors=True)

if __name__ == "__main__":
    unittest.main()
