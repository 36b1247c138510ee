#!/usr/bin/env python3
"""Whole-process comparison of formula workbooks: `velacli calc` against hyperformula (node,
bench/hyperformula_calc.js) on the same tab-separated files: the 1,000,000-formula chain
(=A{r-1}+1), a 100,000-row x 10-column block of =A{r}*B{r}+C{r-1} over three input columns, and the
100,000-formula chain. Each program reads the file, calculates every formula and prints every
cell; the median wall time of RUNS runs and the largest peak resident memory are printed.

usage: formula_process_compare.py VELACLI WORK_DIR"""
import os
import statistics
import subprocess
import sys
import time

RUNS = 3
HERE = os.path.dirname(os.path.abspath(__file__))


def write_chain(path, length):
    with open(path, "w") as out:
        out.write("1\n")
        for row in range(2, length + 1):
            out.write(f"=A{row - 1}+1\n")


def write_block(path, rows=100_000, cols=10):
    with open(path, "w") as out:
        out.write("0\t0\t0\n")
        for row in range(2, rows + 2):
            r = row - 1
            formula = f"=A{row}*B{row}+C{row - 1}"
            out.write(f"{r % 7}\t{r % 5}\t{r % 3}\t" + "\t".join([formula] * cols) + "\n")


def run_once(command):
    """Wall seconds and peak resident MiB of one run whose output is discarded."""
    start = time.monotonic()
    with open(os.devnull, "w") as sink:
        process = subprocess.Popen(command, stdout=sink)
        _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.monotonic() - start
    if status != 0:
        raise SystemExit(f"{command} failed with status {status}")
    return elapsed, usage.ru_maxrss / 1024


def measure(command):
    runs = [run_once(command) for _ in range(RUNS)]
    return statistics.median(r[0] for r in runs), max(r[1] for r in runs)


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    inputs = [
        ("1,000,000-formula chain", "chain_1m.txt", lambda p: write_chain(p, 1_000_000)),
        ("100,000 x 10 block of =A{r}*B{r}+C{r-1}", "block_1m.txt", write_block),
        ("100,000-formula chain", "chain_100k.txt", lambda p: write_chain(p, 100_000)),
    ]
    print(f"whole process, median of {RUNS} runs (wall time, peak resident memory)")
    for label, name, write in inputs:
        path = os.path.join(work, name)
        if not os.path.exists(path):
            write(path)
        vela_s, vela_mib = measure([velacli, "calc", path])
        theirs_s, theirs_mib = measure(["node", "--max-old-space-size=8192", os.path.join(HERE, "hyperformula_calc.js"), path])
        print(f"{label}: velacli calc {vela_s:.2f} s, {vela_mib:.0f} MiB; hyperformula {theirs_s:.2f} s, "
              f"{theirs_mib:.0f} MiB; {theirs_s / vela_s:.1f}x faster, {theirs_mib / vela_mib:.1f}x less memory")


if __name__ == "__main__":
    main()
