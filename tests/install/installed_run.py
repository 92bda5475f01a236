#!/usr/bin/env python3
"""Installs the build into a temporary prefix and runs the installed programs from there.

usage: installed_run.py <build folder>

Every program is installed in <prefix>/bin and its data in <prefix>/share/zavoro, and nothing
else lands in bin; each program answers --help without a display; the installed sample gateway
serves its house file from share/zavoro; the tablet (SDL's dummy driver) and the configuration
program (Qt's offscreen platform) connect to it on 127.0.0.1 and run until they are stopped.
Every wait is for a state (a line written, a connection made, a process ended), bounded by a limit
that only a hang reaches.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

PROGRAMS = ("vistrel", "basinsetup", "sentinax", "samplegateway")
DATA = ("samplehouse.ini", "zip.csv")
LIMIT = 60  # seconds that only a hang reaches


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def environment(prefix, **extra):
    """The programs' environment: no display, every file of theirs under the prefix."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                                            "QT_QPA_PLATFORM")}
    for name in ("config", "data", "run"):
        os.makedirs(os.path.join(prefix, "home", name), mode=0o700, exist_ok=True)
    env.update(ZAVORO_CONFIG_DIR=os.path.join(prefix, "home", "config"),
               ZAVORO_DATA_DIR=os.path.join(prefix, "home", "data"),
               XDG_RUNTIME_DIR=os.path.join(prefix, "home", "run"), SDL_AUDIODRIVER="dummy")
    env.update(extra)
    return env


def socket_inodes(pid):
    inodes = set()
    try:
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
            except OSError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
    except OSError:
        pass
    return inodes


def connected_to(pid, port):
    """Whether the process holds an established TCP connection to 127.0.0.1:port."""
    inodes = socket_inodes(pid)
    with open("/proc/net/tcp") as table:
        next(table)
        for line in table:
            fields = line.split()
            remote, state, inode = fields[2], fields[3], fields[9]
            if state == "01" and remote == "0100007F:%04X" % port and inode in inodes:
                return True
    return False


def wait_connected(process, name, port):
    deadline = time.monotonic() + LIMIT
    while not connected_to(process.pid, port):
        if process.poll() is not None:
            fail("%s ended with %s before it connected: %s" % (name, process.returncode,
                                                               process.stderr.read()))
        if time.monotonic() > deadline:
            fail("%s never connected to the sample gateway on port %d" % (name, port))
        time.sleep(0.05)


def main():
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as prefix:
        result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
        if result.returncode != 0:
            fail("cmake --install: " + result.stdout + result.stderr)
        bin_dir = os.path.join(prefix, "bin")
        installed = sorted(os.listdir(bin_dir))
        if installed != sorted(PROGRAMS):
            fail("bin holds %s, not the programs %s" % (installed, sorted(PROGRAMS)))
        for name in DATA:
            if not os.path.isfile(os.path.join(prefix, "share", "zavoro", name)):
                fail("share/zavoro/%s is missing" % name)

        for name in PROGRAMS:
            result = subprocess.run([os.path.join(bin_dir, name), "--help"], env=environment(prefix),
                                    capture_output=True, text=True, timeout=LIMIT)
            if result.returncode != 0 or not result.stdout.startswith("usage: " + name) or result.stderr:
                fail("%s --help ended with %d:\n%s%s" % (name, result.returncode, result.stdout, result.stderr))

        gateway = subprocess.Popen([os.path.join(bin_dir, "samplegateway")], env=environment(prefix),
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            port = 0
            for line in gateway.stdout:
                if line.startswith("Sample gateway on 127.0.0.1 port "):
                    port = int(line.split()[-1])
                    break
            if not port:
                fail("the installed sample gateway serves nothing: " + gateway.stderr.read())
            runs = (("vistrel", {"SDL_VIDEODRIVER": "dummy"}), ("basinsetup", {"QT_QPA_PLATFORM": "offscreen"}))
            for name, extra in runs:
                program = subprocess.Popen([os.path.join(bin_dir, name), "/IP:127.0.0.1", "/PORT:%d" % port],
                                           env=environment(prefix, **extra), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE, text=True)
                try:
                    wait_connected(program, name, port)
                finally:
                    program.send_signal(signal.SIGTERM)
                    program.wait(timeout=LIMIT)
                # The tablet ends on SIGTERM as on closing its window.
                if name == "vistrel" and program.returncode != 0:
                    fail("vistrel ended with %d on SIGTERM: %s" % (program.returncode, program.stderr.read()))
        finally:
            gateway.send_signal(signal.SIGINT)
            gateway.wait(timeout=LIMIT)
    print("installed programs run from their prefix")
    return 0


if __name__ == "__main__":
    sys.exit(main())
