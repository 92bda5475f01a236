#!/usr/bin/env python3
"""Runs a Qt program of the suite on an X server of its own, as a person would use it.

    x11_run.py --bin DIR --goldens DIR --out DIR --font FILE SCENARIO

Starts Xvfb (-displayfd, no TCP: its unix socket works inside a network namespace that has
only loopback), the sample gateway where the scenario needs one, and the program with Qt's xcb
platform; presses keys with xdotool and reads the windows back from the X server with xwd. A
window's picture is compared with its reviewed one, tests/data/golden/<layer>/x11/<name>.png;
a differing or new one is written to the output folder as <name>.png, to be looked at.

Scenarios:
  basinsetup-search   no gateway: the search window shows its text within 500 ms, the main
                      window then tells that no system answered, and Escape ends the program.
  basinsetup-viewer   against the sample gateway: Enter starts the viewer (a stub named by the
                      program's [Viewer] Program setting) with the gateway's address, and the
                      program ends.
  sentinax-sample     the monitor with the sample system: the list shows it with a live status.

Exit status 0 when the scenario held, 77 when Xvfb or xdotool is missing (CTest's skip), and 1
otherwise; with CI=true a missing tool fails too.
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
# The search window's rows above its progress bar.
SEARCH_TEXT_ROWS = 34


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

    pixels = []
    for y in range(height):
        row = data[start + y * bytes_per_line : start + y * bytes_per_line + 4 * width]
        for (pixel,) in struct.iter_unpack(order + "I", row):
            r, g, b = channel(pixel, red_mask), channel(pixel, green_mask), channel(pixel, blue_mask)
            pixels.append((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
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
        self.processes = []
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

    def font_config(self):
        """Fontconfig that knows the test font alone: every machine draws the same letters."""
        fonts = os.path.join(self.scratch, "fonts")
        os.makedirs(fonts)
        shutil.copy(self.args.font, fonts)
        path = os.path.join(self.scratch, "fonts.conf")
        with open(path, "w") as conf:
            conf.write(
                '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                "<dir>%s</dir>\n<cachedir>%s</cachedir>\n</fontconfig>\n" % (fonts, os.path.join(self.scratch, "cache"))
            )
        return path

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def start_x(self):
        read, write = os.pipe()
        self.start(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-dpi", "96", "-nolisten", "tcp"],
            pass_fds=(write,),
            stderr=subprocess.DEVNULL,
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
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def tool(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def find_window(self, name, limit_s):
        """The id of the mapped window of that title, once it shows; None at the limit."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            found = self.tool("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).split()
            if found:
                return found[-1]
            time.sleep(0.02)
        return None

    def picture(self, window):
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=self.env, capture_output=True).stdout
        if len(dump) < 100:
            fail("the X server gave no picture of window %s" % window)
        return read_xwd(dump)

    def matches(self, picture, name):
        """Whether the picture is the reviewed one; the output folder keeps it when not."""
        actual = os.path.join(self.args.out, name + ".png")
        if read_png(os.path.join(self.args.goldens, name + ".png")) == picture:
            if os.path.exists(actual):
                os.remove(actual)
            return True
        os.makedirs(self.args.out, exist_ok=True)
        write_png(actual, *picture)
        return False

    def expect_picture(self, window, name, limit_s, rows=None):
        """Waits until the window shows its reviewed picture (of its top rows, when given: what
        below them moves with time); fails at the limit."""
        deadline = time.monotonic() + limit_s
        while True:
            width, height, pixels = self.picture(window)
            height = min(height, rows or height)
            if self.matches((width, height, pixels[: width * height]), name):
                return
            if time.monotonic() > deadline:
                fail(
                    "%s differs from its reviewed picture: look at %s/%s.png; once right, copy it to %s"
                    % (name, self.args.out, name, self.args.goldens)
                )
            time.sleep(0.1)

    def key(self, window, key):
        self.tool("xdotool", "key", "--window", window, key)

    def gateway(self):
        """Starts the sample gateway; its banner's lines."""
        banner = os.path.join(self.scratch, "banner")
        self.start([os.path.join(self.args.bin, "samplegateway")], stdout=open(banner, "w"))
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
        for process in reversed(self.processes):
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
    searching = session.find_window("Searching For System...", 10)
    if not searching:
        fail("the search window did not show")
    time.sleep(0.5)
    # The text, above the progress bar, whose percentage depends on the moment.
    session.expect_picture(searching, "basinsetup_x11_searching", 0, rows=SEARCH_TEXT_ROWS)
    main = session.find_window("Marquel", 10)
    if not main:
        fail("the main window did not show")
    session.expect_picture(main, "basinsetup_x11_no_system", 15)
    session.key(main, "Escape")
    wait_exit(program, 10, "basinsetup after Escape")


def basinsetup_viewer(session):
    lines = session.gateway()
    port = next(line.rsplit(" ", 1)[1] for line in lines if line.startswith("Sample gateway on 127.0.0.1 port "))
    started = os.path.join(session.scratch, "viewer-arguments")
    stub = os.path.join(session.scratch, "viewer")
    with open(stub, "w") as script:
        script.write('#!/bin/sh\nprintf "%%s\\n" "$*" > "%s"\n' % started)
    os.chmod(stub, 0o755)
    session.settings("basinsetup", "[Viewer]\nProgram=%s\n" % stub)
    program = session.start([os.path.join(session.args.bin, "basinsetup"), "/IP:127.0.0.1", "/PORT:" + port])
    main = session.find_window("Marquel", 10)
    if not main:
        fail("the main window did not show")
    # Enter does nothing until the versions are in; then it starts the viewer.
    deadline = time.monotonic() + 30
    while program.poll() is None and time.monotonic() < deadline:
        session.key(main, "Return")
        time.sleep(0.3)
    wait_exit(program, 5, "basinsetup after Enter")
    for _ in range(50):
        if os.path.exists(started) and open(started).read():
            break
        time.sleep(0.1)
    arguments = open(started).read().strip() if os.path.exists(started) else ""
    expected = "/IP:127.0.0.1 /PORT:%s /TITLE:Marquel" % port
    if arguments != expected:
        fail("the viewer got %r, not %r" % (arguments, expected))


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
    main = session.find_window("Brenvik Remote Control & Monitor", 15)
    if not main:
        fail("the monitor's window did not show")
    session.expect_picture(main, "sentinax_x11_sample", 30)
    # Without a window manager there is no close box: a request to terminate ends the program
    # as closing its window does.
    program.terminate()
    wait_exit(program, 10, "sentinax after a request to terminate")


SCENARIOS = {
    "basinsetup-search": basinsetup_search,
    "basinsetup-viewer": basinsetup_viewer,
    "sentinax-sample": sentinax_sample,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--goldens", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if not shutil.which(tool)]
    if missing:
        print("%s not installed (scripts/debian-packages lists them)" % ", ".join(missing))
        return 1 if os.environ.get("CI") == "true" else SKIP
    scratch = tempfile.mkdtemp(prefix="x11_run.")
    session = Session(args, scratch)
    try:
        session.start_x()
        SCENARIOS[args.scenario](session)
        print("%s: passed" % args.scenario)
        return 0
    except Failure as failure:
        print("%s: %s" % (args.scenario, failure))
        return 1
    finally:
        session.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
