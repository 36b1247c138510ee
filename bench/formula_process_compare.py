#!/usr/bin/env python3
"""Whole-process comparison of formula workbooks: `velacli calc` against hyperformula (node,
bench/hyperformula_calc.js) on the same tab-separated files: the 1,000,000-formula chain
(=A{r-1}+1), a 100,000-row x 10-column block of =A{r}*B{r}+C{r-1} over three input columns, and the
100,000-formula chain. Each program reads the file, calculates every formula and prints every
cell; the medians of RUNS runs (wall time, CPU time, peak resident memory) are printed.

usage: formula_process_compare.py VELACLI WORK_DIR"""
import os
import sys

from process_measure import RUNS, load, measure_in_turns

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


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    inputs = [
        ("1,000,000-formula chain", "chain_1m.txt", lambda p: write_chain(p, 1_000_000)),
        ("100,000 x 10 block of =A{r}*B{r}+C{r-1}", "block_1m.txt", write_block),
        ("100,000-formula chain", "chain_100k.txt", lambda p: write_chain(p, 100_000)),
    ]
    print(f"whole process, median of {RUNS} runs taken in turns (wall time, CPU time, peak resident memory)")
    for label, name, write in inputs:
        path = os.path.join(work, name)
        if not os.path.exists(path):
            write(path)
        print(f"({load()})")
        (vela, _), (theirs, _) = measure_in_turns([
            ([velacli, "calc", path], os.devnull),
            (["node", "--max-old-space-size=8192", os.path.join(HERE, "hyperformula_calc.js"), path], os.devnull)])
        print(f"{label}: velacli calc {vela.seconds:.2f} s (cpu {vela.cpu_seconds:.2f} s), {vela.peak_mb:.0f} MiB; "
              f"hyperformula {theirs.seconds:.2f} s (cpu {theirs.cpu_seconds:.2f} s), {theirs.peak_mb:.0f} MiB; "
              f"{theirs.seconds / vela.seconds:.1f}x faster by wall time, {theirs.cpu_seconds / vela.cpu_seconds:.1f}x by CPU time, "
              f"{theirs.peak_mb / vela.peak_mb:.1f}x less memory")


if __name__ == "__main__":
    main()
