// The story themes: the ready-made thread types the thread properties dialog offers. A
// program constant, ended by the marker entry "DUMMY", which readers never show.
#pragma once

#include "platform/base/CString.h"

#include <vector>

extern const char* const g_StoryThemes[];

// The entries of a table ended by "DUMMY", up to (without) the marker.
std::vector<CString> ReadStoryTable(const char* const* table);
