"""Shared by the whole-program comparisons: the generated 1,000,000-cell table and the measuring of
one program run (wall time and peak resident memory, median of RUNS runs)."""
import random
import statistics
import subprocess
import sys

ROWS, COLS = 50_000, 20
RUNS = 3

WORDS = "维图电子表格读取工作簿单元格数据共享字符串北京上海广州深圳成都"


def generate_rows():
    """ROWS rows of COLS fields: integers, numbers with four decimals and Chinese text."""
    random.seed(20240316)
    for r in range(ROWS):
        fields = []
        for c in range(COLS):
            if c % 4 == 3:
                fields.append("".join(random.choice(WORDS) for _ in range(2 + (r + c) % 6)) + str(r % 97))
            elif c % 4 == 1:
                fields.append(f"{random.uniform(-1e6, 1e6):.4f}")
            else:
                fields.append(str(random.randint(-100000, 100000)))
        yield r, fields


def write_csv(path):
    with open(path, "w", encoding="utf-8") as out:
        for _, fields in generate_rows():
            out.write(",".join(fields) + "\n")


# Runs the command in a child of a fresh interpreter and prints its status, wall time and peak
# resident memory. RUSAGE_CHILDREN gives the largest resident set among the waited-for
# descendants, which for LibreOffice is soffice.bin itself (its launcher waits for it).
RUNNER = """import resource, subprocess, sys, time
out = open(sys.argv[1], "wb")
start = time.monotonic()
status = subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.DEVNULL).returncode
print(status, time.monotonic() - start, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)"""


def measure_once(command, stdout_path, env):
    out = subprocess.run([sys.executable, "-c", RUNNER, stdout_path] + command,
                         capture_output=True, text=True, env=env).stdout
    status, seconds, kilobytes = out.split()
    if status != "0":
        raise RuntimeError(f"{command[0]} failed with status {status}")
    return float(seconds), int(kilobytes) / 1024


def measure(command, stdout_path, env, runs=RUNS):
    """(median seconds, median peak MB, every run's seconds) of runs runs."""
    results = [measure_once(command, stdout_path, env) for _ in range(runs)]
    return statistics.median(r[0] for r in results), statistics.median(r[1] for r in results), [r[0] for r in results]
