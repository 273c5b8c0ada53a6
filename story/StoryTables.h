// The story tables: ready-made vocabulary for story development, program constants ended
// by the marker entry "DUMMY", which readers never show. The themes are the thread types
// the thread properties dialog offers; the roles the character form's primary and
// secondary types; the settings the location form's three location types.
#pragma once

#include "platform/base/CString.h"

#include <vector>

extern const char* const g_StoryThemes[];
extern const char* const g_CharacterRoles[];
extern const char* const g_StorySettings[];

// The entries of a table ended by "DUMMY", up to (without) the marker.
std::vector<CString> ReadStoryTable(const char* const* table);
