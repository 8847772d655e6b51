"""Runs the real ser2net on 127.0.0.1, serving one serial device, with a configuration written
here: a free port, and no banner unless one is asked for."""

import os
import shutil
import socket
import subprocess
import tempfile
import time

ACCEPTERS = {
    "tcp": "tcp,127.0.0.1,{port}",
    "rfc2217": "telnet(rfc2217),tcp,127.0.0.1,{port}",
}


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening(port):
    """True when something listens on 127.0.0.1:port (read from /proc, without connecting: a
    connection would open the served device)."""
    wanted = "0100007F:%04X" % port
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            if fields[1] == wanted and fields[3] == "0A":
                return True
    return False


class Ser2net:
    """One ser2net run serving device on a free loopback port through the accepter kind ("tcp"
    or "rfc2217"), its line set to settings (such as "9600n81") when the connection opens, with
    further connection options ("chardelay: false") if given, and greeting each connection with
    banner when one is given (ser2net's own escapes apply: \\r\\n ends a line, \\xFE is
    the byte FE); port names the TCP port when it must be a given one (a server started again)."""

    def __init__(self, device, kind, settings="9600n81", options=(), banner=None, port=None):
        self.kind = kind
        self.port = port or free_port()
        self.output = b""
        self.directory = tempfile.mkdtemp(prefix="tarnwell-ser2net-")
        self.config = os.path.join(self.directory, "ser2net.yaml")
        with open(self.config, "w") as config:
            config.write("%YAML 1.1\n---\n"
                         "connection: &radio\n"
                         "  accepter: " + ACCEPTERS[kind].format(port=self.port) + "\n"
                         "  connector: serialdev," + device + "," + settings + ",local\n"
                         "  options:\n"
                         "    kickolduser: true\n"
                         "    mdns: false\n"
                         + "".join("    %s\n" % option for option in options))
            if banner is not None:
                config.write("    banner: '" + banner.replace("'", "''") + "'\n")
        self.process = subprocess.Popen(
            ["ser2net", "-n", "-c", self.config, "-P", os.path.join(self.directory, "pid")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while not listening(self.port):
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise AssertionError("ser2net did not start: %r" % self.output)
            time.sleep(0.05)

    @property
    def address(self):
        """The address Tarnwell is given for this port."""
        prefix = "tcp:" if self.kind == "tcp" else "rfc2217://"
        return prefix + "127.0.0.1:%d" % self.port

    def stop(self):
        if self.process.stdout.closed:
            return
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output = self.process.stdout.read()
        self.process.stdout.close()
        shutil.rmtree(self.directory, ignore_errors=True)
