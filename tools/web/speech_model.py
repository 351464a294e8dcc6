"""The speech recogniser's model for the page, cut down to what the readback grammar can say.

The en-us acoustic model knows some 137,000 triphones (a phone in the context of the phones
before and after it, at a position in the word); a grammar of a few hundred words meets a few
thousand of them. The cut model keeps the triphones inside the words, and at a word's edges those
whose outer context is the edge phone of a word of the grammar or silence; the recogniser takes
the nearest phone it knows for any other context, as it always does. The senones (the tied states
that the triphones are made of) that no kept triphone uses are dropped with their mixture weights.
What is kept is the model's own data, unchanged: the grammar's words are heard as with the whole
model (the same words; a path's score differs by a hair where the search pools the contexts
around a pause).
"""

import re
import struct
from pathlib import Path

# The model's files that the recogniser reads, besides the model definition (mdef).
MODEL_FILES = ("feat.params", "means", "noisedict", "sendump", "transition_matrices", "variances")
WORD_POSITIONS = "ibesu"  # internal, begin, end, single, undefined
SILENCE = "SIL"


class ModelError(Exception):
    pass


def read_dictionary(path):
    """word -> its pronunciations (lists of phones), alternatives ("word(2)") after the main one."""
    entries = {}
    try:
        f = open(path, encoding="utf-8")
    except OSError as e:
        raise ModelError(f"{path}: {e.strerror}") from e
    with f:
        for number, line in enumerate(f, 1):
            fields = line.split()
            if not fields:
                continue
            if len(fields) < 2:
                raise ModelError(f"{path}:{number}: a word without phones")
            word = re.sub(r"\(\d+\)$", "", fields[0])
            entries.setdefault(word, []).append(fields[1:])
    if not entries:
        raise ModelError(f"{path}: no words")
    return entries


class ModelDefinition:
    """The binary model definition (mdef): the phones, each with its senone sequence."""

    MAGIC = 0x46444D42  # "BMDF" as a little-endian int32

    def __init__(self, data, path):
        if len(data) < 12 or struct.unpack_from("<i", data, 0)[0] != self.MAGIC:
            raise ModelError(f"{path}: not a binary model definition of this byte order")
        header_length = struct.unpack_from("<i", data, 8)[0]
        at = 12 + header_length
        (self.n_ciphone, self.n_phone, self.n_emit_state, self.n_ci_sen, self.n_sen, self.n_tmat,
         self.n_sseq, _n_ctx, n_cd_tree, _sil) = struct.unpack_from("<10i", data, at)
        if self.n_emit_state == 0:
            raise ModelError(f"{path}: phones of different lengths are not supported")
        at += 40
        names_start = at
        self.ciphones = []
        for _ in range(self.n_ciphone):
            end = data.index(b"\0", at)
            self.ciphones.append(data[at:end].decode("ascii"))
            at = end + 1
        at = names_start + ((at - names_start + 3) & ~3)
        at += 8 * n_cd_tree
        # every phone: senone sequence, transition matrix, then (filler) or (position, base, left, right)
        self.phones = [struct.unpack_from("<ii4B", data, at + 12 * p) for p in range(self.n_phone)]
        at += 12 * self.n_phone
        sseq_size = struct.unpack_from("<i", data, at)[0]
        flat = struct.unpack_from(f"<{sseq_size}H", data, at + 4)
        n = self.n_emit_state
        self.sseq = [flat[i * n:(i + 1) * n] for i in range(self.n_sseq)]

    def cut(self, keep):
        """The model definition as text with the triphones for which keep(position, base, left,
        right) holds (names of phones), how many triphones it keeps, and the senones it still uses
        (old numbers, in order): their new numbers are their places in that list."""
        kept = []
        for p, (ssid, tmat, a, b, c, d) in enumerate(self.phones):
            if p < self.n_ciphone:
                kept.append((self.ciphones[p], "-", "-", "-", "filler" if a else "n/a", tmat, self.sseq[ssid]))
            elif keep(WORD_POSITIONS[a], self.ciphones[b], self.ciphones[c], self.ciphones[d]):
                kept.append((self.ciphones[b], self.ciphones[c], self.ciphones[d], WORD_POSITIONS[a], "n/a",
                             tmat, self.sseq[ssid]))
        senones = sorted({s for row in kept for s in row[6]} | set(range(self.n_ci_sen)))
        number = {s: k for k, s in enumerate(senones)}
        header = [
            "0.3",
            f"{self.n_ciphone} n_base",
            f"{len(kept) - self.n_ciphone} n_tri",
            f"{len(kept) * (self.n_emit_state + 1)} n_state_map",
            f"{len(senones)} n_tied_state",
            f"{self.n_ci_sen} n_tied_ci_state",
            f"{self.n_tmat} n_tied_tmat",
            "#",
        ]
        rows = [f"{base:>5} {left:>3} {right:>3} {position} {attribute:>6} {tmat:4d} "
                + " ".join(f"{number[s]:6d}" for s in states) + " N"
                for base, left, right, position, attribute, tmat, states in kept]
        return "\n".join(header + rows) + "\n", len(kept) - self.n_ciphone, senones


def cut_senones(data, senones, path):
    """The senone mixture weights (sendump) of the senones listed, in that order."""
    at, feature_count, strings = 0, 1, 0
    while True:
        (n,) = struct.unpack_from("<i", data, at)
        at += 4
        if n == 0:
            break
        if not 0 < n < 1000 or at + n > len(data):
            raise ModelError(f"{path}: not a senone dump of this byte order (a header string at {at - 4})")
        text = data[at:at + n].rstrip(b"\0").decode("ascii", "replace")
        strings += 1
        if text.startswith("feature_count "):
            feature_count = int(text.split()[1])
        if text.startswith(("cluster_count ", "cluster_bits ")) and text.split()[1] not in ("0", "8"):
            raise ModelError(f"{path}: clustered or 4-bit mixture weights are not supported")
        at += n
    rows, columns = struct.unpack_from("<ii", data, at)
    body = at + 8
    if len(data) != body + feature_count * rows * columns:
        raise ModelError(f"{path}: {len(data)} bytes, its header says {body + feature_count * rows * columns}")
    out = bytearray(data[:at]) + struct.pack("<ii", rows, len(senones))
    for row in range(feature_count * rows):
        weights = data[body + row * columns:body + (row + 1) * columns]
        out += bytes(weights[s] for s in senones)
    return bytes(out)


def triphones_of(dictionary):
    """keep(position, base, left, right) for the triphones that the dictionary's words can meet."""
    pronunciations = [phones for entries in dictionary.values() for phones in entries]
    firsts = {phones[0] for phones in pronunciations} | {SILENCE}
    lasts = {phones[-1] for phones in pronunciations} | {SILENCE}
    inner, begins, ends, singles = set(), set(), set(), set()
    for phones in pronunciations:
        if len(phones) == 1:
            singles.add(phones[0])
            continue
        begins.add((phones[0], phones[1]))
        ends.add((phones[-2], phones[-1]))
        for k in range(1, len(phones) - 1):
            inner.add((phones[k - 1], phones[k], phones[k + 1]))

    def keep(position, base, left, right):
        if position == "i":
            return (left, base, right) in inner
        if position == "b":
            return (base, right) in begins and left in lasts
        if position == "e":
            return (left, base) in ends and right in firsts
        if position == "s":
            return base in singles and left in lasts and right in firsts
        return False

    return keep


def cut_model(model_dir, dictionary):
    """name -> bytes of the model's files cut down to the words of `dictionary` (word ->
    pronunciations), and a line that says how much was kept."""
    model_dir = Path(model_dir)
    mdef_path = model_dir / "mdef"
    try:
        definition = ModelDefinition(mdef_path.read_bytes(), mdef_path)
        files = {name: (model_dir / name).read_bytes() for name in MODEL_FILES}
    except OSError as e:
        raise ModelError(f"{e.filename}: {e.strerror}") from e
    mdef, triphones, senones = definition.cut(triphones_of(dictionary))
    files["mdef"] = mdef.encode("ascii")
    files["sendump"] = cut_senones(files["sendump"], senones, model_dir / "sendump")
    summary = (f"{len(dictionary)} words, {triphones} of {definition.n_phone - definition.n_ciphone} triphones, "
               f"{len(senones)} of {definition.n_sen} senones")
    return files, summary


def main():
    """speech_model.py MODEL_DIR DICTIONARY OUT_DIR: writes the model cut down to the dictionary."""
    import sys
    if len(sys.argv) != 4:
        print(f"usage: {sys.argv[0]} MODEL_DIR DICTIONARY OUT_DIR", file=sys.stderr)
        sys.exit(2)
    model, dictionary, out = sys.argv[1:]
    try:
        files, summary = cut_model(model, read_dictionary(dictionary))
    except ModelError as e:
        print(f"speech_model: {e}", file=sys.stderr)
        sys.exit(2)
    Path(out).mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (Path(out) / name).write_bytes(data)
    print(f"speech_model: {summary}")


if __name__ == "__main__":
    main()
