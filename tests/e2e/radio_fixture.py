"""The fixture of the end-to-end tests of the radio subcommands: civsim with an IC-275 holding
three channels, a scratch directory whose backups stay inside it, and the real binary run there."""

import os
import shutil
import subprocess
import tempfile
import unittest

from civsim_harness import Civsim
from harness import tarnwell_binary


class RadioTestCase(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tarnwell-radio-")
        self.addCleanup(shutil.rmtree, self.directory, True)
        self.civsim = Civsim(["--radio", "IC-275", "--blank",
                              "--channel", "10:1:FM:145.5", "--channel", "10:2:USB:144.3001",
                              "--channel", "10:3:FM:145.6:-"])
        self.addCleanup(self.civsim.close)
        self.environment = dict(os.environ, XDG_STATE_HOME=os.path.join(self.directory, "state"))

    def tarnwell(self, *arguments, timeout=60):
        return subprocess.run([tarnwell_binary(), *arguments], cwd=self.directory,
                              capture_output=True, timeout=timeout, env=self.environment,
                              stdin=subprocess.DEVNULL)
