#!/usr/bin/env python3
"""Readbacks spoken by other voices than the game's, heard through `holdshort --readback-wav`.

For every challenge of an airport it writes readbacks of each kind (complete, missing hold short,
wrong runway, wrong taxiway order, unable, silence, noise) for flite and espeak-ng speakers, each as
spoken, pitched 4 semitones up and down (by the synthesiser) and over engine noise at 10 dB SNR; the autopilot
plays the airport with each folder as its microphone, and the verdicts in the --debrief lines are
compared with what each kind must give. Prints the share of right verdicts per speaker; fails
below --min-accuracy, or when a complete readback is graded wrong more often than asked again.
"""
import argparse, concurrent.futures, json, os, pathlib, random, re, shutil, subprocess, sys, tempfile

DIGITS = "zero one two three four five six seven eight nine".split()
SIDES = {"L": "left", "R": "right", "C": "center"}
# flite voices the game's radio does not use (voice, mean pitch in Hz, duration stretch) and
# espeak-ng voices (voice, pitch 0-99, words a minute): a low and a high one of each
FLITE_SPEAKERS = {
    "flite-low": ("kal16", 85, 1.05),
    "flite-high": ("slt", 230, 1.0),
}
ESPEAK_SPEAKERS = {
    "espeak-low": ("en-us+m3", 25, 150),
    "espeak-high": ("en-us+f4", 75, 160),
    "espeak-gb": ("en-gb+m1", 50, 155),
    "espeak-us": ("en-us+m7", 50, 165),
}
SPEAKERS = list(FLITE_SPEAKERS) + list(ESPEAK_SPEAKERS)
# A voice pitched 4 semitones up or down is the synthesiser's own pitch moved, so that the voice
# keeps its vocal tract: shifting the recorded voice (sox pitch) moves its formants with it, a
# speaker no one is. espeak-ng's pitch 20 steps apart is about 4 semitones (its f4 voice: 156,
# 202 and 262 Hz at 55, 75 and 95).
SEMITONES = {"plain": 0, "up4": 4, "down4": -4, "noise": 0}
VARIANTS = list(SEMITONES)
KINDS = ["complete", "missing hold short", "wrong runway", "wrong order", "unable", "silence", "noise"]


def say_designator(text):
    """'runway 08R' -> 'runway zero eight right'; 'Alpha 2' -> 'alpha two'."""
    out = []
    for word in text.replace(",", " ").split():
        m = re.fullmatch(r"(\d+)([LRC]?)", word)
        if m:
            out += [DIGITS[int(d)] for d in m.group(1)] + ([SIDES[m.group(2)]] if m.group(2) else [])
        else:
            out.append(word.lower())
    return " ".join(out)


def readback_text(kind, clearance):
    """What the pilot says for `kind`, from the clearance's elements; None when it does not apply."""
    parts = list(clearance)
    if kind == "missing hold short":
        if not any(p.startswith("hold short") for p in parts):
            return None
        parts = [p for p in parts if not p.startswith("hold short")]
    elif kind == "wrong runway":
        i = next((i for i, p in enumerate(parts) if re.fullmatch(r"runway \S+", p)), None)
        if i is None:
            return None
        number = int(re.match(r"runway (\d+)", parts[i]).group(1))
        parts[i] = "runway %02d" % ((number + 9) % 36 + 1 if number != 27 else 9)
    elif kind == "wrong order":
        i = next((i for i, p in enumerate(parts) if p.startswith("taxi via ") and "," in p), None)
        if i is None:
            return None
        route = parts[i][len("taxi via "):].split(", ")
        parts[i] = "taxi via " + ", ".join(route[1:] + route[:1])
    elif kind == "unable":
        return "unable, cessna one two three alpha bravo"
    return ", ".join(say_designator(p) for p in parts) + ", cessna one two three alpha bravo"


def expected(kind):
    """The verdict and the element results a kind must give: element kind -> result."""
    return {
        "complete": ("correct", {}),
        "missing hold short": ("incomplete", {"hold short": "missing"}),
        "wrong runway": ("incomplete", {"runway": "wrong"}),
        "wrong order": ("incomplete", {"route": "wrong"}),
        "unable": ("unable", None),
        "silence": ("not understood", None),
        "noise": ("not understood", None),
    }[kind]


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def speak(speaker, variant, text, wav, noise, flite_say):
    raw = wav.with_suffix(".raw.wav")
    shift = SEMITONES[variant]
    if speaker in FLITE_SPEAKERS:
        voice, hz, stretch = FLITE_SPEAKERS[speaker]
        run([flite_say, voice, "%.1f" % (hz * 2 ** (shift / 12)), str(stretch), str(raw), text])
    else:
        voice, pitch, pace = ESPEAK_SPEAKERS[speaker]
        run(["espeak-ng", "-v", voice, "-p", str(pitch + 5 * shift), "-s", str(pace), "-w", str(raw), text])
    base = wav.with_suffix(".16k.wav")
    # half a second of room before and after, as a pilot keys the microphone
    run(["sox", str(raw), "-r", "16000", "-c", "1", "-b", "16", str(base), "pad", "0.5", "0.5", "norm", "-3"])
    if variant == "noise":
        mix_at_snr(base, noise, wav, 10)
    else:
        shutil.move(base, wav)
    for f in (raw, base):
        f.unlink(missing_ok=True)


def rms(wav):
    out = subprocess.run(["sox", str(wav), "-n", "stat"], capture_output=True, text=True).stderr
    return float(re.search(r"RMS\s+amplitude:\s+([\d.]+)", out).group(1))


def mix_at_snr(speech, noise, out, snr_db):
    gain = rms(speech) / (rms(noise) * 10 ** (snr_db / 20))
    seconds = subprocess.run(["soxi", "-D", str(speech)], capture_output=True, text=True).stdout.strip()
    run(["sox", "-m", str(speech), "-v", "%.6f" % gain, str(noise), str(out), "trim", "0", seconds])


def engine_noise(path, seconds=20):
    """A piston engine at idle: 30 and 60 Hz firing tones over brown noise."""
    run(["sox", "-n", "-r", "16000", "-c", "1", "-b", "16", str(path), "synth", str(seconds), "brownnoise",
         "synth", str(seconds), "sawtooth", "mix", "30", "synth", str(seconds), "square", "mix", "60", "vol", "0.5",
         "lowpass", "1500", "norm", "-6"])


def debrief(holdshort, args, airport, folder, out):
    cmd = [holdshort, "--headless", "--autopilot", airport, "--seed", "7", "--readback-wav", str(folder),
           "--debrief", str(out)]
    if args.content:
        cmd += ["--content", args.content]
    if args.assets:
        cmd += ["--assets", args.assets]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
    return [json.loads(line) for line in pathlib.Path(out).read_text().splitlines()]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--holdshort", required=True)
    ap.add_argument("--flite-say", required=True, help="the readback table's flite speaker (holdshort_flite_say)")
    ap.add_argument("--content")
    ap.add_argument("--assets")
    ap.add_argument("--airport", default="CYBW")
    ap.add_argument("--speakers", nargs="*", default=SPEAKERS)
    ap.add_argument("--variants", nargs="*", default=VARIANTS)
    ap.add_argument("--kinds", nargs="*", default=KINDS)
    ap.add_argument("--min-accuracy", type=float, default=95)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--clean-runs", action="store_true",
                    help="fail unless the autopilot finishes every challenge with no incursion and no taxi error")
    ap.add_argument("--keep", help="keep the readbacks and debriefs in this folder")
    args = ap.parse_args()
    work = pathlib.Path(args.keep or tempfile.mkdtemp(prefix="holdshort-readback-"))
    work.mkdir(parents=True, exist_ok=True)
    noise = work / "engine.wav"
    engine_noise(noise)
    silence = work / "silence.wav"
    run(["sox", "-n", "-r", "16000", "-c", "1", "-b", "16", str(silence), "trim", "0", "3"])
    noise_only = work / "noise-only.wav"
    run(["sox", str(noise), str(noise_only), "trim", "0", "4"])

    # the clearances' elements, from a run whose microphone has nothing to say
    probe = work / "probe"
    probe.mkdir(exist_ok=True)
    clearances = {d["level"]: d["readback"]["clearance"] for d in debrief(args.holdshort, args, args.airport, probe,
                                                                          work / "probe.jsonl")}
    tasks = []
    for speaker in args.speakers:
        for variant in args.variants:
            for kind in args.kinds:
                folder = work / speaker / variant / kind.replace(" ", "-")
                folder.mkdir(parents=True, exist_ok=True)
                tasks.append((speaker, variant, kind, folder))

    def make(task):
        speaker, variant, kind, folder = task
        for level, clearance in clearances.items():
            wav = folder / ("%s-%02d.wav" % (args.airport, level))
            if kind == "silence":
                shutil.copy(silence, wav)
            elif kind == "noise":
                shutil.copy(noise_only, wav)
            elif (text := readback_text(kind, clearance)) is not None:
                speak(speaker, variant, text, wav, noise, args.flite_say)
        return task, debrief(args.holdshort, args, args.airport, folder, folder / "debrief.jsonl")

    right, total, complete_wrong, complete_again = {}, {}, 0, 0
    wrong_lines, unclean = [], []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for (speaker, variant, kind, folder), lines in pool.map(make, tasks):
            verdict, results = expected(kind)
            if args.clean_runs:
                unclean += ["  %s %s %s: %d of %d challenges finished" % (speaker, variant, kind, len(lines),
                                                                          len(clearances))] if len(lines) != len(clearances) else []
                unclean += ["  %s %s %s level %d: %s" % (speaker, variant, kind, line["level"], line["verdict"])
                            for line in lines
                            if line["verdict"]["incursions"] or line["verdict"]["taxiErrors"]]
            for line in lines:
                rb = line["readback"]
                if rb["tries"] == 0 and rb["verdict"] == "not understood" and not (folder / (
                        "%s-%02d.wav" % (args.airport, line["level"]))).exists():
                    continue  # no readback of this kind for this clearance
                ok = rb["verdict"] == verdict
                if ok and results is not None:
                    got = {e["element"]: e["result"] for e in rb["elements"]}
                    ok = all(got.get(k, "correct") == results.get(k, "correct") for k in got)
                total[speaker] = total.get(speaker, 0) + 1
                right[speaker] = right.get(speaker, 0) + (1 if ok else 0)
                if kind == "complete" and not ok:
                    if rb["verdict"] == "not understood":
                        complete_again += 1
                    else:
                        complete_wrong += 1
                if not ok:
                    wrong_lines.append("  %s %s %s level %d: %s (heard: %s)" % (
                        speaker, variant, kind, line["level"], rb["text"], rb["heard"]))
    print("readback table: %s, %d clearances" % (args.airport, len(clearances)))
    failed = False
    for speaker in args.speakers:
        share = 100.0 * right.get(speaker, 0) / max(1, total.get(speaker, 0))
        print("  %-12s %4d/%-4d %5.1f %%" % (speaker, right.get(speaker, 0), total.get(speaker, 0), share))
    all_right, all_total = sum(right.values()), sum(total.values())
    share = 100.0 * all_right / max(1, all_total)
    print("  all          %4d/%-4d %5.1f %%" % (all_right, all_total, share))
    print("  complete readbacks graded wrong: %d, asked to say again: %d" % (complete_wrong, complete_again))
    if os.environ.get("READBACK_TABLE_VERBOSE") or share < args.min_accuracy:
        print("\n".join(wrong_lines[:60]))
    if share < args.min_accuracy:
        print("readback table failed: %.1f %% right, below %.1f %%" % (share, args.min_accuracy))
        failed = True
    if complete_wrong > complete_again:
        print("readback table failed: complete readbacks graded wrong more often than asked to say again")
        failed = True
    if unclean:
        print("readback table failed: the autopilot did not play every challenge cleanly\n" + "\n".join(unclean))
        failed = True
    if not args.keep:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
