// Small text, number and path helpers shared by every subsystem. Text is code page 1252;
// letters and case follow the character classes (platform/base/CharClass.h).
#pragma once

#include "platform/base/CString.h"

// The text the budget shows for a value that cannot be computed: "ERR".
extern const char* const BudgetErrorText;

// ---- case and characters

// A letter after a letter or digit, or after an apostrophe (unless it is the third
// character, so that O'Neil keeps its capital), becomes small; every other letter a capital.
void TitleCase(CString& text);
// Gives the text the capitalisation of the pattern: all capitals, all small, title case or
// sentence case. A pattern without letters, or one that fits none of them, leaves the text
// alone. A pattern whose words are single capitals ("A", "I B") counts as title case.
void CopyCasePattern(const CString& pattern, CString& text);
// Removes everything at the end that is not a letter.
void TrimTrailingNonLetters(CString& text);
// Typographic quotes become the plain ones, the en dash "-" and the non-breaking blank a blank.
void NormalizeQuoteChar(char& ch);
// Assigns the text and gives back a large spare part of the buffer.
void SetStringCompact(CString& string, const char* text);

// ---- numbers as text

// Longest run of letters the negative forms of IntToString and ColumnLettersPadded build;
// beyond it the run is cut, so that a damaged value never asks for gigabytes.
constexpr int MaxLetterRun = 256;

// "%d" for n >= 0; a run of -n letters "A" for a negative n (at most MaxLetterRun).
CString IntToString(int n);
// Upper-case Roman numerals, at most 50 characters; 0 and negative numbers give "".
CString RomanNumeral(int n);
// Bijective base 26 ("A".."Z", "AA", ...), or base 24 without "I" and "O"; "" for n < 1.
CString ColumnLetters(int n, BOOL skipIO = FALSE);
// The value of the run of plain capitals that ends the text ("" gives 1, a text that does
// not end in one 0); a run too long for an int gives INT_MAX.
int LettersToNumber(const char* text, BOOL skipIO = FALSE);
// ColumnLetters for n > 0; a run of 2 - n letters "A" otherwise (at most MaxLetterRun).
CString ColumnLettersPadded(int n);
// "%d" up to 9, "%.2d" up to 99, "%.3d" from 100.
const char* GetPadFormat(int maximum);
// The path itself when count is 1; else the number n padded for count before the extension
// (page.wmf, 3 of 12 gives page03.wmf).
CString NumberedFileName(const CString& path, int n, int count);
// value x steps rounded to the nearest integer (ties up), divided by steps.
double RoundToStep(double value, double steps);
// Of the two roundings the one nearer to the value; on a tie the first.
double NearestRounding(double value, double steps1, double steps2);

// ---- paths ("\\" and "/" are both separators)

BOOL IsPathSeparator(char ch);
// Appends "/" to a non-empty path that does not end in a separator: paths are built for
// this system; both separators are still recognised when paths are read.
void AddTrailingSlash(CString& path);
// AddTrailingSlash, then the name.
void AppendPath(CString& path, const char* name);
// Removes separators from the end, but never the first character.
void RemoveTrailingSlashes(CString& path);
// The root of a path: "C:\\", "\\\\server\\share\\", "/" or "" for a relative path.
CString GetPathRoot(const CString& path);
// Cuts the last component and the separator before it; a file directly in a root keeps
// the root (without trailing separators).
void RemoveFileName(CString& path);
// When the last "." follows the last separator and is not the first character: answers the
// text after it and cuts "." and extension off the path. Otherwise "" and the path stays.
CString SplitExtension(CString& path);
