#!/usr/bin/env python3
"""Writes the production fixtures of this folder: the default breakdown grid as a ".bdn"
file, written independently of the program, and hostile grid files.
Run from this folder: python3 make_fixtures.py"""
import struct


def s(text):  # a counted string below 255 bytes
    b = text.encode("cp1252")
    return bytes([len(b)]) + b


def i32(v):
    return struct.pack("<i", v)


TRAILER = i32(0) + i32(0)

NAMES = ["Props", "Set Dressing", "Stunts", "Vehicles", "Animals", "Wardrobe", "Hair", "Makeup",
         "Special Equipment", "Music", "Sound Effects", "Optical Effects", "Mechanical Effects", "Stand-Ins",
         "Extras (Atmos)", "Extras (Silent Bit)", "Extras (Special)", "Location", "Set", "Cast"]


def default_grid():
    rows, cols = 5, 3
    cells = {(0, 0): [19], (0, 1): [14], (0, 2): [15], (1, 1): [13], (1, 2): [2], (2, 0): [0], (2, 1): [12],
             (2, 2): [9, 10], (3, 0): [11], (3, 1): [5], (3, 2): [6, 7], (4, 0): [3, 4], (4, 1): [8]}
    short = {10: "SOUND FX", 11: "OPTICAL FX", 12: "MECHANICAL FX"}
    cmap = [4 * cols + 2] * 128
    body = i32(rows) + i32(cols)
    for r in range(rows):
        for c in range(cols):
            cats = cells.get((r, c), [])
            for k in cats:
                cmap[k] = r * cols + c
            title = " / ".join(short.get(k, NAMES[k]) for k in sorted(cats)).upper()
            if (r, c) == (4, 2):
                title = "OTHER"
            body += bytes([2 if (r, c) == (0, 0) else 1]) + s(title)
    return body + bytes(cmap) + TRAILER


def grid(rows, cols, spans, cmap, trailer=True):
    body = i32(rows) + i32(cols)
    for k in range(max(rows, 0) * max(cols, 0)):
        body += bytes([spans[k] if k < len(spans) else 1]) + s("")
    return body + bytes(cmap) + (TRAILER if trailer else b"")


HEADER = s("TaviGrid2") + struct.pack("<H", 5)
FILES = {
    "default_grid.bdn": HEADER + default_grid(),
    "not_a_grid.bdn": s("TaviSetup2") + struct.pack("<H", 5) + default_grid(),
    "negative_size.bdn": HEADER + i32(-2) + i32(3) + bytes(128) + TRAILER,
    "map_out_of_range.bdn": HEADER + grid(2, 2, [], [0, 1, 2, 3, 4] + [255] * 123),
    "zero_span.bdn": HEADER + grid(2, 2, [0], [255] * 128),
    "span_below_grid.bdn": HEADER + grid(2, 2, [1, 1, 2, 1], [255] * 128),
    "cut_short.bdn": HEADER + default_grid()[:40],
}

for name, data in FILES.items():
    with open(name, "wb") as f:
        f.write(data)
