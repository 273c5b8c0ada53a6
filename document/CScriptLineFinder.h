// CScriptLineFinder: the position of a script line, found again at every paint and key.
// The paragraph of the last answer is kept; while the script's order stands (no
// paragraph linked, unlinked, freed or given another line count: the order stamp), the
// next search starts there instead of walking from the script's start.
#pragma once

#include "document/DocPos.h"

#include <cstdint>

class CParagraph;

class CScriptLineFinder {
public:
    // The position MoveToScriptLine gives from the start of first, the script's first
    // paragraph; empty without one.
    DocPos Find(CParagraph* first, int scriptLine);
    void Forget() { m_para = nullptr; }

private:
    CParagraph* m_first = nullptr;
    CParagraph* m_para = nullptr;
    uint64_t m_stamp = 0;
};
