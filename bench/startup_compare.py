"""Start-up time of vela against LibreOffice Calc on the same virtual X display (Xvfb): from exec
until the program's main window is mapped and painted, median of RUNS runs each. The same outside
probe watches both: xdotool finds the visible window by its title, then screenshots of it (taken
through Xlib) show it painted once they hold more than one colour. LibreOffice is skipped when its
desktop build (libreoffice-calc) is absent.

startup_compare.py VELA"""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
TIMEOUT = 60.0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int)]  # the leading fields are enough


class Screenshots:
    """Pixels of a window through Xlib's XGetImage."""

    def __init__(self, display_name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x.XSetErrorHandler(ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0))
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")

    def painted(self, window, width, height):
        """True when a grid of sample points of the window shows more than one colour."""
        self.x.XSync(ctypes.c_void_p(self.display), 0)
        image = self.x.XGetImage(self.display, window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        colours = set()
        for y in range(0, height, max(1, height // 24)):
            for x in range(0, width, max(1, width // 24)):
                colours.add(self.x.XGetPixel(image, x, y))
        self.x.XDestroyImage(image)
        return len(colours) > 1


def window_size(window, env):
    out = subprocess.run(["xdotool", "getwindowgeometry", str(window)], capture_output=True, text=True, env=env).stdout
    for line in out.splitlines():
        if "Geometry:" in line:
            width, height = line.split(":")[1].strip().split("x")
            return int(width), int(height)
    return 0, 0


def visible_windows(title, env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                          capture_output=True, text=True, env=env).stdout.split()


def time_start(command, title, env, shots):
    """Seconds from exec until a visible window titled title (a regular expression) is painted."""
    start = time.monotonic()
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        while time.monotonic() - start < TIMEOUT:
            found = visible_windows(title, env)
            if found:
                window = int(found[0])
                width, height = window_size(window, env)
                if width > 0 and shots.painted(window, width, height):
                    return time.monotonic() - start
            time.sleep(0.005)
        raise RuntimeError(f"{command[0]}: no painted window titled '{title}' within {TIMEOUT:.0f} s")
    finally:
        os.killpg(program.pid, 9)
        program.wait()
        # The next run starts once this one's window is gone, so that it finds its own.
        gone = time.monotonic() + 10
        while visible_windows(title, env) and time.monotonic() < gone:
            time.sleep(0.05)


def median_start(command, title, env, shots):
    runs = [time_start(command, title, env, shots) for _ in range(RUNS)]
    return statistics.median(runs), runs


def main():
    vela = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"startup_compare: {tool} is not installed; skipped")
            return
    display = ":97"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=display)
        env.pop("QT_QPA_PLATFORM", None)
        shots = Screenshots(display)
        seconds, runs = median_start([vela], "维表2010", env, shots)
        print(f"vela: {seconds * 1000:.0f} ms median ({', '.join(f'{r * 1000:.0f}' for r in runs)})")
        calc_installed = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "libreoffice-calc"],
                                        capture_output=True, text=True).stdout.startswith("install ok")
        if not calc_installed or shutil.which("libreoffice") is None:
            print("LibreOffice Calc: the desktop build (libreoffice-calc) is not installed; skipped")
            return
        with tempfile.TemporaryDirectory() as profile:
            command = ["libreoffice", "--calc", "--norestore", "--nologo", f"-env:UserInstallation=file://{profile}"]
            time_start(command, "LibreOffice Calc", env, shots)  # the first start creates the profile
            calc, calc_runs = median_start(command, "LibreOffice Calc", env, shots)
        print(f"LibreOffice Calc: {calc * 1000:.0f} ms median ({', '.join(f'{r * 1000:.0f}' for r in calc_runs)})")
        print(f"vela / LibreOffice Calc: {seconds / calc:.2f}")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
