"""What the tests on X and with a screen reader need of the machine, and
what they do when it is not there: a test whose programs are missing (Xvfb,
openbox, Orca, the accessibility bus), or that cannot run beside a
screen reader the user already runs, is skipped with its reason (CTest's
SKIP_RETURN_CODE). Under CI (CI=true) nothing may be missing: the skip is a
failure, so that CI still proves every such test."""
import importlib
import os
import shutil
import sys
import time

SKIP_STATUS = 77
AT_SPI_BUS = "/usr/libexec/at-spi-bus-launcher"
SCREEN_READERS = ("orca",)


def skip(reason):
    if os.environ.get("CI") == "true":
        print("FAIL: needed under CI: " + reason, file=sys.stderr)
        sys.exit(1)
    print("SKIPPED: " + reason)
    sys.exit(SKIP_STATUS)


def need_programs(*programs):
    for program in programs:
        if not (shutil.which(program) or os.access(program, os.X_OK)):
            skip(program + " is not installed")


def need_modules(*modules):
    for module in modules:
        try:
            importlib.import_module(module)
        except ImportError as error:
            skip("the Python module %s is missing (%s)" % (module, error))


def screen_readers_of_this_user():
    """The process ids of screen readers that run as this user."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.stat("/proc/" + entry).st_uid != os.getuid():
                continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                words = [w.decode(errors="replace") for w in f.read().split(b"\0") if w]
        except OSError:
            continue
        # Orca is a Python script: its name is the first or second word.
        if any(os.path.basename(w) in SCREEN_READERS for w in words[:2]):
            found.append(int(entry))
    return found


def need_no_other_screen_reader(patience=120):
    """Orca runs once per user: one the user runs already (or another
    test's, which ends within patience seconds) leaves no room for ours."""
    deadline = time.monotonic() + patience
    while True:
        others = screen_readers_of_this_user()
        if not others:
            return
        if time.monotonic() > deadline:
            skip("a screen reader already runs for this user (process %s); a second one "
                 "cannot start beside it" % ", ".join(map(str, others)))
        time.sleep(1)
