"""The manual pages and the programs' --help list the same options and subcommands.

Every option that a program's --help lists (and every subcommand it lists, with that
subcommand's own options) must be in its manual page, and every option that the manual's
OPTIONS section describes must be in --help, so that the two cannot drift apart."""

import os
import re
import subprocess
import unittest

from harness import tarnwell_binary

DOC_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc")
CIVSIM = os.environ.get("CIVSIM_BIN") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build", "civsim")

OPTION = re.compile(r"(?<![\w-])(--[a-z0-9][a-z0-9-]*|-[a-zA-Z])\b")


def help_text(*command):
    result = subprocess.run(list(command) + ["--help"], capture_output=True, text=True,
                            timeout=10)
    if result.returncode != 0:
        raise AssertionError(f"{command} --help ended with {result.returncode}")
    return result.stdout


def help_options(text):
    """The options named at the start of --help's option lines ("  --com1 PATH  ...",
    "  -h,--help  ...")."""
    options = set()
    for line in text.splitlines():
        match = re.match(r"\s+(-[^\s,]+(?:,\s*-[^\s,]+)*)", line)
        if match:
            options.update(OPTION.findall(match.group(1)))
    return options


def help_subcommands(text):
    """The words listed under a "Subcommands:" heading."""
    subcommands, inside = [], False
    for line in text.splitlines():
        if re.fullmatch(r"(?i)subcommands:?", line.strip()) and not line.startswith(" "):
            inside = True
        elif inside and line and not line[0].isspace():
            inside = False
        elif inside and re.match(r"\s+[a-z][a-z0-9-]*(\s|$)", line):
            subcommands.append(line.split()[0])
    return subcommands


def manual(page):
    with open(os.path.join(DOC_DIR, page + ".scd")) as source:
        return source.read()


def section(text, heading):
    match = re.search(rf"^# {heading}\n(.*?)(?=^# |\Z)", text, re.M | re.S)
    return match.group(1) if match else ""


def manual_options(text):
    """The options that the OPTIONS section describes: its bold terms at the start of a line."""
    options = set()
    for line in section(text, "OPTIONS").splitlines():
        if line.startswith("*-"):
            options.update(OPTION.findall(line))
    return options


def mentioned(text, word):
    return re.search(rf"(?<![\w-]){re.escape(word)}(?![\w-])", text) is not None


class HelpAgainstManual(unittest.TestCase):
    def check(self, command, page):
        text = manual(page)
        listed = help_options(help_text(*command))
        self.assertTrue(listed, "no options found in --help: the parser of this test is stale")
        for option in sorted(listed):
            with self.subTest(option=option):
                self.assertTrue(mentioned(text, option),
                                f"{option} is in --help but not in {page}")
        for option in sorted(manual_options(text) - listed):
            with self.subTest(option=option):
                self.fail(f"{page} describes {option}, which --help does not list")

    def test_tarnwell(self):
        self.check([tarnwell_binary()], "tarnwell.1")

    def test_civsim(self):
        self.check([CIVSIM], "civsim.1")

    def test_each_subcommand_is_in_the_manual_with_its_options(self):
        text = manual("tarnwell.1")
        for subcommand in help_subcommands(help_text(tarnwell_binary())):
            with self.subTest(subcommand=subcommand):
                for heading in ("SYNOPSIS", "DESCRIPTION", "SUBCOMMANDS"):
                    self.assertTrue(mentioned(section(text, heading), subcommand),
                                    f"subcommand {subcommand} is not in the {heading} section")
                for option in sorted(help_options(help_text(tarnwell_binary(), subcommand))):
                    self.assertTrue(mentioned(text, option),
                                    f"{subcommand} {option} is not in tarnwell.1")

    def test_the_parsers_of_this_test_read_both_help_layouts(self):
        hand_made = ("Usage: civsim [OPTION]...\n\n"
                     "  --simulate        COM1 and COM2 lead to a simulated bus\n"
                     "  -h, --help        this text\n"
                     "  --com1 PATH       the serial device behind COM1\n")
        self.assertEqual(help_options(hand_made), {"--simulate", "--com1", "-h", "--help"})
        library_made = ("Usage: tarnwell [OPTIONS] [SUBCOMMAND]\n\nOptions:\n"
                        "  -h,--help                   Print this help message and exit\n"
                        "  -m,--model TEXT             the radio model\n\n"
                        "Subcommands:\n  convert                     a list to another format\n"
                        "  show                        a list as rows\n")
        self.assertEqual(help_options(library_made), {"-h", "--help", "-m", "--model"})
        self.assertEqual(help_subcommands(library_made), ["convert", "show"])


if __name__ == "__main__":
    unittest.main()
