#!/usr/bin/env python3
"""Lines per second of lexvarn.Recognizer.recognize_many against
lexvarn-cli --lines on the same short lines (sentences of the Examples/ texts,
repeated to --count lines); the best of --runs runs each.

    LEXVARN_LIBRARY=build/default/lib/liblexvarn.so.0 PYTHONPATH=python \
        python3 bench/python_batch.py --cli build/default/bin/lexvarn-cli
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

import lexvarn


def sample_lines(examples, count):
    sentences = []
    for name in sorted(os.listdir(examples)):
        with open(os.path.join(examples, name), "rb") as file:
            data = file.read()
        try:
            text = data.decode("utf-16" if data[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8-sig")
        except UnicodeDecodeError:
            continue
        if "\0" in text:
            continue
        for sentence in re.split(r"(?<=[.!?。])\s+|\n", text):
            sentence = " ".join(sentence.split())
            if 20 <= len(sentence) <= 200:
                sentences.append(sentence)
    return [sentences[i % len(sentences)] for i in range(count)]


def best(runs, action):
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        action()
        times.append(time.perf_counter() - started)
    return min(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--examples", default=os.path.join(os.path.dirname(__file__), "..", "Examples"))
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--threads", type=int, default=1)
    args = parser.parse_args()
    lines = sample_lines(args.examples, args.count)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as file:
        file.write("\n".join(lines) + "\n")
    try:
        command = [args.cli, "--lines", "--format", "tsv", file.name]
        cli = best(args.runs, lambda: subprocess.run(command, check=True, stdout=subprocess.DEVNULL))
    finally:
        os.unlink(file.name)
    recognizer = lexvarn.Recognizer()
    batch = best(args.runs, lambda: recognizer.recognize_many(lines, threads=args.threads))
    print(f"lines: {len(lines)}")
    print(f"lexvarn-cli --lines:          {len(lines) / cli:10.0f} lines/s")
    print(f"recognize_many (threads={args.threads}): {len(lines) / batch:10.0f} lines/s "
          f"({100 * cli / batch:.0f} % of the tool)")


if __name__ == "__main__":
    sys.exit(main())
