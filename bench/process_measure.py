"""Shared by the comparisons: the generated 1,000,000-cell table, the measuring of whole program
runs (wall time, CPU time and peak resident memory, median of RUNS runs, the programs of one
comparison taking turns so that each sees the same load) and the medians of a Google Benchmark
program."""
import json
import os
import random
import statistics
import subprocess
import sys
from typing import NamedTuple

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


class Run(NamedTuple):
    seconds: float      # wall time
    cpu_seconds: float  # user + system time of the program and its descendants
    peak_mb: float      # the largest resident set among them


# Runs the command in a child of a fresh interpreter and prints its status, wall time, CPU time and
# peak resident memory. RUSAGE_CHILDREN covers the waited-for descendants, which for LibreOffice
# includes soffice.bin itself (its launcher waits for it).
RUNNER = """import resource, subprocess, sys, time
out = open(sys.argv[1], "wb")
start = time.monotonic()
status = subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.DEVNULL).returncode
seconds = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(status, seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss)"""


def measure_once(command, stdout_path=os.devnull, env=None):
    out = subprocess.run([sys.executable, "-c", RUNNER, stdout_path] + command,
                         capture_output=True, text=True, env=env).stdout
    status, seconds, cpu, kilobytes = out.split()
    if status != "0":
        raise RuntimeError(f"{command[0]} failed with status {status}")
    return Run(float(seconds), float(cpu), int(kilobytes) / 1024)


def median_run(runs):
    return Run(*(statistics.median(values) for values in zip(*runs)))


def measure(command, stdout_path=os.devnull, env=None, runs=RUNS):
    """(the median of each figure, every run) of runs runs."""
    every = [measure_once(command, stdout_path, env) for _ in range(runs)]
    return median_run(every), every


def measure_in_turns(commands, env=None, runs=RUNS):
    """commands: (command, stdout_path) pairs, run one after the other runs times over; gives
    (medians, every run) for each command, in order."""
    every = [[] for _ in commands]
    for _ in range(runs):
        for i, (command, stdout_path) in enumerate(commands):
            every[i].append(measure_once(command, stdout_path, env))
    return [(median_run(r), r) for r in every]


def compare_with_peer(label, names, ours, theirs, stdout_path, env, cells, target):
    """Measures velacli's command and the peer's in turns and prints a row for each (medians of
    wall time, CPU time, peak memory and peak bytes per cell, then every run's wall time) and the
    ratios against the target."""
    print(f"({load()})")
    results = measure_in_turns([(ours, stdout_path), (theirs, stdout_path)], env)
    for name, (median, every) in zip(names, results):
        print(f"{name:<32}{median.seconds:>10.2f}{median.cpu_seconds:>8.2f}{median.peak_mb:>10.1f}"
              f"{median.peak_mb * 1024 * 1024 / cells:>9.0f}   runs: " + ", ".join(f"{r.seconds:.2f}" for r in every))
    (our, _), (peer, _) = results
    print(f"{label}: velacli {peer.seconds / our.seconds:.1f}x faster by wall time, "
          f"{peer.cpu_seconds / our.cpu_seconds:.1f}x by CPU time (target >= {target}), "
          f"peak {our.peak_mb:.0f} MB beside the peer's {peer.peak_mb:.0f} MB")


COMPARISON_HEADER = f"{'program':<32}{'seconds':>10}{'cpu s':>8}{'peak MB':>10}{'B/cell':>9}"


def load():
    """The machine's load averages over 1, 5 and 15 minutes, as uptime shows them."""
    return "load " + ", ".join(f"{value:.1f}" for value in os.getloadavg())


def benchmark_medians_ms(bench, *args):
    """The median real and CPU time in milliseconds of each run of a Google Benchmark program that
    reports aggregates, by run name."""
    result = subprocess.run([bench, "--benchmark_format=json", *args], stdout=subprocess.PIPE, check=True, text=True)
    return {run["run_name"]: (run["real_time"], run["cpu_time"]) for run in json.loads(result.stdout)["benchmarks"]
            if run.get("aggregate_name") == "median"}
