// The ".scp" file around the document's archive. After the archive come the trailer's pad
// bytes (0, until the length is a multiple of 4, always at least one), the DWORD password
// hash (0 without a password) and the DWORD check word, the XOR of every DWORD before it:
// the XOR of all the DWORDs of a saved file is 0, and the hash stands 8 bytes before its
// end. The probe checks a file without loading it.
#pragma once

#include "platform/base/CString.h"

#include <vector>

enum : int {
    PROBE_DAMAGED = -2,    // the check word does not match
    PROBE_UNREADABLE = -1, // the file cannot be opened or read
    PROBE_NOT_SCRIPT = 0,  // shorter than 64 bytes, or not tagged "TaviDoc"
};

// Appends the trailer to an archive's bytes.
void AppendScriptTrailer(std::vector<BYTE>& image, DWORD passwordHash);
// The XOR of the bytes as little-endian DWORDs (a length that is not a multiple of 4
// gives 1, which no saved file has).
DWORD XorDwords(const BYTE* bytes, size_t length);

// The file's version (1 for a version-1 file, whose trailer is not checked), or one of
// the PROBE_ answers; *osError receives the system's error for PROBE_UNREADABLE. The
// stored password hash is 0 unless it was read.
int ProbeScriptFile(const char* path, DWORD& passwordHash, int* osError = nullptr);
// Once more after 500 ms when the first attempt could not open a file that is in use.
int ProbeScriptFileRetry(const char* path, DWORD& passwordHash, int* osError = nullptr);
// The whole file, read once for the probe and the load; false (with *osError) when it
// cannot be opened or read.
bool ReadScriptFileBytes(const char* path, std::vector<BYTE>& bytes, int* osError = nullptr);
// The probe of bytes already in memory.
int ProbeScriptImage(const BYTE* bytes, size_t length, DWORD& passwordHash);
// What the user is told when a probe refuses a file (an answer of 0 or less): "Corrupted
// file: " with the path, "File not found", "Could not open file: Error F%u" with the
// system's error, or "Unrecognized file format" with the hint to import.
CString ScriptProbeMessage(int probe, int osError, const CString& path);
