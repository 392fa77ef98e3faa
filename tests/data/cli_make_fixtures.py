#!/usr/bin/env python3
"""Writes the lexvarn-cli test fixtures derived from the cli_text_*.txt files:
a tiny database (cli_tiny.lrdb, its manifest cli_tiny.tsv, a copy without
manifest and a damaged copy) and the texts in other encodings.

Usage: tests/data/cli_make_fixtures.py PATH/TO/lexvarn-cli
The database's code lists are the texts' own n-gram profiles, as lexvarn-cli
--profile prints them, so recognising a text finds its language.
"""
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# name, Russian name, LangId, Charset, ISO 639-3 code (None: no manifest row), text
RECORDS = [
    ("Alpha", "Альфа", 0x09, 0, "alp", "english"),
    ("Beta", "Бета", 0x19, 204, "bet", "russian"),
    ("Gamma", "Гамма", 0x39, 102, "gam", "hindi"),
    ("Delta", "Дельта", 0x00, 102, "del", "hindi"),
    ("Epsilon", "", 0x00, 0, None, "german"),
]
SCRIPTS = {0: "Latn", 204: "Cyrl", 102: "Deva"}


def path(name):
    return os.path.join(HERE, name)


def profile(cli, text):
    out = subprocess.run([cli, "--profile", path(f"cli_text_{text}.txt")], check=True,
                         capture_output=True, text=True).stdout
    return [int(line) for line in out.split()]


def complemented(name):
    data = name.encode("utf-8")
    return bytes([len(data)]) + bytes(b ^ 0xFF for b in data)


def main():
    cli = sys.argv[1]
    database = struct.pack("<H", len(RECORDS))
    manifest = ["index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources"]
    for index, (name, russian, langid, charset, iso, text) in enumerate(RECORDS):
        codes = profile(cli, text)[:1024]
        database += complemented(name) + complemented(russian)
        database += struct.pack("<HBI", langid, charset, len(codes))
        database += struct.pack(f"<{len(codes)}i", *reversed(codes))
        if iso is not None:
            manifest.append(f"{index}\t{iso}\t{name}\t{russian}\t0x{langid:04X}\t{charset}\t"
                            f"{SCRIPTS[charset]}\t{len(codes)}\tcli_text_{text}.txt")
    for name in ("cli_tiny.lrdb", "cli_nomanifest.lrdb"):
        with open(path(name), "wb") as f:
            f.write(database)
    with open(path("cli_damaged.lrdb"), "wb") as f:
        f.write(database[:-3])
    with open(path("cli_tiny.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")

    english = open(path("cli_text_english.txt"), encoding="utf-8").read()
    russian = open(path("cli_text_russian.txt"), encoding="utf-8").read()
    outputs = {
        "cli_text_english_bom.txt": b"\xEF\xBB\xBF" + english.encode("utf-8"),
        "cli_text_russian_utf16le.txt": b"\xFF\xFE" + russian.encode("utf-16-le"),
        "cli_text_russian_utf16be.txt": b"\xFE\xFF" + russian.encode("utf-16-be"),
        "cli_text_russian_utf16le_nobom.txt": russian.encode("utf-16-le"),
        "cli_text_english_utf16be_nobom.txt": english.encode("utf-16-be"),
        "cli_text_russian_cp1251.txt": russian.encode("cp1251"),
        "cli_text_odd_utf16.txt": b"\xFF\xFE" + "abc".encode("utf-16-le") + b"d",
        "cli_text_empty.txt": b"",
    }
    lines = [english.strip(), russian.strip(), "", "12345, 678!", open(path("cli_text_hindi.txt"),
             encoding="utf-8").read().strip(), "Alle Menschen sind frei und gleich an Würde"]
    outputs["cli_text_lines.txt"] = ("\r\n".join(lines) + "\n").encode("utf-8")
    for name, data in outputs.items():
        with open(path(name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
