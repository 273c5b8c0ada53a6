#!/usr/bin/env python3
"""An independent reader of ".scp" script files, written from the file's layout (the
parts in order, the paragraph record and line table, the keystream, the trailer) and the
stored forms of the classes whose data the file carries. It shares no code with the
program: the tests run it on files the program saved and compare what it finds.

    scp_reader.py [--trace] [--version1 OUT] [--older 3|4 OUT] FILE [PASSWORD]

prints a JSON summary of every part and exits 1 (with the reason on stderr) when the
file does not decode exactly to its end. With --version1 it also writes OUT, the same
script as a version-1 file: everything from the header to the scene names, with the
version word 1 and without extension blocks (version 1 has none), and nothing after.
With --older it writes OUT as version 4 (no element or budget ids, no stamps) or 3 (also
no extension blocks, and the remembered day-out-of-days in their old fixed count).
"""
import json
import struct
import sys

# The keystream's key: the default TextKeyMultiplier and TextKeyAddend settings.
MULTIPLIER, ADDEND, PLAIN = 25173, 13849, 0xFFFFFFFF


class Damage(Exception):
    pass


class Reader:
    def __init__(self, data, password=b""):
        self.data, self.pos, self.schema = data, 0, 5
        self.password = password
        self.state = PLAIN
        self.extension_spans = []  # (start, end) of every extension block read
        self.v5_spans = []  # (start, end) of the fields only version 5 writes (ids)
        self.dood_spans = []  # (start, end, payloads): a resource's remembered day-out-of-days

    # ---- primitives of the class library's archive
    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise Damage("cut short at %d (wanted %d bytes)" % (self.pos, n))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def unpack(self, fmt):
        return struct.unpack("<" + fmt, self.take(struct.calcsize("<" + fmt)))

    def byte(self): return self.unpack("B")[0]
    def word(self): return self.unpack("H")[0]
    def dword(self): return self.unpack("I")[0]
    def int(self): return self.unpack("i")[0]
    def double(self): return self.unpack("d")[0]
    def float(self): return self.unpack("f")[0]

    def string(self):
        n = self.byte()
        if n == 0xFF:
            n = self.word()
            if n == 0xFFFF:
                n = self.dword()
            elif n == 0xFFFE:
                raise Damage("wide string at %d" % self.pos)
        return self.take(n).decode("cp1252", "replace")

    def count(self):
        n = self.word()
        return self.dword() if n == 0xFFFF else n

    def string_array(self): return [self.string() for _ in range(self.count())]
    def byte_array(self): return list(self.take(self.count()))

    def extension(self):
        """Two counted arrays (32-bit counts), read only from schema 4 on."""
        if self.schema <= 3:
            return None
        start = self.pos
        ints = [self.int() for _ in range(max(self.int(), 0))]
        strings = [self.string() for _ in range(max(self.int(), 0))]
        self.extension_spans.append((start, self.pos))
        return {"ints": ints, "strings": strings} if ints or strings else None

    def date(self):
        status, value = self.int(), self.double()
        return [status, value]

    # ---- the keystream
    def seed(self, counter, value, seed_byte):
        self.state = PLAIN if seed_byte == 0 else (value ^ (counter << 3) ^ (seed_byte * 0x0101)) & 0xFFFF

    def unscramble(self, raw):
        if self.state == PLAIN:
            return raw
        out, s, pw, k = bytearray(raw), self.state, self.password, 0
        for i in range(len(out)):
            s = (s * MULTIPLIER + ADDEND) & 0xFFFF
            if pw:
                if k >= len(pw):
                    k = 0
                s ^= pw[k]
                k += 1
            out[i] ^= (s >> 8) & 0xFF
        self.state = s
        return bytes(out)


# ---- the document's own parts

def paragraph(r, with_lines):
    p = {"flags": r.byte(), "flags2": r.byte(), "type": r.byte(), "bookmarks": r.word()}
    length = r.word()
    if p["flags"] & 0x20:
        p["scene"] = {"number": r.string(), "extension": r.string(), "level": r.byte()}
        r.word(), r.word()
        p["scene"]["omit"] = r.word()
    if length == 0 or length >= 16377 or p["type"] > 10:
        raise Damage("paragraph record at %d" % r.pos)
    text = r.unscramble(r.take(length))
    if text[-1:] != b" ":
        raise Damage("paragraph text without its closing blank at %d" % r.pos)
    p["text"] = text[:-1].decode("cp1252")
    r.extension()
    if with_lines:
        lines = []
        for _ in range(r.dword()):
            start, flags, n, _reserved, x = r.unpack("HHHHi")
            if start + n > length:
                raise Damage("line outside its text")
            lines.append([start, flags, n, x])
        r.extension()
        p["lines"] = lines
    return p


def paragraph_list(r, with_lines=False):
    records = [paragraph(r, with_lines) for _ in range(r.dword())]
    return records[::-1]  # stored from the last paragraph to the first


def print_setup(r):
    f = {}
    f["consolidation"] = [r.int(), r.int(), r.int()]
    r.dword(), r.float(), r.int(), r.float()
    f["slug"] = r.string()
    r.extension()
    f["revision_mark"] = r.string()
    f["header_footer"] = r.string()
    r.int(), r.int(), r.float()
    f["omitted"] = [r.string(), r.string(), r.string()]
    f["font"] = r.string()
    f["description"] = r.string()
    f["point_size"] = r.int()
    r.dword(), r.int(), r.byte(), r.int()
    f["more"] = r.string()
    r.float(), r.int(), r.int(), r.int()
    f["contd"] = r.string()
    f["page_number_format"] = r.string()
    r.float(), r.float(), r.int(), r.int(), r.int(), r.int(), r.int(), r.float(), r.float(), r.float(), r.float()
    f["types"] = [r.unpack("BB7i2f") for _ in range(18)]
    r.int(), r.int()
    r.extension()
    return f


def v5_int(r):
    start = r.pos
    value = r.int()
    r.v5_spans.append((start, r.pos))
    return value


def element(r):
    return {"name": r.string(), "ext": r.extension(), "id": v5_int(r) if r.schema >= 5 else None}


def owned_list(r):
    name, value, n = r.string(), r.dword(), r.dword()
    return {"name": name, "nodes": [[r.int(), r.dword(), r.word()] for _ in range(n)]}


def resource_part(r):
    e = element(r)
    e["windows"] = [[r.date(), r.date()] for _ in range(r.int())]
    r.extension()
    doods, start = [], r.pos
    for _ in range(r.int()):
        doods.append(list(r.take(r.int())))
        r.extension()
    r.dood_spans.append((start, r.pos, [bytes(d) for d in doods]))
    r.extension()
    e["daily_rates"] = [[r.string(), r.int()] for _ in range(r.int())]
    e["flat_rates"] = [[r.string(), r.int()] for _ in range(r.int())]
    e["description"], e["notes"] = r.string(), r.string()
    e["numbers"] = [r.int() for _ in range(6)]
    r.extension()
    return e


def location(r):
    e = resource_part(r)
    e["texts"] = [r.string() for _ in range(9)]
    e["parent"], e["locale"] = r.int(), r.int()
    r.extension()
    return e


def budget_common(r):
    a = {"fringes": [r.string() for _ in range(r.count())], "number": r.string(), "description": r.string(),
         "flags": r.int()}
    r.extension()
    a["id"] = v5_int(r) if r.schema > 4 else None
    return a


COMPONENTS = {
    3: lambda r: {"text": r.string(), "field": r.string()},
    4: lambda r: {"field": r.string(), "amount": r.string()},
    5: lambda r: {"qty": r.string(), "rate": r.string(), "flat": r.int(), "units": r.string()},
    6: lambda r: {"work": r.int(), "hold": r.int(), "rate": r.int(), "flat": r.int()},
    7: lambda r: {"qty": r.int(), "rate": r.int(), "flat": r.int(), "label": r.string()},
    8: lambda r: {"prep": r.string(), "shoot": r.string(), "wrap": r.string(), "rate": r.string(), "flat": r.int()},
}


def component_list(r):
    out = []
    for _ in range(r.int()):
        kind = r.byte()
        if kind not in COMPONENTS:
            raise Damage("component type %d" % kind)
        c = {"kind": kind, "name": r.string()}
        r.extension()
        c.update(COMPONENTS[kind](r))
        r.extension()
        out.append(c)
    r.extension()
    return out


def account(r, kind):
    a = budget_common(r)
    a["kind"] = kind
    if kind in (3, 4, 5):
        a["children"] = account_list(r)
        r.extension()
        if kind == 4:
            a["category"] = r.string()
            a["numbers"] = [r.int() for _ in range(4)]
            r.extension()
        if kind == 5:
            r.extension()
    elif kind == 6:
        r.extension()
    elif kind == 7:
        a["components"] = component_list(r)
        r.extension()
    elif kind == 8:
        a["mode"] = r.int()
        r.extension()
    elif kind == 9:
        a["base"], a["percent"] = r.string(), r.double()
        r.extension()
    else:
        raise Damage("account type %d" % kind)
    return a


def account_list(r):
    out = [account(r, r.byte()) for _ in range(r.int())]
    r.extension()
    return out


def budget(r):
    b = {"fringes": []}
    for _ in range(r.int()):
        b["fringes"].append([r.string(), r.string(), r.double(), r.int(), r.byte()])
    r.extension()
    b["tokens"] = []
    for _ in range(r.int()):
        b["tokens"].append([r.string(), r.string(), r.string()])
        r.extension()
    r.extension()
    root = budget_common(r)
    root["children"] = account_list(r)
    r.extension()
    b["root"] = root
    r.extension()
    return b


def unit(r):
    e = element(r)
    e["schedule"] = owned_list(r)
    n = r.int()
    e["stored"] = [owned_list(r) for _ in range(n)]
    e["stored_dates"] = [r.date() for _ in range(n)]
    r.extension()
    e["budget"] = budget(r)
    e["texts"] = [r.string() for _ in range(4)]
    e["start"] = r.date()
    e["top_rows"] = [r.int(), r.int()]
    r.extension()
    return e


def element_list(r):
    name, value, n = r.string(), r.dword(), r.dword()
    items = []
    for _ in range(n):
        kind = r.byte()
        e = {"kind": kind}
        if kind in (1, 2, 3, 9, 16):
            e["para"] = r.int()
        if kind == 11:
            e["category"] = r.int()
        if kind in (1, 2, 3):
            e.update(element(r))
            e["checklist"] = r.int()
            e["texts"] = [r.string() for _ in range(5)]
            r.extension()
        elif kind == 4:
            e.update(element(r))
            e["thread"], e["implemented"], e["offscreen"] = r.int(), r.int(), r.int()
            r.extension()
        elif kind in (6, 7, 8):
            e.update(element(r))
        elif kind == 9:
            e.update(element(r))
            e["resources"] = owned_list(r)
            e["notes"], e["synopsis"], e["shot"] = r.string(), r.string(), r.int()
            r.extension()
        elif kind == 10:
            e.update(element(r))
            e["thread_type"], e["background"], e["foreground"], e["parent"] = r.string(), r.int(), r.int(), r.int()
            r.extension()
        elif kind == 11:
            e.update(resource_part(r))
        elif kind == 12:
            e.update(location(r))
        elif kind == 13:
            e.update(location(r))
            e["set_text"] = r.string()
            r.extension()
        elif kind == 14:
            e.update(resource_part(r))
            e["aliases"] = [r.string() for _ in range(r.count())]
            e["texts"] = [r.string() for _ in range(20)]
            e["player"] = r.int()
            r.extension()
        elif kind == 15:
            e.update(unit(r))
        elif kind == 16:
            e.update(element(r))
            e["note"] = r.string()
            r.extension()
        e["value"], e["word"] = r.dword(), r.word()
        items.append(e)
    r.extension()
    return {"name": name, "value": value, "elements": items}


def mark_list(r, with_kind):
    out = []
    for _ in range(r.int()):
        out.append([r.int(), r.word()] + ([r.byte()] if with_kind else []))
    r.extension()
    return out


def read(data, password=b""):
    r = Reader(data, password)
    doc = {}
    trace = (lambda part: print("%-12s %d" % (part, r.pos), file=sys.stderr)) if "--trace" in sys.argv else (lambda part: None)
    if data[:7] != b"TaviDoc":
        raise Damage("not tagged TaviDoc")
    r.take(7)
    doc["version"] = r.schema = r.word()
    if r.schema != 5:
        raise Damage("this reader knows version 5 only")
    doc["bookmarks"], doc["manual_numbering"] = r.dword(), r.byte()
    doc["seed"] = [r.dword(), r.dword(), r.byte()]
    r.seed(*doc["seed"])
    doc["view_tops"] = [r.dword(), r.dword()]
    trace("paragraphs")
    doc["paragraphs"] = paragraph_list(r)
    doc["reserved"] = r.string()
    trace("title_page")
    doc["title_page"] = {"texts": [r.string() for _ in range(5)], "justify": list(r.unpack("5H")),
                         "margins": list(r.unpack("5i")), "spacing": r.byte()}
    r.extension()
    trace("omitted")
    omitted = {"next_id": r.word(), "entries": []}
    for _ in range(r.word()):
        omitted["entries"].append({"id": r.word(), "chain": paragraph_list(r)})
    doc["omitted"] = omitted
    trace("collections")
    doc["collections"] = [r.string() for _ in range(16)]
    doc["verifier"] = r.extension()
    trace("snap")
    snap = {}
    r.take(72 + 72 + 1024 + 1024)
    r.extension()
    snap["tracking"], snap["draft"] = r.byte(), r.int()
    r.word(), r.word()
    snap["locked_paragraphs"] = paragraph_list(r, True)
    pages = r.int()
    if pages:
        raise Damage("this reader does not decode locked pages")
    r.extension()  # the page-list form's own
    r.extension()  # the snapshot's
    doc["snapshot"] = snap
    trace("format")
    doc["format"] = print_setup(r)
    trace("scenes")
    scenes = sum(1 for p in doc["paragraphs"] if p["type"] == 4)
    doc["scene_names"] = []
    for _ in range(scenes):
        r.dword()
        doc["scene_names"].append([r.string(), r.string()])
        r.string()
    r.extension()
    doc["_end_of_scene_names"] = r.pos
    doc["_extension_spans"] = list(r.extension_spans)
    m = {}
    trace("expansion")
    m["expansion"] = r.byte_array()
    m["days_off"] = {"mask": r.byte(), "dates": [r.date() for _ in range(r.int())]}
    r.extension()
    trace("view_state")
    m["view_state"] = list(r.unpack("6B6iB"))
    r.extension()
    trace("lists")
    for name in ("threads", "resources", "outline", "notes"):
        m[name] = element_list(r)
    trace("script_order")
    m["script_order"] = owned_list(r)
    m["chrono"] = owned_list(r)
    trace("pages")
    m["pages"] = element_list(r)
    trace("units")
    m["units"] = element_list(r)
    trace("info")
    m["info"] = [r.string() for _ in range(8)]
    r.extension()
    trace("categories")
    m["categories"] = r.string_array()
    trace("rowscols")
    rows, cols = r.int(), r.int()
    m["grid"] = {"rows": rows, "cols": cols, "cells": [[r.byte(), r.string()] for _ in range(rows * cols)],
                 "map": list(r.take(128))}
    r.extension()
    trace("checklist")
    m["checklist"] = [r.string() for _ in range(16)]
    r.extension()
    trace("graph")
    m["graph"] = [r.double(), r.int(), r.double(), r.double(), r.int(), r.int(), r.int()]
    r.extension()
    doc["model"] = m
    trace("manual_marks")
    doc["manual_marks"] = mark_list(r, True)
    doc["forced_breaks"] = mark_list(r, False)
    trace("stamps")
    doc["_stamps_at"] = r.pos
    doc["_v5_spans"], doc["_dood_spans"] = list(r.v5_spans), list(r.dood_spans)
    doc["_all_extension_spans"] = list(r.extension_spans)
    doc["stamps"] = [r.dword() for _ in range(4)]
    # The trailer: 1 to 4 zero bytes to a multiple of 4, the password hash, the check word.
    pad = 4 - r.pos % 4
    if r.take(pad) != b"\0" * pad:
        raise Damage("pad bytes are not zero")
    doc["password_hash"] = r.dword()
    check = r.dword()
    if r.pos != len(data):
        raise Damage("%d bytes after the trailer" % (len(data) - r.pos))
    x = 0
    for (v,) in struct.iter_unpack("<I", data):
        x ^= v
    if x != 0:
        raise Damage("check word %08x does not make the XOR zero" % check)
    doc["check_word"] = check
    return doc


def version1(data, doc):
    """The file as version 1 writes it: up to the scene names, no extension blocks."""
    end = doc["_end_of_scene_names"]
    out, at = bytearray(), 0
    for start, stop in doc["_extension_spans"]:
        out += data[at:start]
        at = stop
    out += data[at:end]
    out[7:9] = struct.pack("<H", 1)
    return bytes(out)


def older(data, doc, version):
    """The file as version 4 (no ids, no stamps) or 3 (also no extension blocks, and 64
    remembered day-out-of-days per resource without a count) writes it, with its trailer."""
    edits = [(a, b, b"") for a, b in doc["_v5_spans"]]
    if version == 3:
        for a, b, payloads in doc["_dood_spans"]:
            if len(payloads) > 64:
                raise Damage("more day-out-of-days than version 3 holds")
            form = b"".join(struct.pack("<i", len(d)) + d for d in payloads)
            edits.append((a, b, form + struct.pack("<i", 0) * (64 - len(payloads))))
        edits += [(a, b, b"") for a, b in doc["_all_extension_spans"]]
    out, at = bytearray(), 0
    for a, b, replacement in sorted(edits):
        if a < at:
            continue  # inside a part already replaced
        out += data[at:a] + replacement
        at = b
    out += data[at:doc["_stamps_at"]]
    out[7:9] = struct.pack("<H", version)
    out += b"\0" * (4 - len(out) % 4)
    out += struct.pack("<I", doc["password_hash"])
    x = 0
    for (v,) in struct.iter_unpack("<I", bytes(out)):
        x ^= v
    out += struct.pack("<I", x)
    return bytes(out)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    args = sys.argv[1:]
    v1_out = None
    if "--version1" in args:
        i = args.index("--version1")
        v1_out = args[i + 1]
        del args[i:i + 2]
    older_out = None
    if "--older" in args:
        i = args.index("--older")
        older_out = (int(args[i + 1]), args[i + 2])
        del args[i:i + 3]
    args = [a for a in args if a != "--trace"]
    password = args[1].encode("cp1252") if len(args) > 1 else b""
    data = open(args[0], "rb").read()
    try:
        doc = read(data, password)
    except Damage as e:
        print("damaged: %s" % e, file=sys.stderr)
        return 1
    if v1_out:
        open(v1_out, "wb").write(version1(data, doc))
    if older_out:
        open(older_out[1], "wb").write(older(data, doc, older_out[0]))
    for key in [k for k in doc if k.startswith("_")]:
        del doc[key]
    json.dump(doc, sys.stdout, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
