// RtfPlainText: the text of a simple RTF document (the licence) as paragraphs a reader
// can show: \par and \line end lines, \tab is a tab, \'hh and \uN become characters, and
// the groups that hold no text (font and colour tables, style sheet, document info,
// pictures, any "\*" destination) are left out. Control words and braces never reach
// the text. Nesting is bounded: deeper groups are skipped.
#pragma once

#include "platform/base/CString.h"

// The text, in CP1252, lines ending in "\n".
CString RtfPlainText(const CString& rtf);
