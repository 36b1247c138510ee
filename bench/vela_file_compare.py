#!/usr/bin/env python3
"""Native workbook files against LibreOffice: the 1,000,000 cells of xls_cat_compare.py (50,000 rows
x 20 columns) plus a formula column, with two columns in number formats (thousands separators and
percent), as big.vela (typed into `velacli calc --save`) and as big.ods (LibreOffice's import of
the same table). Measured, whole process, median of RUNS runs:
- `velacli convert big.vela copy.vela` against `soffice --headless --convert-to ods` of big.ods;
- `velacli cat big.vela` against `soffice --headless --convert-to csv` of big.ods;
- with big.xls, LibreOffice's own export of big.ods: `velacli convert big.xls big.vela` against
  `--convert-to ods` of big.xls, `velacli convert big.vela big.xls` against `--convert-to xls` of
  big.ods, and `velacli cat big.xls` against the CSV conversion above.
Without LibreOffice nothing is measured.

usage: vela_file_compare.py VELACLI WORK_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile

from process_measure import COLS, COMPARISON_HEADER, ROWS, RUNS, compare_with_peer, generate_rows

TARGET_SPEEDUP = 10


def table_rows():
    """The shared table with column B in thousands separators, column E in percent and a formula
    after the last column."""
    for r, fields in generate_rows():
        fields[1] = f"{float(fields[1]):,.4f}"
        fields[4] = f"{int(fields[4]) / 1000:.1f}%"
        fields.append(f"=A{r + 1}*2")
        yield fields


def write_inputs(tsv, csv):
    with open(tsv, "w", encoding="utf-8") as typed, open(csv, "w", encoding="utf-8") as office:
        for fields in table_rows():
            typed.write("\t".join(fields) + "\n")
            office.write(",".join(f'"{f}"' if "," in f else f for f in fields) + "\n")


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    if shutil.which("soffice") is None:
        print("vela_file_compare: LibreOffice (soffice) is not installed; skipped")
        return
    os.makedirs(work, exist_ok=True)
    vela, ods, xls = (os.path.join(work, name) for name in ("big.vela", "big.ods", "big.xls"))
    profile = tempfile.mkdtemp(prefix="vela-bench-profile-")
    out_dir = tempfile.mkdtemp(prefix="vela-bench-out-")
    env = dict(os.environ, HOME=profile)
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    try:
        if not (os.path.exists(vela) and os.path.exists(ods)):
            tsv, csv = os.path.join(work, "big.txt"), os.path.join(work, "big.csv")
            write_inputs(tsv, csv)
            subprocess.run([velacli, "calc", tsv, "--save", vela], check=True, stdout=subprocess.DEVNULL)
            subprocess.run(["soffice", "--headless", "--infilter=CSV:44,34,76,1,,0,false,true", "--convert-to", "ods",
                            "--outdir", work, csv], check=True, env=env, **quiet)
        if not os.path.exists(xls):
            subprocess.run(["soffice", "--headless", "--convert-to", "xls:MS Excel 97", "--outdir", work, ods],
                           check=True, env=env, **quiet)
        to_ods = ["soffice", "--headless", "--convert-to", "ods", "--outdir", out_dir, ods]
        to_csv = ["soffice", "--headless", "--convert-to", "csv", "--outdir", out_dir, ods]
        # The first run makes LibreOffice's profile; it is not measured.
        subprocess.run(to_csv, env=env, check=True, **quiet)
        cells = ROWS * (COLS + 1)
        print(f"{COMPARISON_HEADER}   median of {RUNS} runs ({ROWS} rows x "
              f"{COLS + 1} columns; big.vela {os.path.getsize(vela) // 1024} KB, big.ods {os.path.getsize(ods) // 1024} KB)")
        pairs = [("save a copy", [velacli, "convert", vela, os.path.join(out_dir, "copy.vela")], to_ods),
                 ("print as text", [velacli, "cat", vela], to_csv),
                 ("open an .xls", [velacli, "convert", xls, os.path.join(out_dir, "from_xls.vela")],
                  ["soffice", "--headless", "--convert-to", "ods", "--outdir", out_dir, xls]),
                 ("save as .xls", [velacli, "convert", vela, os.path.join(out_dir, "copy.xls")],
                  ["soffice", "--headless", "--convert-to", "xls:MS Excel 97", "--outdir", out_dir, ods]),
                 ("print an .xls as text", [velacli, "cat", xls], to_csv)]
        stdout_path = os.path.join(out_dir, "stdout.txt")
        for label, ours, theirs in pairs:
            compare_with_peer(label, (f"velacli {ours[1]}", f"LibreOffice {label}"), ours, theirs, stdout_path, env,
                              ROWS * (COLS + 1), TARGET_SPEEDUP)
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
