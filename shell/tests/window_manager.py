"""Openbox taking an Xvfb screen for a test, as a desktop session has it
before it starts any program: until the window manager says on the root
window what it supports, a new window is neither framed nor focused."""
import os
import re
import subprocess
import sys
import time


def _root_properties(env):
    try:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None
    return probe.stdout if probe.returncode == 0 else None


def _manages(properties, atom):
    check = re.search(r"^_NET_SUPPORTING_WM_CHECK\(WINDOW\): window id # 0x[0-9a-f]+$",
                      properties, re.M)
    supported = re.search(r"^_NET_SUPPORTED\(ATOM\) = (.*)$", properties, re.M)
    return bool(check and supported and atom in supported.group(1).split(", "))


def wait_for_display(env, patience=120):
    """Whether the display answered within `patience` seconds: a display
    number just given up by another test's server may refuse the first
    clients while that server goes."""
    deadline = time.monotonic() + patience
    while _root_properties(env) is None:
        if time.monotonic() > deadline:
            print("the display %s never answered" % env.get("DISPLAY"), file=sys.stderr)
            return False
        time.sleep(0.2)
    return True


def start_openbox(env, work, atom, patience=120, tries=3):
    """Openbox, once it supports `atom` on the root window; None if it never
    did, with why on stderr. A loaded machine may take its time, and a
    client may still find the display's old server: openbox gets a few
    tries."""
    deadline = time.monotonic() + patience
    if not wait_for_display(env, patience):
        return None
    for attempt in range(1, tries + 1):
        errors = os.path.join(work, "openbox-%d.err" % attempt)
        with open(errors, "w") as err:
            openbox = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=err)
        while openbox.poll() is None:
            properties = _root_properties(env)
            if properties and _manages(properties, atom):
                return openbox
            if time.monotonic() > deadline:
                openbox.kill()
                openbox.wait()
                print("openbox did not take the screen within %d s" % patience, file=sys.stderr)
                return None
            time.sleep(0.1)
        with open(errors) as err:
            print("openbox ended with status %d before it took the screen (try %d): %s"
                  % (openbox.returncode, attempt, err.read().strip()), file=sys.stderr)
        time.sleep(1)
    return None
