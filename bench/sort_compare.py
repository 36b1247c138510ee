#!/usr/bin/env python3
"""Sorts generated rows of 4 columns (an ASCII word, a decimal, an integer, a second text) in a
sheet (bench_sort, in process, median of 3) and the same rows written as tab-separated text with
GNU sort (whole process, median of 3): by the decimal column as numbers and by the word column
as bytes, both stable. Prints the figures side by side, and the sheet's undo and redo of the big
sort.

usage: sort_compare.py BENCH_SORT WORK_DIR"""
import json
import os
import statistics
import subprocess
import sys
import time

COUNTS = (100_000, 1_000_000)
KEYS = (("BM_SortByDecimal", "decimal", ["-k2,2n"]), ("BM_SortByWord", "word", ["-k1,1"]))


def gnu_sort_ms(path, key):
    env = dict(os.environ, LC_ALL="C")
    times = []
    for _ in range(3):
        start = time.monotonic()
        subprocess.run(["sort", "-s", "-t", "\t", *key, path], stdout=subprocess.DEVNULL, env=env, check=True)
        times.append((time.monotonic() - start) * 1000)
    return statistics.median(times)


def sheet_medians_ms(bench):
    result = subprocess.run([bench, "--benchmark_format=json"], stdout=subprocess.PIPE, check=True, text=True)
    medians = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            medians[run["run_name"]] = run["real_time"]
    return medians


def main():
    bench, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    medians = sheet_medians_ms(bench)
    print(f"{'rows':>9}  {'key':<8} {'sheet ms':>9} {'GNU sort ms':>12} {'ratio':>6}")
    for count in COUNTS:
        path = os.path.join(work, f"sort_rows_{count}.tsv")
        subprocess.run([bench, "--write-rows", str(count), path], check=True)
        for name, label, key in KEYS:
            ours = medians[f"{name}/{count}/iterations:1/repeats:3"]
            gnu = gnu_sort_ms(path, key)
            print(f"{count:>9}  {label:<8} {ours:>9.1f} {gnu:>12.1f} {ours / gnu:>6.2f}")
        undo_redo = medians[f"BM_SortUndoRedo/{count}/iterations:1/repeats:3"]
        print(f"{count:>9}  undo and redo of the decimal sort: {undo_redo:.1f} ms")


if __name__ == "__main__":
    main()
