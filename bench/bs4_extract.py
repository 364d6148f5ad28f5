#!/usr/bin/env python3
"""What users would otherwise run: BeautifulSoup with lxml takes the text of the chapter's
div from the same page bytes. Prints the median seconds of the runs.

usage: bs4_extract.py PAGE RUNS [DIV_ID]"""
import statistics
import sys
import time

from bs4 import BeautifulSoup


def extract(page, div_id):
    soup = BeautifulSoup(page, "lxml")
    return soup.find("div", id=div_id).get_text()


def main():
    page = open(sys.argv[1], "rb").read()
    runs = int(sys.argv[2])
    div_id = sys.argv[3] if len(sys.argv) > 3 else "htmlContent"
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        text = extract(page, div_id)
        times.append(time.perf_counter() - start)
    if not text:
        sys.exit("no text found")
    print(f"{statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
