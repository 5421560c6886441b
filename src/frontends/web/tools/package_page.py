#!/usr/bin/python3
"""Makes the served folder of the browser build from the built game and the page's sources.

    package_page.py --page src/frontends/web/page --icon icon.svg --out build/web/web

Beside the game's wordblocks.js and .wasm and the fonts already in --out, it writes the
page (index.html with the sizes its progress bar counts, page.js, the manifest), the app
icons drawn from --icon, the service worker with this build's version and file list, and a
brotli and a gzip copy beside every file. It prints each file's size, raw and compressed.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

import brotli

# The files the loader fetches before the first frame; their sizes drive its progress bar.
FIRST_FRAME_FILES = ["wordblocks.wasm", "wordblocks.js", "page.js", "audio.js", "access.js",
                     "fonts/wordblocks-regular.woff2", "fonts/wordblocks-bold.woff2"]
# Square icons the browsers ask for: favicon, home screen (Apple), manifest.
ICON_SIZES = [32, 180, 192, 512]
MASKABLE_SIZE = 512
# A maskable icon is cut to the system's shape (a circle at most, 80 % of the side): the
# game's icon keeps its picture well inside that; its rounded corners are filled with the
# game's orange so that no other colour shows at the edge.
MASKABLE_BACKGROUND = "#FF8A3D"
COMPRESSED = (".br", ".gz")
# Fetched only where WOFF2 is not understood; the offline copy keeps them once used.
NOT_PRECACHED_SUFFIXES = (".ttf",)
NOT_PRECACHED_NAMES = {"sw.js", "LICENSE"}
# The JavaScript save cipher, loaded only where the browser has no cipher of its own; such a
# page (served without a secure context) has no service worker either.
LIBRARY_CIPHER = "library-cipher.js"
NOT_PRECACHED_FOLDERS = ("vendor/",)


def write_if_changed(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return
    path.write_bytes(data)


def render_icons(icon, out):
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("package_page: rsvg-convert is missing (librsvg2-bin): run scripts/setup")
    icons = out / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    for size in ICON_SIZES:
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), str(icon), "-o", str(icons / f"icon-{size}.png")],
                       check=True)
    picture = icon.read_text(encoding="utf-8")
    start = picture.index(">", picture.index("<svg")) + 1
    body = picture[start:picture.rindex("</svg>")]
    view_box = picture[:start].split('viewBox="', 1)[1].split('"', 1)[0]
    maskable = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}">'
                f'<rect width="100%" height="100%" fill="{MASKABLE_BACKGROUND}"/>'
                f'<svg width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}" viewBox="{view_box}">{body}</svg></svg>')
    subprocess.run([rsvg, "-w", str(MASKABLE_SIZE), "-h", str(MASKABLE_SIZE), "-o",
                    str(icons / f"icon-maskable-{MASKABLE_SIZE}.png")], input=maskable.encode(), check=True)


def served_files(out):
    return sorted(p for p in out.rglob("*") if p.is_file() and p.suffix not in COMPRESSED)


def compress(out):
    for path in served_files(out):
        data = None
        for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                             (".br", lambda d: brotli.compress(d, quality=11))):
            copy = path.with_name(path.name + suffix)
            if copy.exists() and copy.stat().st_mtime >= path.stat().st_mtime:
                continue
            data = path.read_bytes() if data is None else data
            copy.write_bytes(pack(data))
    # Copies whose file is gone would be served for nothing.
    for copy in out.rglob("*"):
        if copy.suffix in COMPRESSED and not copy.with_suffix("").exists():
            copy.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--icon", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--sizes", type=pathlib.Path, help="also write the size table (Markdown) here")
    args = parser.parse_args()
    out = args.out

    for name in ("page.js", "audio.js", "access.js", LIBRARY_CIPHER, "manifest.webmanifest"):
        write_if_changed(out / name, (args.page / name).read_bytes())
    render_icons(args.icon, out)

    missing = [f for f in FIRST_FRAME_FILES if not (out / f).exists()]
    if missing:
        sys.exit(f"package_page: {', '.join(missing)} not built")
    sizes = {f: (out / f).stat().st_size for f in FIRST_FRAME_FILES}
    index = (args.page / "index.html").read_text(encoding="utf-8")
    marker = "/*@FILE_SIZES@*/"
    head, tail = index.split(marker, 1)
    tail = tail[tail.index("}") + 1:]
    write_if_changed(out / "index.html", (head + json.dumps(sizes) + tail).encode())

    precached = [p for p in served_files(out)
                 if p.suffix not in NOT_PRECACHED_SUFFIXES and p.name not in NOT_PRECACHED_NAMES | {LIBRARY_CIPHER}
                 and not p.relative_to(out).as_posix().startswith(NOT_PRECACHED_FOLDERS)]
    version = hashlib.sha256()
    for p in precached:
        version.update(p.relative_to(out).as_posix().encode() + b"\0" + p.read_bytes())
    # The worker checks each file's bytes: a copy from the browser's cache is taken only when
    # it is this build's.
    files = {("./" if p.name == "index.html" and p.parent == out else p.relative_to(out).as_posix()):
             hashlib.sha256(p.read_bytes()).hexdigest() for p in precached}
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace('/*@VERSION@*/"dev"', json.dumps(version.hexdigest()[:16]))
    worker = worker.replace('/*@FILES@*/{}', json.dumps(files))
    write_if_changed(out / "sw.js", worker.encode())

    compress(out)

    rows = ["| file | raw | gzip | brotli |", "|---|---:|---:|---:|"]
    totals = [0, 0, 0]
    for p in served_files(out):
        sizes = [p.stat().st_size] + [p.with_name(p.name + s).stat().st_size for s in (".gz", ".br")]
        rows.append(f"| {p.relative_to(out).as_posix()} | " + " | ".join(f"{s:,}" for s in sizes) + " |")
        totals = [t + s for t, s in zip(totals, sizes)]
    first = [sum((out / f).with_name((out / f).name + s).stat().st_size if s else (out / f).stat().st_size
                 for f in FIRST_FRAME_FILES + ["index.html"]) for s in ("", ".gz", ".br")]
    rows.append("| **all files** | " + " | ".join(f"{s:,}" for s in totals) + " |")
    rows.append("| **before the first frame** (index.html and the loader's files) | " +
                " | ".join(f"{s:,}" for s in first) + " |")
    table = "\n".join(rows) + "\n"
    if args.sizes:
        write_if_changed(args.sizes, table.encode())
    print(f"package_page: version {version.hexdigest()[:16]}, {len(precached)} files kept offline; "
          f"before the first frame {first[2]:,} bytes brotli")


if __name__ == "__main__":
    main()
