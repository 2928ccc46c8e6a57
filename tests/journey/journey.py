#!/usr/bin/env python3
"""Plays the real runner in a real window under Xvfb, by clicks and keys alone, and checks that it
draws, closes with 0 and has written its save.

  journey.py RUNNER OUT_DIR [--hub-save FILE]

Without --hub-save a new player goes from the title through the welcome panel into the teaching
run; with it, a player past the teaching run goes from the hub into stage 1 and jumps, and a second
game on the save written at the close starts at the hub again. Each step
waits for what the screen shows, under a time limit; a failure names the step and the last
screenshot.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

WIDTH, HEIGHT = 1280, 720
# A step that has not seen its screen by then has failed.
STEP_LIMIT_S = 30
POLL_S = 0.2


class JourneyFailed(Exception):
    pass


class Shot:
    """One capture of the window: RGB rows, y down, in window pixels."""

    def __init__(self, ppm):
        # P6 header: magic, width, height, maximum, each followed by whitespace.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos : pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos : pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise JourneyFailed("the screenshot is no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.ppm = ppm
        self.pixels = ppm[pos + 1 :]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i : i + 3])

    def black(self, x, y):
        return max(self.at(x, y)) < 8

    def lit_share(self):
        """The share of sampled pixels that are not black."""
        samples = [(x, y) for x in range(8, self.width, 37) for y in range(8, self.height, 29)]
        return sum(not self.black(x, y) for x, y in samples) / len(samples)

    def save(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True)


class X11:
    """Sends a window the close request a window manager sends, as the player's close button does."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [
            ("type", ctypes.c_int),
            ("serial", ctypes.c_ulong),
            ("send_event", ctypes.c_int),
            ("display", ctypes.c_void_p),
            ("window", ctypes.c_ulong),
            ("message_type", ctypes.c_ulong),
            ("format", ctypes.c_int),
            ("data", ctypes.c_long * 5),
        ]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    @staticmethod
    def close_window(display, window):
        name = ctypes.util.find_library("X11")
        if not name:
            raise JourneyFailed("libX11 not found, so the window cannot be asked to close")
        x = ctypes.cdll.LoadLibrary(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        dpy = x.XOpenDisplay(display.encode())
        if not dpy:
            raise JourneyFailed(f"cannot open display {display}")
        try:
            event = X11.Event()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            event.xclient.data[1] = 0  # CurrentTime
            x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
            x.XFlush(dpy)
        finally:
            x.XCloseDisplay(dpy)


class Session:
    """An Xvfb display and the runner in a window on it."""

    def __init__(self, runner, out_dir, data_dir):
        self.out_dir = out_dir
        self.data_dir = data_dir
        self.last_shot = None
        self.shots = 0
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=[write_fd],
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(out_dir, "xvfb.log"), "wb"),
        )
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise JourneyFailed("Xvfb did not start (see xvfb.log)")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.log_path = os.path.join(out_dir, "runner.log")
        self.runner = subprocess.Popen(
            [runner, "--data-dir", data_dir, "--size", f"{WIDTH}x{HEIGHT}"],
            env=self.env,
            stdout=open(self.log_path, "wb"),
            stderr=subprocess.STDOUT,
        )
        self.window = self.wait_for("the runner's window", self.find_window)

    def close(self):
        for p in (self.runner, self.xvfb):
            if p.poll() is None:
                p.kill()
                p.wait()

    def tool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)

    def find_window(self):
        if self.runner.poll() is not None:
            raise JourneyFailed(f"the runner ended with {self.runner.returncode} before its window showed")
        found = self.tool("search", "--onlyvisible", "--pid", str(self.runner.pid)).stdout.split()
        return int(found[0]) if found else None

    def shot(self):
        if self.runner.poll() is not None:
            raise JourneyFailed(f"the runner ended with {self.runner.returncode} (see {self.log_path})")
        ppm = subprocess.run(
            ["import", "-window", str(self.window), "-depth", "8", "ppm:-"], env=self.env, capture_output=True
        ).stdout
        if not ppm:
            raise JourneyFailed("the window could not be captured")
        self.last_shot = Shot(ppm)
        return self.last_shot

    def keep(self, name):
        """Writes the current screen as name.png in the output folder and returns it."""
        shot = self.shot()
        path = os.path.join(self.out_dir, name + ".png")
        shot.save(path)
        return shot, path

    def wait_for(self, what, seen, limit=STEP_LIMIT_S):
        end = time.monotonic() + limit
        while True:
            value = seen()
            if value:
                return value
            if time.monotonic() > end:
                raise JourneyFailed(f"{what}: not seen within {limit} s")
            time.sleep(POLL_S)

    def click(self, x, y):
        """A click at design coordinates (the 1280 x 720 frame, y up)."""
        self.tool("mousemove", "--window", str(self.window), str(x), str(HEIGHT - y), "click", "1")

    def key(self, name):
        self.tool("key", "--window", str(self.window), name)

    def close_window(self):
        X11.close_window(self.display, self.window)
        try:
            return self.runner.wait(timeout=STEP_LIMIT_S)
        except subprocess.TimeoutExpired:
            raise JourneyFailed(f"the runner did not end within {STEP_LIMIT_S} s of the window's close request")


# What the screens show, sampled at points of the design frame.
def title_shows(s):
    # The cover's sky fills the top corners.
    return not s.black(20, 20) and not s.black(WIDTH - 20, 20)


def welcome_shows(s):
    # The welcome panel stands in a dark brown vault that covers the cover's sky in the corners,
    # around the lit panel.
    vault = [(20, 20, (70, 38, 16)), (WIDTH - 20, 20, (70, 38, 16)), (WIDTH - 20, HEIGHT - 20, (44, 20, 7))]
    return looks_like(s, vault) and not s.black(WIDTH // 2, HEIGHT // 2)


def looks_like(s, samples, tolerance=40):
    return all(max(abs(a - b) for a, b in zip(s.at(x, y), rgb)) <= tolerance for x, y, rgb in samples)


def hub_shows(s):
    # The wooden frame, top and left, and the orange stage-mode button.
    return looks_like(s, [(640, 20, (149, 84, 37)), (20, 360, (165, 92, 43)), (900, 350, (253, 165, 43))])


def map_shows(s):
    # The back button top left, the chapter's title plate and the wooden frame below.
    return looks_like(s, [(30, 30, (255, 198, 89)), (640, 95, (118, 42, 24)), (120, 640, (59, 28, 8))])


def buy_dialog_shows(s):
    # Its two green buttons on the wooden panel.
    return looks_like(s, [(560, 430, (167, 231, 123)), (720, 430, (167, 231, 123)), (640, 300, (193, 136, 81))])


def run_shows(s):
    # The HUD's red health bar, top left beside the hero's portrait (window pixels, y down).
    return all(r > 200 and g < 110 and b < 90 for r, g, b in (s.at(150, 42), s.at(170, 42)))


def new_player(session):
    session.wait_for("the title screen", lambda: title_shows(session.shot()))
    session.keep("1-title")

    # The title takes taps once its logo has moved aside; until then a click does nothing.
    def tapped_into_welcome():
        session.click(640, 400)
        time.sleep(POLL_S)
        return welcome_shows(session.shot())

    session.wait_for("the welcome panel after tapping the title", tapped_into_welcome)
    session.keep("2-welcome")

    # Its confirm button, once the panel has popped in.
    def confirmed():
        session.click(640, 200)
        time.sleep(POLL_S)
        return run_shows(session.shot())

    session.wait_for("the teaching run after confirming the welcome panel", confirmed)
    time.sleep(1.0)  # the run's first second: the count-down and the lesson
    shot, path = session.keep("3-teaching-run")
    if shot.lit_share() < 0.5:
        raise JourneyFailed(f"the teaching run draws mostly black ({path})")


def title_to_hub(session, shot_name):
    session.wait_for("the title screen", lambda: title_shows(session.shot()))

    # Any tap on the title leads past the teaching run to the hub; this one lands on empty sky there.
    def tapped_into_hub():
        session.click(1100, 470)
        time.sleep(POLL_S)
        return hub_shows(session.shot())

    session.wait_for("the hub after tapping the title", tapped_into_hub)
    session.keep(shot_name)


def hub_player(session):
    title_to_hub(session, "1-hub")
    session.click(995, 367)  # the stage-mode button
    time.sleep(1.0)
    if buy_dialog_shows(session.shot()):
        # The hero shown is not owned: declining leads on with the best owned one.
        session.keep("2-buy-hero")
        session.click(788, 275)
    session.wait_for("the stage map after the stage-mode button", lambda: map_shows(session.shot()))
    session.keep("3-stage-map")

    # Stage 1, once the map's page has settled.
    def started():
        session.click(539, 285)
        time.sleep(POLL_S)
        return run_shows(session.shot())

    session.wait_for("stage 1's run after tapping it on the map", started)
    session.keep("4-stage-1")
    # Jumps through the count-down and the first seconds of the run.
    for i in range(8):
        session.key("k")
        time.sleep(0.5)
        if i == 6:
            session.keep("5-jumping")
    shot, path = session.keep("6-stage-1-later")
    if not run_shows(shot):
        raise JourneyFailed(f"stage 1's run no longer shows its HUD after a few jumps ({path})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runner")
    parser.add_argument("out_dir")
    parser.add_argument("--hub-save")
    args = parser.parse_args()

    missing = [t for t in ("Xvfb", "xdotool", "import", "convert") if not shutil.which(t)]
    if missing:
        print(f"journey failed: {', '.join(missing)} not installed (packages xvfb, xdotool, imagemagick)", file=sys.stderr)
        return 1
    out_dir = os.path.abspath(args.out_dir)
    shutil.rmtree(out_dir, ignore_errors=True)
    data_dir = os.path.join(out_dir, "data")
    os.makedirs(data_dir)
    save = os.path.join(data_dir, "data.dat")
    before = None
    if args.hub_save:
        shutil.copyfile(args.hub_save, save)
        with open(save, "rb") as f:
            before = f.read()
    started = time.time()

    session = None
    try:
        session = Session(os.path.abspath(args.runner), out_dir, data_dir)
        (hub_player if args.hub_save else new_player)(session)
        code = session.close_window()
        if code != 0:
            raise JourneyFailed(f"the runner ended with {code} after its window was closed (see {session.log_path})")
        if not os.path.isfile(save) or os.path.getsize(save) == 0:
            raise JourneyFailed(f"no save was written at {save}")
        if os.path.getmtime(save) < started:
            raise JourneyFailed(f"the save at {save} was not written during the game")
        if before is not None:
            with open(save, "rb") as f:
                if f.read() == before:
                    raise JourneyFailed(f"the save at {save} is unchanged after a run was paid for")
            # The save written at the close loads: the game starts again past the teaching run (a
            # save it could not read would make a new player, whom the title leads to the welcome).
            session.close()
            session = Session(os.path.abspath(args.runner), out_dir, data_dir)
            title_to_hub(session, "7-hub-again")
            code = session.close_window()
            if code != 0:
                raise JourneyFailed(f"the second game ended with {code} after its window was closed")
    except JourneyFailed as e:
        where = ""
        if session and session.last_shot:
            path = os.path.join(out_dir, "failure.png")
            session.last_shot.save(path)
            where = f"; last screen: {path}"
        print(f"journey failed: {e}{where}; runner log: {os.path.join(out_dir, 'runner.log')}", file=sys.stderr)
        return 1
    finally:
        if session:
            session.close()
    print(f"journey passed in {time.time() - started:.1f} s; screenshots in {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
