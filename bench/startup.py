#!/usr/bin/python3
"""Start-up time and memory of Ravola against a minimal Qt program.

Starts its own Xvfb, then runs each program several times in turn and
measures the time from exec to the first painted window (polling the screen
until the window's own colours appear: the status line's (0, 36, 74) for
Ravola, the window background for the minimal program) and the peak resident
memory (VmHWM) once the window is up. Prints the medians and the ratios.
Some X servers refuse a connection now and then (a program that cannot open
the display ends, or shows its error): such a start is run again and counted,
not timed.

    /usr/bin/python3 bench/startup.py BUILD_DIR [RUNS]

BUILD_DIR holds ravola and bench/minimal_window (a release build). Needs
Debian's python3-pil and xvfb.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        # -noreset: an X server resets when its last client leaves, and drops
        # the connections that come in meanwhile (the next start's).
        ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = ":" + pipe.readline().strip()
    return xvfb, display


def painted(display, colour):
    try:
        image = ImageGrab.grab(xdisplay=display).crop((0, 0, 300, 140)).convert("RGB")
    except OSError:
        return False  # the server refused a connection for a moment: not yet
    return colour in {c for _, c in image.getcolors(300 * 140)}


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(command, cwd, display, colour):
    """Seconds to the first paint and peak RSS, or None when the program
    could not open the display (it ends, or Ravola's launcher shows its error
    box and waits: both are ended here)."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    begin = time.perf_counter()
    with tempfile.TemporaryFile() as errors:
        process = subprocess.Popen(command, cwd=cwd, env=env, stderr=errors, start_new_session=True)
        try:
            while not painted(display, colour):
                time.sleep(0.005)  # a poll every few milliseconds, not a flood of connections
                errors.seek(0)
                if process.poll() is not None or b"cannot open the display" in errors.read():
                    return None
                if time.perf_counter() - begin > 20:
                    raise RuntimeError(f"{command[0]} showed no window")
            elapsed = time.perf_counter() - begin
            time.sleep(0.3)
            rss = peak_rss_kib(process.pid)
        finally:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it ended by itself, and all it started with it
            process.wait()
    return elapsed, rss


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    work = tempfile.mkdtemp()
    for name in os.listdir(os.path.join(ROOT, "data")):
        if name.endswith((".gif", ".jpg")):
            shutil.copy(os.path.join(ROOT, "data", name), work)
    xvfb, display = start_xvfb()
    programs = {
        "ravola": ([os.path.join(build, "ravola")], (0, 36, 74)),
        "minimal": ([os.path.join(build, "bench", "minimal_window")], (239, 239, 239)),
    }
    results = {name: [] for name in programs}
    refused = 0
    try:
        for _ in range(runs):
            for name, (command, colour) in programs.items():
                while (sample := measure(command, work, display, colour)) is None:
                    refused += 1
                    if refused > 5 * runs:
                        raise RuntimeError(f"{command[0]} could not open the display, {refused} times")
                results[name].append(sample)
    finally:
        xvfb.kill()
        shutil.rmtree(work)
    medians = {}
    for name, samples in results.items():
        ms = statistics.median(s[0] for s in samples) * 1000
        rss = statistics.median(s[1] for s in samples)
        medians[name] = (ms, rss)
        print(f"{name:8s} first paint {ms:7.1f} ms   peak RSS {rss / 1024:6.1f} MiB   ({runs} runs)")
    r, m = medians["ravola"], medians["minimal"]
    print(f"ratio    time {r[0] / m[0]:.2f}x   memory {r[1] / m[1]:.2f}x")
    if refused:
        print(f"({refused} starts that the X server refused to connect were run again)")


if __name__ == "__main__":
    main()
