#!/usr/bin/python3
"""Cuts a font down to the characters the game can show, as WOFF2 and as TrueType.

The characters are every character of the given files (the word bank, the stage documents,
the game's source with its interface texts) plus printable ASCII: every answer, clue, block
letter and button text the game can draw. The WOFF2 comes in two parts: the interface's
characters (printable ASCII and the characters of --first-texts), which the first frame
needs, and the rest, which the page loads after it; each part's Unicode range is written
to --range-dir (NAME.woff2.range, NAME-more.woff2.range). The TrueType fallback is whole.

    font_subset.py --font NanumSquareRoundR.ttf --out fonts/wordblocks-regular \
        --texts content/words content/stages src --first-texts src --range-dir build/font-ranges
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


def unicode_range(chars):
    """A CSS unicode-range of the characters: runs of consecutive code points."""
    points = sorted(ord(c) for c in chars)
    runs = []
    for p in points:
        if runs and p == runs[-1][1] + 1:
            runs[-1][1] = p
        else:
            runs.append([p, p])
    return ",".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True, help="output path without its extension")
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--first-texts", nargs="+", default=[])
    parser.add_argument("--range-dir", required=True, type=pathlib.Path)
    args = parser.parse_args()
    every = characters(args.texts)
    first = characters(args.first_texts) & every if args.first_texts else every
    parts = [("woff2", ".woff2", first), (None, ".ttf", every)]
    if every - first:
        parts.append(("woff2", "-more.woff2", every - first))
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
        if flavor:
            args.range_dir.mkdir(parents=True, exist_ok=True)
            (args.range_dir / (out.name + ".range")).write_text(unicode_range(chars) + "\n", encoding="utf-8")
    print(f"{args.out}: {len(every)} characters, {len(first)} of them for the first frame", file=sys.stderr)


if __name__ == "__main__":
    main()
