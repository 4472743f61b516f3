#!/usr/bin/env python3
"""Writes the pinyin table of the catalogue search: the Mandarin readings of
every two-byte GBK character, without tones, keyed by its GBK code.

The readings come from the Unihan database's readings file as Debian's
unicode-data package ships it (/usr/share/unicode/Unihan_Readings.txt.bz2).
A character's readings are its kMandarin values (the customary reading
first), then those of kXHC1983 and kTGHZ2013 (two dictionaries of modern
Chinese, which list every reading of a character read several ways); a
character none of them knows takes kHanyuPinyin's, then kHanyuPinlu's.
Tones are dropped; ü is spelled v as it is typed ("nv" for 女), and in
"lüe" and "nüe" also u ("lue"). ê is e; the syllabic m and n stay m, n, ng.

Each GBK code (lead 0x81-0xFE, second byte 0x40-0xFE but 0x7F) is read as
Python's GBK codec reads it. The program keeps its texts in GBK and never
converts a name to look up its readings.

usage: pinyin_table.py READINGS_FILE OUTPUT_CPP
"""
import bz2
import os
import re
import sys
import unicodedata

LEADS = range(0x81, 0xFF)
TRAILS = [t for t in range(0x40, 0xFF) if t != 0x7F]
TRAIL_SPAN = 0xFF - 0x40  # second bytes per lead byte in the code index, 0x7F included
CODE_COUNT = len(LEADS) * TRAIL_SPAN
SYLLABLE_BYTES = 8  # the longest spelling ("zhuang", "chuang", "shuang") and a NUL fit

PRIMARY_FIELDS = ("kMandarin", "kXHC1983", "kTGHZ2013")
FALLBACK_FIELDS = ("kHanyuPinyin", "kHanyuPinlu")


def spellings(reading):
    """The toneless spellings of one Unihan reading (one or two)."""
    decomposed = unicodedata.normalize("NFD", reading.lower())
    decomposed = decomposed.replace("u\u0308", "v")  # ü
    plain = "".join(c for c in decomposed if not unicodedata.combining(c))
    if not re.fullmatch(r"[a-z]+", plain) or len(plain) >= SYLLABLE_BYTES:
        return []
    found = [plain]
    if plain in ("lve", "nve"):
        found.append(plain.replace("v", "u"))
    return found


def values(field, value):
    """The readings a field's value lists, in its order."""
    if field in ("kMandarin",):
        return value.split()
    if field == "kHanyuPinlu":  # "xíng(2186) háng(154)"
        return [re.sub(r"\(\d+\)$", "", v) for v in value.split()]
    # kXHC1983, kTGHZ2013 and kHanyuPinyin: "location:reading,reading location:reading"
    readings = []
    for entry in value.split():
        readings.extend(entry.split(":", 1)[1].split(","))
    return readings


def read_unihan(path):
    opener = bz2.open if path.endswith(".bz2") else open
    fields = {}
    with opener(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in PRIMARY_FIELDS or field in FALLBACK_FIELDS:
                fields.setdefault(chr(int(code[2:], 16)), {})[field] = value
    return fields


def readings_of(known):
    for group in (PRIMARY_FIELDS,) + tuple((f,) for f in FALLBACK_FIELDS):
        found = []
        for field in group:
            for reading in values(field, known.get(field, "")) if field in known else []:
                for spelling in spellings(reading):
                    if spelling not in found:
                        found.append(spelling)
        if found:
            return found
    return []


def main():
    source, output = sys.argv[1], sys.argv[2]
    unihan = read_unihan(source)
    syllables, syllable_ids = [], {}
    first = [0] * (CODE_COUNT + 1)
    ids = []
    characters = 0
    for lead in LEADS:
        for trail_index in range(TRAIL_SPAN):
            code = (lead - 0x81) * TRAIL_SPAN + trail_index
            first[code] = len(ids)
            trail = 0x40 + trail_index
            if trail == 0x7F:
                continue
            try:
                character = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            readings = readings_of(unihan.get(character, {}))
            if readings:
                characters += 1
            for spelling in readings:
                if spelling not in syllable_ids:
                    syllable_ids[spelling] = len(syllables)
                    syllables.append(spelling)
                ids.append(syllable_ids[spelling])
    first[CODE_COUNT] = len(ids)
    if len(ids) >= 1 << 16 or len(syllables) >= 1 << 16:
        sys.exit("pinyin_table.py: the table outgrew its 16-bit indexes")

    def rows(numbers, per_line=16):
        return "\n".join("    " + ", ".join(str(n) for n in numbers[i:i + per_line]) + ","
                         for i in range(0, len(numbers), per_line))

    text = f"""// Generated at build time by cmake/pinyin_table.py from the Unihan readings
// file of Debian's unicode-data package ({os.path.basename(source)}). Do not edit.
// {characters} GBK characters with readings, {len(syllables)} spellings.
#include "catalogue/pinyin_table.h"

namespace gb::pinyin_table {{

static_assert(kTrailSpan == {TRAIL_SPAN} && kCodeCount == {CODE_COUNT} && kSpellingBytes == {SYLLABLE_BYTES},
              "pinyin_table.h and cmake/pinyin_table.py lay the table out alike");

const char kSpellings[{len(syllables)}][kSpellingBytes] = {{
{chr(10).join('    "' + s + '",' for s in syllables)}
}};

const std::uint16_t kFirstReading[kCodeCount + 1] = {{
{rows(first)}
}};

const std::uint16_t kReadings[{max(len(ids), 1)}] = {{
{rows(ids) if ids else "    0,"}
}};

}}  // namespace gb::pinyin_table
"""
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="ascii") as out:
        out.write(text)


if __name__ == "__main__":
    main()
