#!/usr/bin/env python3
"""Writes the element-list fixtures byte by byte from the stored form, independently of
the program's own code. Run from this folder."""
import struct

def s(text):  # counted string: one length byte below 255
    b = text.encode('cp1252')
    assert len(b) < 255
    return bytes([len(b)]) + b

def dw(v): return struct.pack('<I', v & 0xFFFFFFFF)
def i32(v): return struct.pack('<i', v)
def w(v): return struct.pack('<H', v)
def byte(v): return bytes([v])
EXT = i32(0) + i32(0)

def element(name, id_): return s(name) + EXT + dw(id_)

def node(value=0, word=0): return dw(value) + w(word)

threads = (s("Threads") + dw(0) + dw(2)
           + byte(10) + element("Main", 1000) + s("Plot") + i32(0x02FFFF00) + i32(0x02000080) + i32(-1) + EXT + node()
           + byte(10) + element("Sub", 1001) + s("") + i32(0) + i32(0) + i32(0) + EXT + node(5, 2)
           + EXT)

outline = (s("Elements") + dw(3) + dw(2)
           + byte(4) + element("He leaves", 1002) + i32(1) + i32(1) + i32(0) + EXT + node()
           + byte(6) + element("Act One", 1003) + node(0, 0x0002)
           + EXT)

notes = (s("Notes") + dw(0) + dw(1)
         + byte(16) + i32(1) + element("", 1004) + s("check") + EXT + node()
         + EXT)

script_order = (s("Script Order") + dw(0) + dw(2)
                + i32(1) + node(7, 0) + i32(0) + node(0, 1))

# A damaged outline list: an unknown code (no data), a note on the sentinel (-1) and one
# past the end of the script, then a divider that must still be read.
damaged = (s("Notes") + dw(0) + dw(5)
           + byte(0) + node(1, 1)
           + byte(99) + node(2, 2)
           + byte(16) + i32(-1) + element("", 2000) + s("gone") + EXT + node()
           + byte(16) + i32(57) + element("", 2001) + s("past") + EXT + node()
           + byte(8) + element("Travel", 2002) + node(3, 3)
           + EXT)

# Threads whose parents form cycles: 0 -> 1 -> 0 and 2 -> 2.
cycle = (s("Threads") + dw(0) + dw(3)
         + byte(10) + element("A", 1) + s("") + i32(0) + i32(0) + i32(1) + EXT + node()
         + byte(10) + element("B", 2) + s("") + i32(0) + i32(0) + i32(0) + EXT + node()
         + byte(10) + element("C", 3) + s("") + i32(0) + i32(0) + i32(2) + EXT + node()
         + EXT)

for name, data in [("threads.bin", threads), ("outline.bin", outline), ("notes.bin", notes),
                   ("script_order.bin", script_order), ("damaged_notes.bin", damaged),
                   ("thread_cycle.bin", cycle)]:
    with open(name, 'wb') as f:
        f.write(data)
