#!/usr/bin/env python3
"""Prints a 100,000 x 10 workbook (formatted numbers, dates, Chinese text, a bold header, borders
and fills; generated as flat ODS and saved as .xls by LibreOffice) to PDF with `velacli pdf` and
with LibreOffice (soffice --convert-to pdf), and compares whole-process time and peak memory,
median of RUNS runs. Without LibreOffice there is no workbook and nothing is measured.

usage: pdf_compare.py VELACLI WORK_DIR"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

from process_measure import RUNS, load, measure_in_turns

ROWS, COLS = 100_000, 10
TARGET_SPEEDUP = 5
WORDS = "维图电子表格打印分页页眉页脚北京上海广州深圳成都"

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:number-style style:name="N1"><number:number number:decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
<number:date-style style:name="N2"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
<style:style style:name="head" style:family="table-cell"><style:table-cell-properties fo:background-color="#d9d9d9" fo:border="0.5pt solid #000000"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="num" style:family="table-cell" style:data-style-name="N1"><style:table-cell-properties fo:border="0.5pt solid #000000"/></style:style>
<style:style style:name="date" style:family="table-cell" style:data-style-name="N2"><style:table-cell-properties fo:border="0.5pt solid #000000"/></style:style>
<style:style style:name="text" style:family="table-cell"><style:table-cell-properties fo:background-color="#ffffcc" fo:border="0.5pt solid #000000"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Sheet1">
"""
TAIL = "</table:table></office:spreadsheet></office:body></office:document>\n"


def cell(row, col):
    if col % 5 == 1:
        day = 1 + (row * 7 + col) % 28
        return (f'<table:table-cell table:style-name="date" office:value-type="date" '
                f'office:date-value="2024-{1 + row % 12:02d}-{day:02d}"/>')
    if col % 5 == 3:
        text = "".join(random.choice(WORDS) for _ in range(2 + (row + col) % 5))
        return f'<table:table-cell table:style-name="text" office:value-type="string"><text:p>{text}</text:p></table:table-cell>'
    value = random.uniform(-1e6, 1e6)
    return f'<table:table-cell table:style-name="num" office:value-type="float" office:value="{value:.4f}"/>'


def write_fods(path):
    random.seed(20241213)
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEAD)
        out.write("<table:table-row>" + "".join(
            f'<table:table-cell table:style-name="head" office:value-type="string"><text:p>列{c + 1}</text:p></table:table-cell>'
            for c in range(COLS)) + "</table:table-row>\n")
        for r in range(ROWS):
            out.write("<table:table-row>" + "".join(cell(r, c) for c in range(COLS)) + "</table:table-row>\n")
        out.write(TAIL)


def pages(pdf):
    if shutil.which("pdfinfo") is None:
        return "?"
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    return next((line.split()[1] for line in info.splitlines() if line.startswith("Pages:")), "?")


def main():
    velacli, work = sys.argv[1], sys.argv[2]
    if shutil.which("soffice") is None:
        print("pdf_compare: LibreOffice (soffice) is not installed; skipped")
        return
    os.makedirs(work, exist_ok=True)
    xls = os.path.join(work, "print_100k.xls")
    profile = tempfile.mkdtemp(prefix="vela-bench-profile-")
    out_dir = tempfile.mkdtemp(prefix="vela-bench-out-")
    env = dict(os.environ, HOME=profile, QT_QPA_PLATFORM="offscreen")
    try:
        if not os.path.exists(xls):
            fods = os.path.join(work, "print_100k.fods")
            write_fods(fods)
            subprocess.run(["soffice", "--headless", "--convert-to", "xls:MS Excel 97", "--outdir", work, fods],
                           check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ours_pdf = os.path.join(out_dir, "velacli.pdf")
        office = ["soffice", "--headless", "--convert-to", "pdf", "--outdir", out_dir, xls]
        # The first run makes LibreOffice's profile; it is not measured.
        subprocess.run(office, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        runs = [("velacli pdf", [velacli, "pdf", xls, ours_pdf], ours_pdf),
                ("LibreOffice", office, os.path.join(out_dir, "print_100k.pdf"))]
        print(f"{'program':<14}{'seconds':>10}{'cpu s':>8}{'peak MB':>10}{'pages':>8}   median of {RUNS} runs "
              f"({ROWS} rows x {COLS} columns, {os.path.getsize(xls) // 1024} KB; {load()})")
        results = {}
        measured = measure_in_turns([(command, os.devnull) for _, command, _ in runs], env)
        for (name, _, pdf), (median, every) in zip(runs, measured):
            results[name] = median
            print(f"{name:<14}{median.seconds:>10.2f}{median.cpu_seconds:>8.2f}{median.peak_mb:>10.1f}{pages(pdf):>8}   runs: "
                  + ", ".join(f"{r.seconds:.2f}" for r in every))
        ours, peer = results["velacli pdf"], results["LibreOffice"]
        print(f"velacli pdf vs LibreOffice: {peer.seconds / ours.seconds:.1f}x faster by wall time, "
              f"{peer.cpu_seconds / ours.cpu_seconds:.1f}x by CPU time (target >= {TARGET_SPEEDUP})")
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
