// Text rules shared by the find, replace and replace-all commands.
#pragma once

#include "platform/base/CString.h"

class CParagraph;

// The text as searched: in capitals unless case is matched.
CString SearchedText(const CString& text, bool matchCase);
// At least one capital and no small letter, attribute codes passed over.
bool IsAllCapitals(const char* text, int length);
// The replacement for the characters from..to of the paragraph: in capitals when case is
// not matched and those characters are all capitals, else as given.
CString MatchedReplacement(const CString& replacement, bool matchCase, const CParagraph& para, int from, int to);
