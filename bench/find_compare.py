#!/usr/bin/env python3
"""Find and replace in a sheet of N cells (bench_find, in process, median of 3) against the same
cells as tab-separated text: find-next of the text only the last cell holds against
`grep -F -i -m1`, replace-all of a text one cell in ten holds against `sed 's/abc/xyz/g'` (whole
process, median of 3). Prints the figures side by side.

usage: find_compare.py BENCH_FIND WORK_DIR"""
import json
import os
import statistics
import subprocess
import sys
import time

COUNTS = (100_000, 1_000_000)


def process_ms(command):
    times = []
    for _ in range(3):
        start = time.monotonic()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
        times.append((time.monotonic() - start) * 1000)
    return statistics.median(times)


def sheet_medians_ms(bench):
    result = subprocess.run([bench, "--benchmark_format=json"], stdout=subprocess.PIPE, check=True, text=True)
    return {run["run_name"]: run["real_time"] for run in json.loads(result.stdout)["benchmarks"]
            if run.get("aggregate_name") == "median"}


def main():
    bench, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    medians = sheet_medians_ms(bench)
    print(f"{'cells':>9}  {'operation':<22} {'sheet ms':>9} {'tool ms':>8} {'ratio':>6}")
    for count in COUNTS:
        path = os.path.join(work, f"find_cells_{count}.tsv")
        subprocess.run([bench, "--write-cells", str(count), path], check=True)
        rows = [
            ("find-next by rows", "BM_FindNextByRows", ["grep", "-F", "-i", "-m1", "终点zq", path]),
            ("find-next by columns", "BM_FindNextByColumns", ["grep", "-F", "-i", "-m1", "终点zq", path]),
            ("replace-all", "BM_ReplaceAll", ["sed", "s/abc/xyz/g", path]),
        ]
        for label, name, command in rows:
            ours = medians[f"{name}/{count}/iterations:1/repeats:3"]
            tool = process_ms(command)
            print(f"{count:>9}  {label:<22} {ours:>9.1f} {tool:>8.1f} {ours / tool:>6.2f}")


if __name__ == "__main__":
    main()
