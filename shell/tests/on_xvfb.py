#!/usr/bin/python3
"""Runs a command on an X server of its own, as `xvfb-run` would, for the
tests that need a real X server:

    on_xvfb.py WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]

Xvfb picks a free display itself (-displayfd), so two tests never race for
one number, and the server is waited for until it has gone, so that the
next test never meets a server still ending on the number it is given.
Exits with the command's status; skips (needs.py) when Xvfb or the
command is not installed."""
import ctypes
import os
import signal
import subprocess
import sys

from needs import need_programs

PATIENCE = 120  # seconds for the server to start or to end on a loaded machine


def end_with_parent():
    # A test killed at its time limit takes its server with it.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    screen, command = sys.argv[1], sys.argv[2:]
    need_programs("Xvfb", command[0])
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                               "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()  # written once the server takes clients
        if not number.isdigit():
            print("Xvfb did not start", file=sys.stderr)
            return 1
        env = dict(os.environ, DISPLAY=":" + number)
        env.pop("XAUTHORITY", None)
        return subprocess.call(command, env=env)
    finally:
        server.terminate()
        try:
            server.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()


if __name__ == "__main__":
    sys.exit(main())
