#!/usr/bin/env python3
"""Packs the game's data for the page: the content folder, the fonts (cut down to the letters the
game can show, with pyftsubset), the generated assets (each WAV encoded as Ogg Vorbis with
oggenc) and the speech recogniser's model (cut down to the radio words, see speech_model.py),
grouped as tools/web/packs.json says.

A pack is the files one after the other, gzip-compressed; the page fetches it, inflates it and
writes each file into its file system. packs.json in the output folder lists every pack's files
(path, offset, size in the inflated pack), its download size, and the packs each scene needs;
a pack "onDemand" is needed by no scene and downloads only when the game asks for it.
Encoded clips and cut fonts are kept in a cache folder and remade only when their source is newer.
"""

import argparse
import concurrent.futures
import gzip
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

import speech_model

SKIPPED_SUFFIXES = {".key", ".part"}

# What the fonts keep: Latin with its accents, punctuation, arrows, symbols and shapes (every text
# of the game is in these); the outlines without their hinting, which the game's rasteriser skips.
FONT_LETTERS = ("U+0020-007E,U+00A0-017F,U+2000-206F,U+2070-209F,U+20AC,U+2100-214F,U+2190-21FF,"
                "U+2200-22FF,U+25A0-25FF")


def fail(message):
    print(f"make_packs: {message}", file=sys.stderr)
    sys.exit(2)


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        fail(f"{path}: {e.strerror}")
    except json.JSONDecodeError as e:
        fail(f"{path}:{e.lineno}:{e.colno}: {e.msg}")


def files_below(root, prefix):
    """(page path, file on disk) for every file below root, sorted so that alike files sit together."""
    found = []
    for path in sorted(Path(root).rglob("*")):
        if path.is_file() and path.suffix not in SKIPPED_SUFFIXES:
            found.append((prefix + path.relative_to(root).as_posix(), path))
    return found


def ogg_quality(page_path, qualities):
    for prefix, quality in qualities.items():
        if page_path.startswith(prefix):
            return quality
    fail(f"packs.json: no Ogg quality for {page_path}")


def encode_clips(files, qualities, cache):
    """Replaces every WAV by its Ogg Vorbis encoding (made in `cache` when missing or older)."""
    jobs = []
    encoded = []
    for page_path, source in files:
        if source.suffix != ".wav":
            encoded.append((page_path, source))
            continue
        target = cache / (page_path[: -len(".wav")] + ".ogg")
        encoded.append((page_path[: -len(".wav")] + ".ogg", target))
        if is_stale(target, source):
            jobs.append((source, target, ogg_quality(page_path, qualities)))

    def encode(job):
        source, target, quality = job
        target.parent.mkdir(parents=True, exist_ok=True)
        partial = target.with_suffix(".ogg.part")
        done = subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", str(partial), str(source)],
                              capture_output=True, text=True)
        if done.returncode != 0:
            return f"oggenc {source}: {done.stderr.strip()}"
        partial.replace(target)
        return None

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        problems = [p for p in pool.map(encode, jobs) if p]
    if problems:
        fail("\n".join(problems))
    return encoded


def is_stale(target, source):
    return not target.exists() or target.stat().st_mtime < source.stat().st_mtime


def cut_fonts(fonts, cache):
    """(page path, cut font file) for each font."""
    cut = []
    for font in fonts:
        target = cache / "fonts" / font.name
        if is_stale(target, font):
            target.parent.mkdir(parents=True, exist_ok=True)
            done = subprocess.run(["pyftsubset", str(font), f"--unicodes={FONT_LETTERS}", "--no-hinting",
                                   "--drop-tables+=MATH", f"--output-file={target}"],
                                  capture_output=True, text=True)
            if done.returncode != 0:
                fail(f"pyftsubset {font}: {done.stderr.strip()}")
        cut.append(("fonts/" + font.name, target))
    return cut


def speech_files(config, files, model, out):
    """(page path, file) of the recogniser's model cut down to the words of the game's readback
    dictionary (one of `files`), written into `out`."""
    dictionary = dict(files).get(config["dictionary"])
    if dictionary is None:
        fail(f"packs.json: no {config['dictionary']} among the files (are the assets made?)")
    try:
        cut, summary = speech_model.cut_model(model, speech_model.read_dictionary(dictionary))
    except speech_model.ModelError as e:
        fail(str(e))
    out.mkdir(parents=True, exist_ok=True)
    found = []
    for name, data in sorted(cut.items()):
        target = out / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        found.append((config["folder"] + name, target))
    print(f"make_packs: the speech model: {summary}")
    return found


def assign(files, packs):
    contents = {pack["name"]: [] for pack in packs}
    for page_path, source in files:
        pack = next((p for p in packs if any(page_path.startswith(x) for x in p["prefixes"])), None)
        if pack is None:
            fail(f"packs.json: no pack takes {page_path}")
        contents[pack["name"]].append((page_path, source))
    return contents


def write_pack(name, files, out):
    index, blob, offset = [], bytearray(), 0
    for page_path, source in files:
        data = source.read_bytes()
        index.append([page_path, offset, len(data)])
        blob += data
        offset += len(data)
    file_name = f"{name}.hpack"
    compressed = gzip.compress(bytes(blob), compresslevel=9, mtime=0)
    (out / file_name).write_bytes(compressed)
    return {"name": name, "file": file_name, "bytes": len(compressed), "size": len(blob), "files": index}


def scene_packs(catalogue, packs):
    named = {scene: [p["name"] for p in packs if scene in p.get("scenes", [])] for scene in catalogue}
    every = [p["name"] for p in packs if not p.get("onDemand")]
    # the first pack holds what every scene needs
    return {scene: ([every[0]] + [n for n in names if n != every[0]] if names else every)
            for scene, names in named.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--config", required=True, type=Path)
    parser.add_argument("--content", required=True, type=Path)
    parser.add_argument("--assets", required=True, type=Path)
    parser.add_argument("--font", action="append", default=[], type=Path, help="a font file for fonts/")
    parser.add_argument("--speech-model", required=True, type=Path, help="the recogniser's acoustic model folder")
    parser.add_argument("--speech-out", required=True, type=Path, help="where the cut model is written")
    parser.add_argument("--cache", required=True, type=Path, help="where the encoded clips are kept")
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()

    config = read_json(args.config)
    for folder in (args.content, args.assets):
        if not folder.is_dir():
            fail(f"{folder}: no such folder (are the assets made? build a host preset first)")
    for tool, package in (("oggenc", "vorbis-tools"), ("pyftsubset", "fonttools")):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (Debian package {package})")
    for font in args.font:
        if not font.is_file():
            fail(f"{font}: no such font file")

    files = files_below(args.content, "content/") + files_below(args.assets, "assets/")
    files += cut_fonts(args.font, args.cache)
    files += speech_files(config["speech"], files, args.speech_model, args.speech_out)
    files = encode_clips(files, config["oggQuality"], args.cache)
    contents = assign(files, config["packs"])

    args.out.mkdir(parents=True, exist_ok=True)
    packs = [write_pack(p["name"], contents[p["name"]], args.out) for p in config["packs"]]
    catalogue = read_json(args.content / "scenes" / "catalogue.json")["scenes"]
    manifest = {"packs": packs, "scenes": scene_packs(catalogue, config["packs"])}
    (args.out / "packs.json").write_text(json.dumps(manifest, separators=(",", ":")) + "\n")
    for p in packs:
        print(f"make_packs: {p['file']}: {len(p['files'])} files, {p['size']} bytes, {p['bytes']} to download")


if __name__ == "__main__":
    main()
