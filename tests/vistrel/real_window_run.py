#!/usr/bin/env python3
"""The tablet in a real X window: vistrel, as built, against the sample gateway under an X server of
its own (Xvfb, depth 24, which holds each RGB565 pixel exactly), driven by real X input events.

After each step of a short tour (home, a page of each kind, a pop-up opened and closed, a picture
full screen and back) the window is read back from the X server as the program presented it, then
the X server is made to expose the whole window, which the program answers with a full repaint, and
the window is read back again: the two must agree to the pixel. A step whose pictures differ fails,
and both pictures and their difference are written into the output folder.

Usage: real_window_run.py <bin folder> <output folder>
Skips (exit 77) where Xvfb, xdotool or xwd is missing, unless CI=true: then it fails.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
WIDTH, HEIGHT = 800, 600
# How long the window is watched before and after the expose, longer than a step's own changes take
# to settle and than the home page's sliding line holds, and how long a step may take to show.
WATCH_SECONDS = 4.0
STEP_SECONDS = 30.0


class Failure(Exception):
    pass


def tools_missing():
    return [tool for tool in ("Xvfb", "xdotool", "xwd") if not shutil.which(tool)]


def start_xvfb(environment):
    """An X server on a display it chooses itself; returns the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            byte = pipe.read(1)
            if not byte:
                break
            number += byte
    if not number.strip():
        server.kill()
        raise Failure("Xvfb did not tell its display")
    return server, ":" + number.decode().strip()


def start_gateway(bin_folder, environment):
    gateway = subprocess.Popen([os.path.join(bin_folder, "samplegateway")], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=environment, text=True)
    prefix = "Sample gateway on 127.0.0.1 port "
    for line in gateway.stdout:
        if line.startswith(prefix):
            return gateway, int(line[len(prefix):])
    gateway.kill()
    raise Failure("samplegateway did not tell its port")


def run(command, environment):
    return subprocess.run(command, env=environment, check=True, capture_output=True, text=True).stdout


def find_window(pid, environment):
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=environment,
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    raise Failure("vistrel's window did not show")


def read_window(window, environment):
    """The window's pixels as 0xRRGGBB values, row by row, from an xwd dump of a 24-bit window."""
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=environment, check=True,
                          capture_output=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = fields[7], fields[11], fields[12], fields[19]
    if depth != 24 or bits_per_pixel != 32:
        raise Failure(f"the X server holds the window at depth {depth}, {bits_per_pixel} bits a pixel")
    data = dump[header_size + 12 * colours:]
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        row = data[y * bytes_per_line:y * bytes_per_line + 4 * width]
        rows.append([value & 0xFFFFFF for value in struct.unpack(f"{order}{width}I", row)])
    return rows


def watch(window, environment):
    """The window's last picture over WATCH_SECONDS, and the pixels that changed on their own meanwhile
    (a clock's second hand, a line that slides in its turn), as (x, y) pairs."""
    picture = read_window(window, environment)
    live = set()
    deadline = time.monotonic() + WATCH_SECONDS
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = read_window(window, environment)
        for y, (a, b) in enumerate(zip(picture, now)):
            if a != b:
                live.update((x, y) for x in range(len(a)) if a[x] != b[x])
        picture = now
    return picture, live


def write_png(path, rows):
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", pixel)[1:] for pixel in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                  chunk(b"IEND", b""))


def compare(step, presented, repainted, live, output):
    """Fails the step when the presented window differs from its full repaint, but for the pixels that
    changed on their own while the window was watched."""
    differing = [(x, y) for y, (a, b) in enumerate(zip(presented, repainted)) for x in range(len(a))
                 if a[x] != b[x] and (x, y) not in live]
    if not differing:
        return
    os.makedirs(output, exist_ok=True)
    base = os.path.join(output, "realwindow-" + step.replace(" ", "_"))
    write_png(base + "-presented.png", presented)
    write_png(base + "-repainted.png", repainted)
    difference = [[0xFF00FF if presented[y][x] != repainted[y][x] else (repainted[y][x] >> 2) & 0x3F3F3F
                   for x in range(len(presented[y]))] for y in range(len(presented))]
    write_png(base + "-difference.png", difference)
    xs, ys = [x for x, _ in differing], [y for _, y in differing]
    raise Failure(f"{step}: the window as presented differs from a full repaint in {len(differing)} pixels within "
                  f"{{{min(xs)}, {min(ys)}, {max(xs) - min(xs) + 1}, {max(ys) - min(ys) + 1}}}; see {base}-*.png")


class Tablet:
    def __init__(self, window, environment, output):
        self.window = window
        self.environment = environment
        self.output = output

    def click(self, x, y):
        run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], self.environment)

    def hold(self, x, y, seconds):
        run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "mousedown", "1"], self.environment)
        time.sleep(seconds)
        run(["xdotool", "mouseup", "1"], self.environment)

    def wait_for_pages(self):
        """Waits until the window shows more than the black of a window not yet drawn."""
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            rows = read_window(self.window, self.environment)
            if sum(pixel != 0 for row in rows for pixel in row) > WIDTH * HEIGHT // 2:
                return
            time.sleep(0.2)
        raise Failure("vistrel's window stayed black")

    def expose(self):
        """Has the X server expose the whole window: unmapped and mapped again, it has lost its pixels."""
        run(["xdotool", "windowunmap", "--sync", self.window], self.environment)
        run(["xdotool", "windowmap", "--sync", self.window], self.environment)

    def check(self, step):
        presented, live_before = watch(self.window, self.environment)
        self.expose()
        repainted, live_after = watch(self.window, self.environment)
        compare(step, presented, repainted, live_before | live_after, self.output)
        print(f"{step}: the window shows what a full repaint draws", flush=True)


# The tour: each step a name and the touches that make it, in the 800 x 600 window: the main menu
# down the left side (42 pixels to an entry), the page right of it.
MENU_X = 70
TOUR = [
    ("home", []),
    ("Pool & Spa", [("click", MENU_X, 75)]),
    ("Climate", [("click", MENU_X, 201)]),
    ("Irrigation", [("click", MENU_X, 327)]),
    ("Audio", [("click", MENU_X, 369)]),
    ("home again", [("click", MENU_X, 28)]),
    # A scene of the home page held down opens its configuration over the page; a touch beside it
    # closes it.
    ("scene configuration", [("hold", 304, 270, 2.5)]),
    ("scene configuration closed", [("click", 50, 300)]),
    ("Pictures", [("click", MENU_X, 453)]),
    ("Garden", [("click", 466, 24)]),
    ("a picture", [("click", 196, 81)]),
    ("full screen", [("click", 546, 562)]),
    ("normal size", [("click", 479, 562)]),
    ("back to the album", [("click", 390, 562)]),
]


def tour(bin_folder, output):
    home = tempfile.mkdtemp(prefix="realwindow-")
    environment = dict(os.environ, ZAVORO_CONFIG_DIR=home, ZAVORO_DATA_DIR=home, SDL_VIDEODRIVER="x11",
                       SDL_AUDIODRIVER="dummy")
    environment.pop("WAYLAND_DISPLAY", None)
    processes = []
    try:
        xvfb, display = start_xvfb(environment)
        processes.append(xvfb)
        environment["DISPLAY"] = display
        gateway, port = start_gateway(bin_folder, environment)
        processes.append(gateway)
        tablet_process = subprocess.Popen(
            [os.path.join(bin_folder, "vistrel"), "/IP:127.0.0.1", f"/PORT:{port}"], env=environment,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(tablet_process)
        tablet = Tablet(find_window(tablet_process.pid, environment), environment, output)
        tablet.wait_for_pages()
        for step, touches in TOUR:
            for kind, *where in touches:
                getattr(tablet, kind)(*where)
            tablet.check(step)
            if tablet_process.poll() is not None:
                raise Failure(f"{step}: vistrel ended with {tablet_process.returncode}")
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    bin_folder, output = sys.argv[1], sys.argv[2]
    missing = tools_missing()
    if missing:
        message = "the real-window run needs " + ", ".join(missing) + " (scripts/debian-packages)"
        if os.environ.get("CI") == "true":
            print(message + ": CI must run it", file=sys.stderr)
            return 1
        print(message + ": skipped", file=sys.stderr)
        return SKIP
    try:
        tour(bin_folder, output)
    except (Failure, subprocess.CalledProcessError) as failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
