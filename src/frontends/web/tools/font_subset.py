#!/usr/bin/python3
"""Cuts a font down to the characters the game can show, as WOFF2 and as TrueType.

The characters are every character of the given files (the word bank, the stage documents,
the game's source with its interface texts) plus printable ASCII: every answer, clue, block
letter and button text the game can draw. The WOFF2 comes twice: OUT.woff2 with the
interface's characters only (printable ASCII and the characters of --first-texts), which
the first frame needs, and OUT-whole.woff2 with them all, which the page loads after it and
which then takes over. The TrueType fallback is whole.

    font_subset.py --font NanumSquareRoundR.ttf --out fonts/wordblocks-regular \
        --texts content/words content/stages src --first-texts src
"""
import argparse
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".tsv", ".txt", ".xml", ".json", ".cpp", ".h"}


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in paths:
        root = pathlib.Path(root)
        files = [root] if root.is_file() else sorted(p for p in root.rglob("*") if p.suffix in TEXT_SUFFIXES)
        for f in files:
            chars.update(f.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in chars if c.isprintable() and c not in "\ufeff"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True, help="output path without its extension")
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--first-texts", nargs="+", default=[])
    args = parser.parse_args()
    every = characters(args.texts)
    first = characters(args.first_texts) & every if args.first_texts else every
    parts = [("woff2", ".woff2", first), ("woff2", "-whole.woff2", every), (None, ".ttf", every)]
    for flavor, suffix, chars in parts:
        text = "".join(sorted(chars))
        options = subset.Options()
        options.flavor = flavor
        options.hinting = False          # drawn by the browser at phone resolutions
        options.desubroutinize = True    # compresses better
        options.name_IDs = ["*"]         # keeps the font's licence and names
        font = subset.load_font(args.font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        out = pathlib.Path(args.out + suffix)
        out.parent.mkdir(parents=True, exist_ok=True)
        subset.save_font(font, str(out), options)
    print(f"{args.out}: {len(every)} characters, {len(first)} of them for the first frame", file=sys.stderr)


if __name__ == "__main__":
    main()
