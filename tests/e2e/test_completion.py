"""The bash completion, run in bash with the bash-completion library as an interactive shell
would run it: options and subcommands from the programs' --help, model names from the radio
table, serial devices and data files."""

import glob
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

from harness import tarnwell_binary

BUILD_DIR = os.environ.get("TARNWELL_BUILD_DIR") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build")
CIVSIM = os.environ.get("CIVSIM_BIN") or os.path.join(BUILD_DIR, "civsim")
LIBRARY = "/usr/share/bash-completion/bash_completion"
SCRIPT = os.path.join(BUILD_DIR, "completion", "tarnwell")

# A stand-in for a program with subcommands, in the layout of the command-line library's help.
PROGRAM_WITH_SUBCOMMANDS = textwrap.dedent("""\
    #!/bin/sh
    if [ "$1" = show ]; then
      printf 'Usage: tarnwell show [OPTIONS] FILE\\n\\nOptions:\\n'
      printf '  -h,--help                   Print this help message and exit\\n'
      printf '  -m,--model TEXT             the radio model\\n'
      exit 0
    fi
    printf 'Usage: tarnwell [OPTIONS] [SUBCOMMAND]\\n\\nOptions:\\n'
    printf '  -h,--help                   Print this help message and exit\\n'
    printf '  --simulate                  a simulated bus\\n\\n'
    printf 'Subcommands:\\n  show                        a list as rows\\n'
    printf '  convert                     a list to another format\\n'
    """)


def complete(function, words, cwd=None):
    """What the completion function offers for a command line whose last word is being typed."""
    quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
    script = textwrap.dedent(f"""\
        source {LIBRARY}
        source {SCRIPT}
        COMP_WORDS=({quoted})
        COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
        COMP_LINE="${{COMP_WORDS[*]}}"
        COMP_POINT=${{#COMP_LINE}}
        {function} "${{COMP_WORDS[0]}}" "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
        printf '%s\\n' "${{COMPREPLY[@]}}"
        """)
    result = subprocess.run(["bash", "-c", script], capture_output=True, text=True, cwd=cwd,
                            timeout=30)
    if result.returncode != 0:
        raise AssertionError("bash failed: " + result.stderr)
    return sorted(line for line in result.stdout.splitlines() if line)


@unittest.skipUnless(os.path.exists(LIBRARY), "bash-completion is not installed")
class Completion(unittest.TestCase):
    def test_options_come_from_help(self):
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "--com"]),
                         ["--com1", "--com2"])
        self.assertIn("--simulate", complete("_tarnwell", [tarnwell_binary(), "--"]))
        self.assertEqual(complete("_civsim", [CIVSIM, "--b"]), ["--baud", "--blank"])

    def test_the_programs_own_subcommands_and_their_options(self):
        self.assertLessEqual({"convert", "show", "diff"},
                             set(complete("_tarnwell", [tarnwell_binary(), ""])))
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "convert", "--st"]),
                         ["--strict"])
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "show", "--from", ""]),
                         ["chirp", "dat", "rigmem"])

    def test_serial_devices_that_exist(self):
        present = sorted(path for pattern in ("/dev/ttyUSB*", "/dev/ttyACM*", "/dev/ttyS*",
                                              "/dev/serial/by-id/*")
                         for path in glob.glob(pattern))
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "--com1", ""]), present)
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "--com2", "/dev/ttyS"]),
                         [path for path in present if path.startswith("/dev/ttyS")])

    def test_every_option_of_a_subcommand_short_and_long(self):
        offered = set(complete("_tarnwell", [tarnwell_binary(), "read", "-"]))
        self.assertLessEqual({"-h", "--help", "-m", "--model", "-r", "--device", "-s", "--speed",
                              "-c", "--civaddr", "--simulate", "--channels", "-o", "--output",
                              "--to", "-q", "--quiet", "-v", "--verbose"}, offered)
        self.assertLessEqual({"-r", "-s", "-c", "--simulate", "-q", "-v"},
                             set(complete("_tarnwell", [tarnwell_binary(), "probe", "-"])))
        self.assertIn("--com1", complete("_tarnwell", [tarnwell_binary(), "-"]))

    def test_device_files_after_the_device_options(self):
        directory = tempfile.mkdtemp(prefix="tarnwell-complete-")
        try:
            device = os.path.join(directory, "ttyFAKE0")
            open(device, "w").close()
            for words in (["read", "-r"], ["write", "--device"], ["--com1"], ["--com2"]):
                with self.subTest(words=words):
                    self.assertEqual(complete("_tarnwell", [tarnwell_binary(), *words,
                                                            os.path.join(directory, "tty")]),
                                     [device])
        finally:
            shutil.rmtree(directory)

    def test_model_names_of_the_radio_table(self):
        self.assertEqual(complete("_civsim", [CIVSIM, "--radio", "IC-R"]),
                         ["IC-R7000", "IC-R71A", "IC-R9000"])
        self.assertEqual(complete("_civsim", [CIVSIM, "--fill", "IC-27"]), ["IC-271", "IC-275"])
        self.assertEqual(complete("_civsim", [CIVSIM, "--baud", ""]), ["1200", "19200", "9600"])

    def test_serve_values(self):
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "serve", "--ptt", ""]),
                         ["civ", "dtr", "none", "rts"])
        self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "serve", "-t", ""]), [])

    def test_files_for_the_printer(self):
        directory = tempfile.mkdtemp(prefix="tarnwell-complete-")
        try:
            open(os.path.join(directory, "printout.txt"), "w").close()
            self.assertEqual(complete("_tarnwell", [tarnwell_binary(), "--printer", "pr"],
                                      cwd=directory), ["printout.txt"])
        finally:
            shutil.rmtree(directory)

    def test_subcommands_their_options_models_and_data_files(self):
        directory = tempfile.mkdtemp(prefix="tarnwell-complete-")
        try:
            program = os.path.join(directory, "tarnwell")
            with open(program, "w") as script:
                script.write(PROGRAM_WITH_SUBCOMMANDS)
            os.chmod(program, 0o755)
            for name in ("IC-275.DAT", "repeaters.csv", "notes.txt"):
                open(os.path.join(directory, name), "w").close()
            os.mkdir(os.path.join(directory, "lists"))

            self.assertEqual(complete("_tarnwell", [program, ""], cwd=directory),
                             ["convert", "show"])
            self.assertEqual(complete("_tarnwell", [program, "show", "--m"], cwd=directory),
                             ["--model"])
            self.assertEqual(complete("_tarnwell", [program, "show", "-m", "IC-27"],
                                      cwd=directory), ["IC-271", "IC-275"])
            self.assertEqual(complete("_tarnwell", [program, "show", ""], cwd=directory),
                             ["IC-275.DAT", "lists", "repeaters.csv"])
        finally:
            shutil.rmtree(directory)


if __name__ == "__main__":
    unittest.main()
