#!/usr/bin/env python3
"""Find and replace in a sheet of N cells (bench_find, in process, median of 3) against the same
cells as tab-separated text: find-next of the text only the last cell holds against
`grep -F -i -m1`, replace-all of a text one cell in ten holds against `sed 's/abc/xyz/g'` (whole
process, median of 3). Prints wall and CPU times side by side, with the machine's load.

usage: find_compare.py BENCH_FIND WORK_DIR"""
import os
import subprocess
import sys

from process_measure import benchmark_medians_ms, load, measure

COUNTS = (100_000, 1_000_000)


def main():
    bench, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    print(f"({load()} before)")
    medians = benchmark_medians_ms(bench)
    print(f"{'cells':>9}  {'operation':<22} {'sheet ms':>9} {'cpu':>7} {'tool ms':>8} {'cpu':>7} {'ratio':>6} {'cpu':>6}")
    for count in COUNTS:
        path = os.path.join(work, f"find_cells_{count}.tsv")
        subprocess.run([bench, "--write-cells", str(count), path], check=True)
        rows = [
            ("find-next by rows", "BM_FindNextByRows", ["grep", "-F", "-i", "-m1", "终点zq", path]),
            ("find-next by columns", "BM_FindNextByColumns", ["grep", "-F", "-i", "-m1", "终点zq", path]),
            ("replace-all", "BM_ReplaceAll", ["sed", "s/abc/xyz/g", path]),
        ]
        for label, name, command in rows:
            ours, ours_cpu = medians[f"{name}/{count}/iterations:1/repeats:3"]
            tool = measure(command)[0]
            tool_ms, tool_cpu = tool.seconds * 1000, tool.cpu_seconds * 1000
            print(f"{count:>9}  {label:<22} {ours:>9.1f} {ours_cpu:>7.1f} {tool_ms:>8.1f} {tool_cpu:>7.1f} "
                  f"{ours / tool_ms:>6.2f} {ours_cpu / max(tool_cpu, 0.1):>6.2f}")
    print(f"({load()} after)")


if __name__ == "__main__":
    main()
