#!/usr/bin/env python3
"""Sorts generated rows of 4 columns (an ASCII word, a decimal, an integer, a second text) in a
sheet (bench_sort, in process, median of 3) and the same rows written as tab-separated text with
GNU sort (whole process, median of 3): by the decimal column as numbers and by the word column
as bytes, both stable. Prints the figures side by side, and the sheet's undo and redo of the big
sort.

usage: sort_compare.py BENCH_SORT WORK_DIR"""
import os
import subprocess
import sys

from process_measure import benchmark_medians_ms, load, measure

COUNTS = (100_000, 1_000_000)
KEYS = (("BM_SortByDecimal", "decimal", ["-k2,2n"]), ("BM_SortByWord", "word", ["-k1,1"]))


def main():
    bench, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C")
    print(f"({load()} before)")
    medians = benchmark_medians_ms(bench)
    print(f"{'rows':>9}  {'key':<8} {'sheet ms':>9} {'cpu':>7} {'GNU sort ms':>12} {'cpu':>7} {'ratio':>6}")
    for count in COUNTS:
        path = os.path.join(work, f"sort_rows_{count}.tsv")
        subprocess.run([bench, "--write-rows", str(count), path], check=True)
        for name, label, key in KEYS:
            ours, ours_cpu = medians[f"{name}/{count}/iterations:1/repeats:3"]
            gnu = measure(["sort", "-s", "-t", "\t", *key, path], env=env)[0]
            print(f"{count:>9}  {label:<8} {ours:>9.1f} {ours_cpu:>7.1f} {gnu.seconds * 1000:>12.1f} "
                  f"{gnu.cpu_seconds * 1000:>7.1f} {ours / (gnu.seconds * 1000):>6.2f}")
        undo_redo = medians[f"BM_SortUndoRedo/{count}/iterations:1/repeats:3"][0]
        print(f"{count:>9}  undo and redo of the decimal sort: {undo_redo:.1f} ms")
    print(f"({load()} after)")


if __name__ == "__main__":
    main()
