#!/usr/bin/env python3
"""Runs a program of the suite on an X server of its own, as a person would use it.

    x11_run.py --bin DIR --goldens DIR --out DIR --font FILE SCENARIO

Runs itself in a mount and a network namespace of its own (unshare; inside a user namespace
where the caller is not root), with a private /tmp/.X11-unix and only loopback up: no other run
can reach its X server or remove its socket, whatever display number the two choose. Where the
machine refuses those namespaces it says so and runs on the shared ones. Starts Xvfb
(-displayfd, no TCP) and waits until it answers, then the sample gateway where the scenario
needs one, and the program with Qt's xcb platform or SDL's x11 driver; presses keys and buttons
with xdotool and reads the windows back from the X server with xwd. A window's picture is compared with its reviewed one in the goldens
folder, <name>.png (a screen of depth 24 holds each RGB565 pixel exactly); a differing one is
written to the output folder as <name>.png with <name>_diff.png, a new one as <name>.png, to be
looked at.

Scenarios:
  basinsetup-search   no gateway: the search window shows its text within 500 ms, the main
                      window then tells that no system answered, and Escape ends the program.
  basinsetup-viewer   against the sample gateway: Enter starts the viewer (a stub named by the
                      program's [Viewer] Program setting) with the gateway's address, and the
                      program ends.
  basinsetup-heldkey  against the sample gateway: Enter, the keypad's Enter and Escape, each held
                      down for 0.7 s on the message box that tells the house address was sent,
                      close the box, and their repeats neither start the viewer nor end the
                      program; a single Escape then ends it.
  sentinax-sample     the monitor with the sample system: the list shows it with a live status.
  sentinax-place      the monitor under a window manager (openbox), started and closed several
                      times: its frame, title bar included, lies wholly on the screen, and the
                      place it stores stays the same, whether its window was left as it came,
                      maximised, or maximised and then minimised.
  vistrel-tour        the tablet against the sample gateway: touches through a short tour of its
                      pages (VISTREL_TOUR), each followed by the picture the window must show,
                      and Ctrl+Q ends it.

When a step fails, the report tells what the X server and every program were doing: alive or
their exit status, whether the server's socket is there and it answers, and the end of each
one's output.

Exit status 0 when the scenario held, 77 when Xvfb, xdotool or a tool the scenario needs (the
window manager) is missing (CTest's skip), and 1 otherwise; with CI=true a missing tool fails too.
"""

import argparse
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
SCREEN = "1280x1024x24"
# Set in the environment of the run that unshare started in namespaces of its own: "private";
# where the machine refused them, why.
ISOLATION = "ZV_X11_ISOLATION"
SOCKETS = "/tmp/.X11-unix"
# Where Xvfb writes the keymap it compiles at start, as server-<display>.xkm (the folder comes with
# Xvfb's package): two runs of their own namespaces both take display :0, and on a shared folder one
# server reads the file the other is writing or has just removed, and ends with "Failed to activate
# virtual core keyboard".
KEYMAPS = "/var/lib/xkb"
# How much of a program's output a failure report shows.
REPORT_LINES = 30
# The search window's rows above its progress bar.
SEARCH_TEXT_ROWS = 34
# A difference picture's marks (RGB565): a differing pixel, and the mask that, after halving each
# channel, keeps it within the channel.
RED = 0xF800
DIM = 0x7BEF


class Failure(Exception):
    pass


def fail(text):
    raise Failure(text)


# --- Pictures: X window dumps, RGB565 as the reviewed pictures hold them, PNG ---


def read_xwd(data):
    """The window dump as (width, height, [rgb565 per pixel])."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height, _, byte_order = fields[:8]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colours = fields[19]
    if bits_per_pixel != 32:
        fail("the X server's pictures have %d bits per pixel, not 32" % bits_per_pixel)
    start = header_size + 12 * colours
    order = "<" if byte_order == 0 else ">"

    def channel(pixel, mask):
        shift = (mask & -mask).bit_length() - 1
        return ((pixel & mask) >> shift) * 255 // (mask >> shift)

    # A window holds few colours: each is mapped once.
    mapped = {}

    def rgb565(pixel):
        r, g, b = channel(pixel, red_mask), channel(pixel, green_mask), channel(pixel, blue_mask)
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3

    pixels = []
    for y in range(height):
        row = data[start + y * bytes_per_line : start + y * bytes_per_line + 4 * width]
        for pixel in struct.unpack(order + "%dI" % width, row):
            colour = mapped.get(pixel)
            if colour is None:
                colour = mapped[pixel] = rgb565(pixel)
            pixels.append(colour)
    return width, height, pixels


def blanked(picture, rectangles):
    """The picture with the pixels within the rectangles (x, y, width, height) set to 0."""
    if not rectangles:
        return picture
    width, height, pixels = picture
    pixels = list(pixels)
    for x, y, w, h in rectangles:
        for row in range(y, min(y + h, height)):
            pixels[row * width + x : row * width + min(x + w, width)] = [0] * (min(x + w, width) - x)
    return width, height, pixels


def widen(pixel):
    r, g, b = pixel >> 11, pixel >> 5 & 63, pixel & 31
    return bytes((r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2))


def write_png(path, width, height, pixels):
    rows = b"".join(
        b"\0" + b"".join(widen(p) for p in pixels[y * width : (y + 1) * width]) for y in range(height)
    )

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows)))
        out.write(chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB PNG as (width, height, [rgb565]); None when missing."""
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    at, packed, width, height = 8, b"", 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 2:
                fail("%s is not an 8-bit RGB picture" % path)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    raw, stride, previous, pixels = zlib.decompress(packed), width * 3, bytearray(width * 3), []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up, corner = previous[x], previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        pixels += [(line[x] >> 3) << 11 | (line[x + 1] >> 2) << 5 | line[x + 2] >> 3 for x in range(0, stride, 3)]
        previous = line
    return width, height, pixels


# --- The X server, the programs and their windows ---


class Session:
    def __init__(self, args, scratch):
        self.args = args
        self.scratch = scratch
        self.processes = []  # (name, process, output file)
        self.display = None
        self.goldens = {}
        self.new = []  # the steps' pictures that have no reviewed one yet
        self.env = dict(os.environ)
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"):
            self.env.pop(name, None)
        self.env.update(
            {
                "QT_QPA_PLATFORM": "xcb",
                "QT_ENABLE_HIGHDPI_SCALING": "0",
                "QT_SCALE_FACTOR": "1",
                "QT_FONT_DPI": "96",
                "QT_STYLE_OVERRIDE": "Fusion",
                "ZAVORO_CONFIG_DIR": os.path.join(scratch, "config"),
                "ZAVORO_DATA_DIR": os.path.join(scratch, "data"),
                "XDG_RUNTIME_DIR": scratch,
                "FONTCONFIG_FILE": self.font_config(),
            }
        )
        # What Qt's libraries keep for the process's life is no leak of the program's.
        suppressions = os.path.join(scratch, "lsan.supp")
        with open(suppressions, "w") as supp:
            supp.write("leak:libdbus-1\nleak:libfontconfig\n")
        self.env["LSAN_OPTIONS"] = ":".join(
            part for part in (os.environ.get("LSAN_OPTIONS"), "suppressions=" + suppressions) if part
        )
        os.makedirs(self.env["ZAVORO_CONFIG_DIR"])
        os.makedirs(self.env["ZAVORO_DATA_DIR"])

    def font_config(self, aliases=False):
        """Fontconfig that knows the test font alone: every machine draws the same letters. With
        the system's aliases, a face asked for by another name (the tablet's Arial) finds it."""
        fonts = os.path.join(self.scratch, "fonts")
        os.makedirs(fonts, exist_ok=True)
        shutil.copy(self.args.font, fonts)
        path = os.path.join(self.scratch, "fonts-aliased.conf" if aliases else "fonts.conf")
        with open(path, "w") as conf:
            conf.write(
                '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                "<dir>%s</dir>\n<cachedir>%s</cachedir>\n%s</fontconfig>\n"
                % (
                    fonts,
                    os.path.join(self.scratch, "cache"),
                    '<include ignore_missing="yes">/etc/fonts/conf.d</include>\n' if aliases else "",
                )
            )
        return path

    def start(self, command, **kwargs):
        """Starts the program; what it writes that the caller does not take goes to a file of its
        own, for the failure report."""
        name = os.path.basename(command[0])
        output = os.path.join(self.scratch, "%s.%d.log" % (name, len(self.processes)))
        with open(output, "w") as log:
            kwargs.setdefault("stdout", log)
            kwargs.setdefault("stderr", subprocess.STDOUT if kwargs["stdout"] is log else log)
            process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append((name, process, output))
        return process

    def start_x(self):
        read, write = os.pipe()
        server = self.start(
            # -noreset: an X server resets when its last client leaves, and refuses the clients that
            # come meanwhile; the check that it answers is such a client, the program the next.
            ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,),
        )
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            part = os.read(read, 16)
            if not part:
                break
            number += part
        os.close(read)
        if not number.strip():
            fail("Xvfb did not start")
        self.display = number.decode().strip()
        self.env["DISPLAY"] = ":" + self.display
        # The display number comes once the server listens; a program is started only once it
        # also answers a request.
        while not self.x_answers():
            if server.poll() is not None or time.monotonic() > deadline:
                fail("Xvfb on display :%s does not answer" % self.display)
            time.sleep(0.05)

    def x_answers(self):
        """Whether the X server answers a request with the screen it was started with."""
        try:
            answer = subprocess.run(
                ["xdotool", "getdisplaygeometry"], env=self.env, capture_output=True, text=True, timeout=5
            )
        except subprocess.TimeoutExpired:
            return False
        return answer.returncode == 0 and answer.stdout.split() == SCREEN.split("x")[:2]

    def report(self):
        """What the X server and each program were doing: the lines a failure is told with."""
        lines = ["the X server's sockets: %s" % isolation_text()]
        if self.display is not None:
            socket = os.path.join(SOCKETS, "X" + self.display)
            lines.append(
                "display :%s: socket %s %s; the server %s"
                % (
                    self.display,
                    socket,
                    "present" if os.path.exists(socket) else "MISSING",
                    "answers" if self.x_answers() else "does NOT answer",
                )
            )
        for name, process, output in self.processes:
            status = process.poll()
            lines.append(
                "%s (pid %d): %s" % (name, process.pid, "running" if status is None else "ended with status %d" % status)
            )
            with open(output, errors="replace") as log:
                tail = log.read().splitlines()[-REPORT_LINES:]
            lines += ["  | " + line for line in tail] or ["  (no output)"]
        return "\n".join(lines)

    def tool(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def find_window(self, name, limit_s, program):
        """The id of the program's mapped window of that title (without one, any of the program's),
        once it shows; None at the limit or once the program has ended."""
        deadline = time.monotonic() + limit_s
        what = ["--name", "^%s$" % name] if name else ["--pid", str(program.pid)]
        while time.monotonic() < deadline and program.poll() is None:
            found = self.tool("xdotool", "search", "--onlyvisible", *what).split()
            if found:
                return found[-1]
            time.sleep(0.02)
        return None

    def picture(self, window):
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=self.env, capture_output=True).stdout
        if len(dump) < 100:
            fail("the X server gave no picture of window %s" % window)
        return read_xwd(dump)

    def reviewed(self, name):
        """The reviewed picture of that name, read once; None when there is none yet."""
        if name not in self.goldens:
            self.goldens[name] = read_png(os.path.join(self.args.goldens, name + ".png"))
        return self.goldens[name]

    def keep(self, picture, name):
        """Writes the picture to the output folder as <name>.png, and where it differs from the
        reviewed one of the same size, <name>_diff.png: the reviewed picture dimmed, each
        differing pixel red."""
        os.makedirs(self.args.out, exist_ok=True)
        write_png(os.path.join(self.args.out, name + ".png"), *picture)
        golden = self.reviewed(name)
        if golden and golden[:2] == picture[:2]:
            diff = [RED if a != b else (g >> 1) & DIM for a, b, g in zip(picture[2], golden[2], golden[2])]
            write_png(os.path.join(self.args.out, name + "_diff.png"), golden[0], golden[1], diff)

    def forget(self, name):
        """Removes what an earlier run left in the output folder for that picture."""
        for suffix in (".png", "_diff.png"):
            path = os.path.join(self.args.out, name + suffix)
            if os.path.exists(path):
                os.remove(path)

    def expect_picture(self, window, name, limit_s, rows=None, left_out=(), again=None):
        """Waits until the window shows its reviewed picture (of its top rows, when given: what
        below them moves with time; without the rectangles left out); fails at the limit, leaving
        what the window showed last and its difference in the output folder. `again`, when given,
        is done once a second until then."""
        deadline = time.monotonic() + limit_s
        golden = self.reviewed(name)
        expected = golden and blanked(golden, left_out)
        next_again = time.monotonic()
        while True:
            if again and time.monotonic() >= next_again:
                again()
                next_again = time.monotonic() + 1
            width, height, pixels = self.picture(window)
            height = min(height, rows or height)
            picture = (width, height, pixels[: width * height])
            if blanked(picture, left_out) == expected:
                self.forget(name)
                return
            if time.monotonic() > deadline:
                self.keep(picture, name)
                fail(
                    "%s differs from its reviewed picture: look at %s/%s.png and %s_diff.png; once right, "
                    "copy it to %s" % (name, self.args.out, name, name, self.args.goldens)
                )
            time.sleep(0.1)

    def still_picture(self, window, limit_s, again=None):
        """The window's picture once it has held still for two seconds, or at the limit."""
        deadline = time.monotonic() + limit_s
        last, still_since = None, time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - still_since < 2:
            if again and last is None:
                again()
            picture = self.picture(window)
            if picture != last:
                last, still_since = picture, time.monotonic()
            time.sleep(0.1)
        return last

    def expect_new_picture(self, window, name, limit_s, again=None):
        """A step without a reviewed picture yet: its still picture goes to the output folder, to be
        looked at; and where the window, unmapped and mapped again, is painted anew otherwise, that
        picture too, as <name>_repaint.png."""
        if name in self.new:
            return
        presented = self.still_picture(window, limit_s, again)
        self.keep(presented, name)
        self.new.append(name)
        self.tool("xdotool", "windowunmap", "--sync", window)
        self.tool("xdotool", "windowmap", "--sync", window)
        repainted = self.still_picture(window, limit_s)
        if repainted != presented:
            write_png(os.path.join(self.args.out, name + "_repaint.png"), *repainted)

    def key(self, window, key):
        self.tool("xdotool", "key", "--window", window, key)

    def hold(self, key, seconds):
        """The key pressed on the focused window and held down, so that the X server repeats it
        as a keyboard does, then released."""
        self.tool("xdotool", "keydown", key)
        time.sleep(seconds)
        self.tool("xdotool", "keyup", key)

    def other_window(self, name, limit_s, program, known):
        """The id of a mapped window of that title other than the known ones, once it shows; None
        at the limit or once the program has ended."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline and program.poll() is None:
            found = [w for w in self.tool("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).split()
                     if w not in known]
            if found:
                return found[-1]
            time.sleep(0.02)
        return None

    def tap(self, window, x, y):
        """A press and release of the first button at that point of the window, as a touch."""
        self.tool("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def gateway(self, *options):
        """Starts the sample gateway with the options given; its banner's lines."""
        banner = os.path.join(self.scratch, "banner")
        with open(banner, "w") as out:
            self.start([os.path.join(self.args.bin, "samplegateway"), *options], stdin=subprocess.DEVNULL, stdout=out)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            lines = open(banner).read().splitlines()
            if any(line.startswith("Sample gateway on 127.0.0.1 port ") for line in lines):
                return lines
            time.sleep(0.05)
        fail("samplegateway did not report its port")

    def settings(self, program, text):
        with open(os.path.join(self.env["ZAVORO_CONFIG_DIR"], program + ".ini"), "w") as ini:
            ini.write(text)

    def stop(self):
        for _, process, _ in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def wait_exit(process, limit_s, what):
    """Waits for the program to end on its own, with status 0."""
    try:
        status = process.wait(limit_s)
    except subprocess.TimeoutExpired:
        fail("%s did not end within %d s" % (what, limit_s))
    if status != 0:
        fail("%s ended with status %d" % (what, status))


# --- Scenarios ---


def basinsetup_search(session):
    # The search probes a loopback subnet where nobody answers; the program's own discovery
    # finds nothing either.
    session.settings("basinsetup", "[GatewaySearch]\nSubnet=127.0.0.0/30\n")
    program = session.start([os.path.join(session.args.bin, "basinsetup")])
    searching = session.find_window("Searching For System...", 60, program)
    if not searching:
        fail("the search window did not show")
    # The text, above the progress bar, whose percentage depends on the moment. The window lives
    # about as long as the search (a second): it is looked at from the moment it shows.
    session.expect_picture(searching, "basinsetup_x11_searching", 5, rows=SEARCH_TEXT_ROWS)
    main = session.find_window("Marquel", 60, program)
    if not main:
        fail("the main window did not show")
    session.expect_picture(main, "basinsetup_x11_no_system", 15)
    session.key(main, "Escape")
    wait_exit(program, 30, "basinsetup after Escape")


def basinsetup_viewer(session):
    program, main, started, port = start_basinsetup_with_viewer_stub(session)
    # Enter does nothing until the versions are in; then it starts the viewer.
    deadline = time.monotonic() + 30
    while program.poll() is None and time.monotonic() < deadline:
        session.key(main, "Return")
        time.sleep(0.3)
    wait_exit(program, 30, "basinsetup after Enter")
    for _ in range(50):
        if os.path.exists(started) and open(started).read():
            break
        time.sleep(0.1)
    arguments = open(started).read().strip() if os.path.exists(started) else ""
    expected = "/IP:127.0.0.1 /PORT:%s /TITLE:Marquel" % port
    if arguments != expected:
        fail("the viewer got %r, not %r" % (arguments, expected))


def start_basinsetup_with_viewer_stub(session):
    """basinsetup against the sample gateway, its viewer a stub that writes its arguments to a
    file: the program, its main window, that file's path and the gateway's port."""
    lines = session.gateway()
    port = next(line.rsplit(" ", 1)[1] for line in lines if line.startswith("Sample gateway on 127.0.0.1 port "))
    started = os.path.join(session.scratch, "viewer-arguments")
    stub = os.path.join(session.scratch, "viewer")
    with open(stub, "w") as script:
        script.write('#!/bin/sh\nprintf "%%s\\n" "$*" > "%s"\n' % started)
    os.chmod(stub, 0o755)
    session.settings("basinsetup", "[Viewer]\nProgram=%s\n" % stub)
    program = session.start([os.path.join(session.args.bin, "basinsetup"), "/IP:127.0.0.1", "/PORT:" + port])
    main = session.find_window("Marquel", 60, program)
    if not main:
        fail("the main window did not show")
    return program, main, started, port


# "Synchronize House Address", the last of the main window's three buttons under the list.
HOUSE_BUTTON = (430, 277)
HELD_KEYS = ("Return", "KP_Enter", "Escape")
HOLD_S = 0.7


def basinsetup_heldkey(session):
    program, main, started, _ = start_basinsetup_with_viewer_stub(session)
    for key in HELD_KEYS:
        # The button is enabled once the controller's status is in: clicked until its dialog shows.
        house = None
        deadline = time.monotonic() + 30
        while not house and program.poll() is None and time.monotonic() < deadline:
            session.tap(main, *HOUSE_BUTTON)
            house = session.find_window("Synchronize House Address", 1, program)
        if not house:
            fail("the house address dialog did not show before %s" % key)
        session.tool("xdotool", "key", "Return")
        box = session.other_window("Marquel", 15, program, [main])
        if not box:
            fail("the message that the house address was sent did not show before %s" % key)
        session.hold(key, HOLD_S)
        # What the repeats would do is done by the time they have been handled.
        time.sleep(1)
        if program.poll() is not None:
            fail("%s held on the message box ended the program (status %d)" % (key, program.returncode))
        if os.path.exists(started):
            fail("%s held on the message box started the viewer" % key)
        if box in session.tool("xdotool", "search", "--onlyvisible", "--name", "^Marquel$").split():
            fail("%s held on the message box left it open" % key)
    session.key(main, "Escape")
    wait_exit(program, 30, "basinsetup after Escape")


def int32(value):
    return struct.pack("<i", value)


def text(value):
    return int32(len(value)) + value.encode("cp1252")


def sentinax_sample(session):
    lines = session.gateway()
    prefix = "Discovery service on 127.0.0.1 port "
    found = next((line for line in lines if line.startswith(prefix)), None)
    if not found:
        fail("samplegateway did not report its discovery service")
    port, adapter = found[len(prefix) :].split(" for ", 1)
    folder = os.path.join(session.env["ZAVORO_DATA_DIR"], "sentinax")
    os.makedirs(folder)
    with open(os.path.join(folder, "CONFIG.DAT"), "wb") as config:
        config.write(int32(129) + int32(1) + text("Sample House") + text(adapter) + text(""))
    with open(os.path.join(folder, "Dadidedezo.dat"), "w") as discovery:
        discovery.write("127.0.0.1:" + port)
    program = session.start([os.path.join(session.args.bin, "sentinax")])
    main = session.find_window("Brenvik Remote Control & Monitor", 60, program)
    if not main:
        fail("the monitor's window did not show")
    session.expect_picture(main, "sentinax_x11_sample", 30)
    # Without a window manager there is no close box: a request to terminate ends the program
    # as closing its window does.
    program.terminate()
    wait_exit(program, 30, "sentinax after a request to terminate")


# The window manager's settings for the runs that need one: the theme that every machine has with
# the window manager, and keys that maximise and minimise the window that has the focus, as its
# title bar's buttons do.
OPENBOX_CONFIG = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <placement><policy>Smart</policy></placement>
  <keyboard>
    <keybind key="C-A-m"><action name="Maximize"/></keybind>
    <keybind key="C-A-i"><action name="Iconify"/></keybind>
  </keyboard>
</openbox_config>
"""
# The place the monitor keeps: four i32 after the file's version (left and top of the frame, width
# and height of the inside).
PLACE_FIELDS = 4
# How many times the monitor is started and closed for each way of leaving it.
PLACE_CYCLES = 3
# A stored place far larger than the screen, which the monitor must fit to it, and an ordinary one.
PLACE_TOO_LARGE = (150, 120, 3000, 2000)
PLACE_ORDINARY = (150, 120, 640, 480)


def window_manager(session):
    """Starts the window manager and waits until it manages the screen."""
    config = os.path.join(session.scratch, "openbox.xml")
    with open(config, "w") as out:
        out.write(OPENBOX_CONFIG)
    session.env["XDG_CONFIG_HOME"] = os.path.join(session.scratch, "xdg")
    manager = session.start(["openbox", "--config-file", config])
    deadline = time.monotonic() + 20
    while "window id #" not in session.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
        if manager.poll() is not None or time.monotonic() > deadline:
            fail("the window manager did not start")
        time.sleep(0.05)


def window_tree(session, window):
    """The window's absolute place and size and its parent's id, from xwininfo."""
    info = session.tool("xwininfo", "-id", window)
    tree = session.tool("xwininfo", "-tree", "-id", window)

    def field(text, name):
        line = next((l for l in text.splitlines() if l.strip().startswith(name)), None)
        if line is None:
            fail("xwininfo told no %r of window %s" % (name, window))
        return line.split(":", 1)[1].split()[0]

    place = tuple(int(field(info, name)) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return place, field(tree, "Parent window id"), field(tree, "Root window id")


def frame_of(session, window):
    """The place and size of the window's frame: its ancestor that is a child of the screen's root
    (the window itself where no window manager framed it), title bar included."""
    place, parent, root = window_tree(session, window)
    while parent != root:
        place, parent, root = window_tree(session, parent)
    return place


def on_screen(place):
    width, height = (int(n) for n in SCREEN.split("x")[:2])
    left, top, w, h = place
    return left >= 0 and top >= 0 and left + w <= width and top + h <= height


def monitor_config_path(session):
    return os.path.join(session.env["ZAVORO_DATA_DIR"], "sentinax", "CONFIG.DAT")


def write_place(session, place):
    """A configuration of no systems whose place is the one given."""
    os.makedirs(os.path.dirname(monitor_config_path(session)), exist_ok=True)
    with open(monitor_config_path(session), "wb") as config:
        config.write(int32(130) + b"".join(int32(n) for n in place) + int32(0) + int32(0))


def stored_place(session):
    with open(monitor_config_path(session), "rb") as config:
        data = config.read(4 * (1 + PLACE_FIELDS))
    if len(data) < 4 * (1 + PLACE_FIELDS):
        fail("the monitor's configuration holds no place")
    return struct.unpack("<%di" % PLACE_FIELDS, data[4:])


def settled_frame(session, window, what):
    """The window's frame once it has held still for half a second, the window shown."""
    deadline = time.monotonic() + 30
    last, since = None, time.monotonic()
    while time.monotonic() < deadline:
        frame = frame_of(session, window) + window_tree(session, window)[0][2:]
        if frame != last:
            last, since = frame, time.monotonic()
        elif time.monotonic() - since >= 0.5:
            return frame[:4]
        time.sleep(0.05)
    fail("the monitor's window did not hold still %s" % what)


def monitor_cycle(session, what, leave=None):
    """Starts the monitor, checks that its whole frame is on the screen, does `leave` to the window
    (none: nothing), closes the monitor and returns the place it stored."""
    program = session.start([os.path.join(session.args.bin, "sentinax")])
    main = session.find_window("Brenvik Remote Control & Monitor", 60, program)
    if not main:
        fail("the monitor's window did not show %s" % what)
    frame = settled_frame(session, main, what)
    if not on_screen(frame):
        fail("%s the frame (left, top, width, height) %s is not wholly on the %s screen" % (what, frame, SCREEN))
    if leave:
        leave(main)
    program.terminate()
    wait_exit(program, 30, "sentinax after a request to terminate")
    return frame, stored_place(session)


def maximise_minimise(session):
    def leave(window):
        session.tool("xdotool", "windowactivate", "--sync", window)
        session.tool("xdotool", "key", "ctrl+alt+m")
        settled_frame(session, window, "once maximised")
        session.tool("xdotool", "key", "ctrl+alt+i")
        deadline = time.monotonic() + 30
        while "IsViewable" in session.tool("xwininfo", "-id", window):
            if time.monotonic() > deadline:
                fail("the monitor's window did not minimise")
            time.sleep(0.05)
        # What the minimising sends the program comes before the close.
        time.sleep(0.5)

    return leave


def expect_kept(session, what, cycles, leave=None):
    """Several starts and closes: each one's frame on the screen, and the place stored at the first
    close kept by every later one."""
    frame, first = monitor_cycle(session, what + ", start 1:", leave)
    for cycle in range(2, cycles + 1):
        frame, place = monitor_cycle(session, "%s, start %d:" % (what, cycle), leave)
        if place != first:
            fail("%s: the stored place (left, top, width, height) went from %s to %s at close %d"
                 % (what, first, place, cycle))
    return first


def sentinax_place(session):
    """The monitor's stored place under a window manager: the frame, title bar included, lies wholly
    on the screen, and the place survives any number of starts and closes, whether the window was
    left as it came, maximised, or maximised and then minimised."""
    window_manager(session)
    write_place(session, PLACE_TOO_LARGE)
    expect_kept(session, "a place larger than the screen", PLACE_CYCLES)
    os.remove(monitor_config_path(session))
    # The first start maximises the window: closed so, the place it keeps is the maximised one.
    monitor_cycle(session, "the first start:")
    expect_kept(session, "a place saved while maximised", PLACE_CYCLES)
    write_place(session, PLACE_ORDINARY)
    place = expect_kept(session, "maximised, minimised and closed", PLACE_CYCLES, maximise_minimise(session))
    if place != PLACE_ORDINARY:
        fail("the ordinary place %s was stored as %s" % (PLACE_ORDINARY, place))


# What the home page shows that moves on with time: the date line and the clock face follow the
# machine's clock (the tablet adds the seconds since the gateway told its time), so their minute
# depends on when the run started; the line below the house mode cycles through the remotes, its
# sliding lines reaching a few rows below the line itself.
HOME_MOVING = [(150, 90, 260, 24), (668, 12, 112, 155), (150, 140, 260, 34)]


class Step:
    """A touch at a point of the tablet's window (none: the picture after the start), then the
    reviewed picture the window must come to show (none: the next step's touch follows, for a
    page that holds still only after it). A repeated touch is pressed again every second
    until the picture shows: one that a page, still loading, could miss and that changes nothing
    once taken (Stop). Pixels within the rectangles (x, y, width, height) left out are not
    compared."""

    def __init__(self, what, golden, point=None, repeat=False, left_out=()):
        self.what, self.golden, self.point, self.repeat, self.left_out = what, golden, point, repeat, left_out


def menu(entry):
    """The point of the main menu's entry, counted from 0 (Home)."""
    return (60, 27 + 42 * entry + (6 if entry else 0))



# The tablet's short tour: the home page, a page of each family that holds still (the cameras'
# and the recorder's pages play their streams on), a pop-up opened and closed, and a picture
# shown full screen and back.
VISTREL_TOUR = [
    Step("the home page after the start", "vistrel_x11_home", left_out=HOME_MOVING),
    Step("Pool & Spa", "vistrel_x11_pool", menu(1)),
    Step("Lighting", "vistrel_x11_lighting", menu(2)),
    Step("Security", "vistrel_x11_security", menu(3)),
    Step("Climate", "vistrel_x11_climate", menu(4)),
    Step("Irrigation", "vistrel_x11_irrigation", menu(7)),
    Step("Audio", None, menu(8)),
    Step("Audio's Stop", "vistrel_x11_audio", (311, 505), repeat=True),
    Step("the zone's Settings pop-up", "vistrel_x11_audio_settings", (772, 490)),
    Step("the pop-up's Done: the page as it was", "vistrel_x11_audio", (654, 37)),
    Step("Pictures", "vistrel_x11_pictures", menu(10)),
    Step("the Holidays album", "vistrel_x11_pictures_holidays", (600, 24)),
    Step("a picture", "vistrel_x11_picture", (207, 121)),
    Step("Full Screen", "vistrel_x11_picture_full", (543, 558)),
    Step("Normal Size: the viewer as it was", "vistrel_x11_picture", (476, 558)),
    Step("Home", "vistrel_x11_home", menu(0), left_out=HOME_MOVING),
]
# How long a step may take to show its picture: the pages load what the gateway sends.
VISTREL_STEP_S = 30


def vistrel_tour(session):
    """The tablet against the sample gateway (its clock standing at the house's time, so that every
    run shows the same date), as the user sees it through SDL's X11 window: touches of the mouse
    from xdotool, and after each one the window read back until it shows that step's picture."""
    lines = session.gateway("--clock", "house")
    port = next(line.rsplit(" ", 1)[1] for line in lines if line.startswith("Sample gateway on 127.0.0.1 port "))
    session.env.update(
        {"SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy", "FONTCONFIG_FILE": session.font_config(aliases=True)}
    )
    program = session.start([os.path.join(session.args.bin, "vistrel"), "/IP:127.0.0.1", "/PORT:" + port])
    window = session.find_window(None, 60, program)
    if not window:
        fail("the tablet's window did not show")
    # A step whose picture differs is told, and the tour goes on: the next touches still show
    # what their own steps do.
    failures = []
    for step in VISTREL_TOUR:
        touch = (lambda: session.tap(window, *step.point)) if step.point else None
        if touch and not step.repeat:
            touch()
            touch = None
        try:
            if not step.golden:
                continue
            if session.reviewed(step.golden):
                session.expect_picture(window, step.golden, VISTREL_STEP_S, left_out=step.left_out, again=touch)
            else:
                session.expect_new_picture(window, step.golden, VISTREL_STEP_S, again=touch)
        except Failure as failure:
            failures.append("after %s: %s" % (step.what, failure))
    # Ctrl+Q ends the tablet, as its user ends it (without a window manager there is no close box).
    session.key(window, "ctrl+q")
    wait_exit(program, 30, "vistrel after Ctrl+Q")
    if failures:
        fail("\n".join(failures))
    if session.new:
        fail(
            "no reviewed picture yet for %s: look at them in %s (and at <name>_repaint.png, the window "
            "painted anew, where it differs), and copy those that are right to %s"
            % (", ".join(session.new), session.args.out, session.args.goldens)
        )


# What a scenario needs beyond the X server and the tools that drive and read it.
SCENARIO_TOOLS = {"sentinax-place": ("openbox", "xprop")}

SCENARIOS = {
    "basinsetup-search": basinsetup_search,
    "basinsetup-viewer": basinsetup_viewer,
    "basinsetup-heldkey": basinsetup_heldkey,
    "sentinax-sample": sentinax_sample,
    "sentinax-place": sentinax_place,
    "vistrel-tour": vistrel_tour,
}


# --- Namespaces of the run's own ---


def isolation_text():
    reason = os.environ.get(ISOLATION, "not asked for")
    return "private to this run" if reason == "private" else "SHARED with other runs (%s)" % reason


def run_in_own_namespaces():
    """Starts this script again in a mount and a network namespace of its own, as root of a user
    namespace of its own where the caller is not root; returns only where neither is allowed."""
    if not shutil.which("unshare"):
        os.environ[ISOLATION] = "unshare is not installed"
        return
    tried = []
    for command in (["unshare", "--mount", "--net"], ["unshare", "--map-root-user", "--mount", "--net"]):
        probe = subprocess.run(command + ["true"], capture_output=True, text=True)
        if probe.returncode == 0:
            os.environ[ISOLATION] = "private"
            os.execvp(command[0], command + ["--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
        tried.append("%s: %s" % (" ".join(command), probe.stderr.strip() or "status %d" % probe.returncode))
    os.environ[ISOLATION] = "; ".join(tried)


def make_namespaces_private():
    """In the run's own namespaces: an empty /tmp/.X11-unix and an empty folder for the X server's
    compiled keymaps that only this run sees (unshare made the mounts private to it), and loopback
    up for the sample gateway."""
    os.makedirs(SOCKETS, mode=0o1777, exist_ok=True)
    commands = [["mount", "-t", "tmpfs", "-o", "mode=1777", "x11-" + os.path.basename(folder), folder]
                for folder in (SOCKETS, KEYMAPS)]
    commands.append(["ip", "link", "set", "lo", "up"])
    refused = []
    for command in commands:
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            refused.append("%s: %s" % (" ".join(command), done.stderr.strip()))
    if refused:
        os.environ[ISOLATION] = "; ".join(refused)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--goldens", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    tools = ("Xvfb", "xdotool", "xwd", "xwininfo") + SCENARIO_TOOLS.get(args.scenario, ())
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("%s not installed (scripts/debian-packages lists them)" % ", ".join(missing))
        return 1 if os.environ.get("CI") == "true" else SKIP
    if ISOLATION not in os.environ:
        run_in_own_namespaces()
        print("warning: this machine refuses a namespace of the run's own (%s); the X server's socket is "
              "shared with other runs" % os.environ[ISOLATION])
    elif os.environ[ISOLATION] == "private":
        make_namespaces_private()
        if os.environ[ISOLATION] != "private":
            print("warning: %s" % isolation_text())
    scratch = tempfile.mkdtemp(prefix="x11_run.")
    session = Session(args, scratch)
    try:
        session.start_x()
        SCENARIOS[args.scenario](session)
        print("%s: passed" % args.scenario)
        return 0
    except Failure as failure:
        print("%s: %s\n%s" % (args.scenario, failure, session.report()))
        return 1
    finally:
        session.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
