#!/usr/bin/env python3
"""Reads a 1,000,000-cell XLS workbook (50,000 rows x 20 columns of numbers and Chinese text,
written by LibreOffice from a generated CSV) with `velacli cat --raw` and compares whole-process
time and peak memory with LibreOffice (soffice --convert-to csv) and Gnumeric (ssconvert)
converting the same file to CSV. Each program writes its output to a file; the figures are the
median of RUNS runs. A peer that is not installed is skipped; without LibreOffice there is no
workbook to read and nothing is measured. With BENCH_XLS_READER (build/.../bench_xls_reader) the
reader's cells per second inside one process are reported as well.

usage: xls_cat_compare.py VELACLI WORK_DIR [BENCH_XLS_READER]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from process_measure import COLS, ROWS, RUNS, load, measure_in_turns, write_csv

TARGET_SPEEDUP, TARGET_MEMORY = 15, 0.25


def reader_cells_per_second(bench, xls):
    env = dict(os.environ, VELA_BENCH_XLS=xls)
    out = subprocess.run([bench, "--benchmark_filter=BM_ReadXlsFile", "--benchmark_format=json",
                          "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, env=env, check=True).stdout
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            return run["items_per_second"]
    return None


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    bench = sys.argv[3] if len(sys.argv) > 3 else None
    if shutil.which("soffice") is None:
        print("xls_cat_compare: LibreOffice (soffice) is not installed; skipped")
        return
    os.makedirs(work, exist_ok=True)
    xls = os.path.join(work, "cells_1m.xls")
    profile = tempfile.mkdtemp(prefix="vela-bench-profile-")
    out_dir = tempfile.mkdtemp(prefix="vela-bench-out-")
    env = dict(os.environ, HOME=profile)
    try:
        if not os.path.exists(xls):
            csv = os.path.join(work, "cells_1m.csv")
            write_csv(csv)
            subprocess.run(["soffice", "--headless", "--infilter=CSV:44,34,76,1", "--convert-to",
                            "xls:MS Excel 97", "--outdir", work, csv], check=True, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        office = ["soffice", "--headless", "--convert-to", "csv", "--outdir", out_dir, xls]
        # The first run makes LibreOffice's profile; it is not measured.
        subprocess.run(office, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        runs = [("velacli cat", [velacli, "cat", "--raw", xls], os.path.join(out_dir, "velacli.txt")),
                ("LibreOffice", office, os.devnull)]
        if shutil.which("ssconvert"):
            runs.append(("Gnumeric", ["ssconvert", xls, os.path.join(out_dir, "g.csv")], os.devnull))
        else:
            print("xls_cat_compare: Gnumeric (ssconvert) is not installed; skipped")
        cells = ROWS * COLS
        print(f"{'program':<14}{'seconds':>10}{'cpu s':>8}{'peak MB':>10}{'cells/s':>14}   median of {RUNS} runs "
              f"({ROWS} rows x {COLS} columns, {os.path.getsize(xls) // 1024} KB; {load()})")
        results = {}
        measured = measure_in_turns([(command, stdout_path) for _, command, stdout_path in runs], env)
        for (name, _, _), (median, every) in zip(runs, measured):
            results[name] = median
            print(f"{name:<14}{median.seconds:>10.2f}{median.cpu_seconds:>8.2f}{median.peak_mb:>10.1f}"
                  f"{cells / median.seconds:>14,.0f}   runs: " + ", ".join(f"{r.seconds:.2f}" for r in every))
        ours, peer = results["velacli cat"], results["LibreOffice"]
        print(f"velacli cat vs LibreOffice: {peer.seconds / ours.seconds:.1f}x faster by wall time, "
              f"{peer.cpu_seconds / ours.cpu_seconds:.1f}x by CPU time (target >= {TARGET_SPEEDUP}), "
              f"{ours.peak_mb / peer.peak_mb * 100:.0f}% of its peak memory (target <= {TARGET_MEMORY * 100:.0f}%)")
        if bench:
            rate = reader_cells_per_second(bench, xls)
            if rate:
                print(f"reader in process (compound file and records, file in memory): {rate:,.0f} cells/s")
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
