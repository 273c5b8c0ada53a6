// Global atoms as marker files in the user's runtime folder (XDG_RUNTIME_DIR/tavistrel2,
// else /tmp/tavistrel2-<uid> with mode 0700). Two kinds:
// - a held atom exists while some process holds it: a file locked (shared) by each holder,
//   so a process that crashes frees it;
// - a marker atom is a file created exclusively; it outlives the process and lasts until
//   someone deletes it.
// Atom names are any text; they are encoded into safe file names.
#pragma once

#include "platform/base/CString.h"

// The folder of the atoms, created when missing; empty when no safe folder exists.
CString GetAtomFolder();

// Holding: TRUE when this process holds the atom afterwards.
BOOL AddHeldAtom(const char* name);
// Releases this process's hold; TRUE when it held the atom.
BOOL DeleteHeldAtom(const char* name);
// TRUE while this or any other process holds the atom.
BOOL FindHeldAtom(const char* name);
// Holding alone: TRUE when no other holder existed and this process now holds the atom
// exclusively (one of several racing callers wins); DeleteHeldAtom releases it.
BOOL AddSoleHeldAtom(const char* name);

enum { MARKER_FAILED = 0, MARKER_CREATED = 1, MARKER_EXISTED = 2 };
// Creates the marker exclusively: exactly one of several racing callers gets MARKER_CREATED.
int AddMarkerAtom(const char* name);
// TRUE when the marker existed and is gone.
BOOL DeleteMarkerAtom(const char* name);
BOOL FindMarkerAtom(const char* name);
