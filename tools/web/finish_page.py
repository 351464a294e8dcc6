#!/usr/bin/env python3
"""Finishes the page in its build folder: copies the page's own files (index.html, page.js, the
web app manifest, the service worker) and its icons (made by the asset tool), stamps the service
worker with the build's version (a hash of everything it caches, so that a new build is a new
worker with caches of its own), and writes a pre-compressed copy beside every file that the
server gives out (FILE.br with brotli, FILE.gz with gzip) where the copy is smaller. Copies are
remade only when their file is newer.
"""

import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

PAGE_FILES = ("index.html", "page.js", "microphone.js", "holdshort.webmanifest")
WORKER = "sw.js"
GAME_FILES = ("holdshort.js", "holdshort.wasm")
ICONS = ("icon-192.png", "icon-512.png")


def fail(message):
    print(f"finish_page: {message}", file=sys.stderr)
    sys.exit(2)


def copy_if_changed(source, target):
    if not source.is_file():
        fail(f"{source}: no such file")
    if not target.exists() or target.read_bytes() != source.read_bytes():
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)


def served_files(out):
    """Every file the page is made of, as paths relative to `out` (the worker's list of them)."""
    files = [*PAGE_FILES, *GAME_FILES, "packs/packs.json"] + [f"icons/{name}" for name in ICONS]
    for name in files:
        if not (out / name).is_file():
            fail(f"{out / name}: missing (is the page built whole?)")
    return files


def stamp_worker(template, out, files):
    digest = hashlib.sha256(template.read_bytes())  # the worker's own code is part of the build
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    version = digest.hexdigest()[:16]
    text = template.read_text(encoding="utf-8")
    for marker in ("@VERSION@", "@FILES@"):
        if marker not in text:
            fail(f"{template}: no {marker} in it")
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    target = out / WORKER
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")
    return version


def compress(path):
    """Writes path.br and path.gz when missing or older than path, where they save something."""
    data = None
    for suffix, make in ((".gz", lambda d: gzip.compress(d, compresslevel=9, mtime=0)), (".br", brotli)):
        copy = path.with_name(path.name + suffix)
        if copy.exists() and copy.stat().st_mtime >= path.stat().st_mtime:
            continue
        data = path.read_bytes() if data is None else data
        packed = make(data)
        if len(packed) < len(data) * 0.95:
            partial = copy.with_name(copy.name + ".part")
            partial.write_bytes(packed)
            partial.replace(copy)
        else:
            copy.unlink(missing_ok=True)
    return path


def brotli(data):
    # the largest window, so that alike files far apart in a pack are found
    done = subprocess.run(["brotli", "-c", "-q", "11" if len(data) < 4_000_000 else "9", "-w", "24"],
                          input=data, capture_output=True)
    if done.returncode != 0:
        fail(f"brotli: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, type=Path, help="the page's own files (src/platform/web/page)")
    parser.add_argument("--icons", required=True, type=Path, help="the asset tool's web/ folder")
    parser.add_argument("--out", required=True, type=Path, help="the page's build folder")
    args = parser.parse_args()
    if shutil.which("brotli") is None:
        fail("brotli is missing (Debian package brotli)")

    for name in PAGE_FILES:
        copy_if_changed(args.page / name, args.out / name)
    for name in ICONS:
        copy_if_changed(args.icons / name, args.out / "icons" / name)
    files = served_files(args.out)
    manifest = json.loads((args.out / "packs" / "packs.json").read_text(encoding="utf-8"))
    # the worker keeps the menu's pack from the start: every visit needs it
    version = stamp_worker(args.page / WORKER, args.out, files + [f"packs/{manifest['packs'][0]['file']}"])

    compressed = [args.out / name for name in files + [WORKER] if not name.startswith("icons/")]
    compressed += [args.out / "packs" / p["file"] for p in manifest["packs"]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 2)) as pool:
        list(pool.map(compress, compressed))
    print(f"finish_page: version {version}, {len(compressed)} files with compressed copies")


if __name__ == "__main__":
    main()
