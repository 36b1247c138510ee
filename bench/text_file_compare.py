#!/usr/bin/env python3
"""Tab-separated text files against LibreOffice, whole process, median of RUNS runs taken in turns:
- `velacli convert big.txt copy.txt` of the shared 1,000,000-cell table (50,000 rows x 20
  columns, UTF-8) against soffice reading and writing the same text with its text filter;
- `velacli convert` of a 100,000-cell .txt (the first 5,000 rows) to .xls and that .xls back to
  .txt, against soffice doing the same two conversions.
Without LibreOffice nothing is measured.

usage: text_file_compare.py VELACLI WORK_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile

from process_measure import COLS, COMPARISON_HEADER, ROWS, RUNS, compare_with_peer, generate_rows

TARGET_SPEEDUP = 10
SMALL_ROWS = 5_000
# Tab-separated, double-quoted fields, UTF-8 (76), from the first line.
TEXT_FILTER = "Text - txt - csv (StarCalc):9,34,76,1"


def write_table(big, small):
    with open(big, "w", encoding="utf-8") as whole, open(small, "w", encoding="utf-8") as part:
        for r, fields in generate_rows():
            line = "\t".join(fields) + "\n"
            whole.write(line)
            if r < SMALL_ROWS:
                part.write(line)


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    if shutil.which("soffice") is None:
        print("text_file_compare: LibreOffice (soffice) is not installed; skipped")
        return
    os.makedirs(work, exist_ok=True)
    big, small = os.path.join(work, "big_text.txt"), os.path.join(work, "small_text.txt")
    if not (os.path.exists(big) and os.path.exists(small)):
        write_table(big, small)
    profile = tempfile.mkdtemp(prefix="vela-bench-profile-")
    out_dir = tempfile.mkdtemp(prefix="vela-bench-out-")
    env = dict(os.environ, HOME=profile)
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}

    def office(source, target_type, infilter=TEXT_FILTER):
        return ["soffice", "--headless", f"--infilter={infilter}", "--convert-to", target_type, "--outdir", out_dir, source]

    try:
        # The first run makes LibreOffice's profile; it is not measured.
        subprocess.run(office(small, "xls"), env=env, check=True, **quiet)
        small_xls = os.path.join(out_dir, "small_text.xls")
        ours_xls = os.path.join(out_dir, "ours.xls")
        subprocess.run([velacli, "convert", small, ours_xls], check=True, **quiet)
        cases = [
            ("1,000,000 cells .txt to .txt", ROWS * COLS,
             [velacli, "convert", big, os.path.join(out_dir, "copy.txt")],
             office(big, f"csv:{TEXT_FILTER}")),
            ("100,000 cells .txt to .xls", SMALL_ROWS * COLS,
             [velacli, "convert", small, ours_xls],
             office(small, "xls")),
            ("100,000 cells .xls to .txt", SMALL_ROWS * COLS,
             [velacli, "convert", ours_xls, os.path.join(out_dir, "back.txt")],
             office(small_xls, f"csv:{TEXT_FILTER}", "MS Excel 97")),
        ]
        print(f"{COMPARISON_HEADER}   median of {RUNS} runs")
        stdout_path = os.path.join(out_dir, "stdout.txt")
        for label, cells, ours, theirs in cases:
            compare_with_peer(label, ("velacli", "LibreOffice"), ours, theirs, stdout_path, env, cells, TARGET_SPEEDUP)
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
