#!/usr/bin/env python3
"""Reads a 1,000,000-cell XLS workbook (50,000 rows x 20 columns of numbers and Chinese text,
written by LibreOffice from a generated CSV) with `velacli cat` and compares whole-process time and
peak memory with LibreOffice and Gnumeric converting the same file to CSV. A peer that is not
installed is skipped; without LibreOffice there is no workbook to read and nothing is measured.

usage: xls_cat_compare.py VELACLI WORK_DIR"""
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ROWS, COLS = 50_000, 20


def write_csv(path):
    random.seed(20240316)
    words = "维图电子表格读取工作簿单元格数据共享字符串北京上海广州深圳成都"
    with open(path, "w", encoding="utf-8") as out:
        for r in range(ROWS):
            fields = []
            for c in range(COLS):
                if c % 4 == 3:
                    fields.append("".join(random.choice(words) for _ in range(2 + (r + c) % 6)) + str(r % 97))
                elif c % 4 == 1:
                    fields.append(f"{random.uniform(-1e6, 1e6):.4f}")
                else:
                    fields.append(str(random.randint(-100000, 100000)))
            out.write(",".join(fields) + "\n")


def measure(command, env=None):
    """Runs command alone in a fresh process group; returns (seconds, peak resident MB)."""
    runner = ("import resource,subprocess,sys,time;t=time.monotonic();"
              "r=subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL);"
              "e=time.monotonic()-t;"
              "print(r.returncode,e,resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", runner] + command, capture_output=True, text=True, env=env).stdout
    status, seconds, kilobytes = out.split()
    if status != "0":
        raise RuntimeError(f"{command[0]} failed with status {status}")
    return float(seconds), int(kilobytes) / 1024


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    if shutil.which("soffice") is None:
        print("xls_cat_compare: LibreOffice (soffice) is not installed; skipped")
        return
    os.makedirs(work, exist_ok=True)
    xls = os.path.join(work, "cells_1m.xls")
    profile = tempfile.mkdtemp(prefix="vela-bench-profile-")
    env = dict(os.environ, HOME=profile)
    try:
        if not os.path.exists(xls):
            csv = os.path.join(work, "cells_1m.csv")
            write_csv(csv)
            subprocess.run(["soffice", "--headless", "--infilter=CSV:44,34,76,1", "--convert-to",
                            "xls:MS Excel 97", "--outdir", work, csv], check=True, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out_dir = tempfile.mkdtemp(prefix="vela-bench-out-")
        runs = [("velacli cat", [velacli, "cat", xls], None),
                ("LibreOffice", ["soffice", "--headless", "--convert-to", "csv", "--outdir", out_dir, xls], env)]
        if shutil.which("ssconvert"):
            runs.append(("Gnumeric", ["ssconvert", xls, os.path.join(out_dir, "g.csv")], env))
        else:
            print("xls_cat_compare: Gnumeric (ssconvert) is not installed; skipped")
        results = {}
        print(f"{'program':<14}{'seconds':>10}{'peak MB':>10}   ({ROWS} rows x {COLS} columns, "
              f"{os.path.getsize(xls) // 1024} KB)")
        for name, command, run_env in runs:
            results[name] = measure(command, run_env)
            print(f"{name:<14}{results[name][0]:>10.2f}{results[name][1]:>10.1f}")
        ours, office = results["velacli cat"], results["LibreOffice"]
        print(f"velacli cat vs LibreOffice: {office[0] / ours[0]:.1f}x faster (target >= 10), "
              f"{ours[1] / office[1] * 100:.0f}% of its peak memory (target <= 33%)")
        shutil.rmtree(out_dir, ignore_errors=True)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
