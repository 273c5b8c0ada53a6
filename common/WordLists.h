// The word lists of conv.dat and header.dat: their defaults, their stored form, the
// letters derived from them, and the small parsers of scene-header text that use them.
//
// Texts are code page 1252 bytes given as (text, length); a length of -1 means the text
// runs to its terminating 0. Functions that consult the scene-header lists take them as
// the last argument, an array of HDR_LIST_COUNT lists in HDR_ order, and use the settings'
// own lists when it is left out.
#pragma once

#include "common/CAppSettings.h"

class CArchive;

// ---- defaults. Each replaces the list's words with the built-in ones.
void DefaultConvWords(CStringList* convLists); // all four, CONV_ order
void DefaultConvWords(int list, CStringList& words);
void DefaultVoWords(CStringList& words);
void DefaultIntWords(CStringList& words);
void DefaultExtWords(CStringList& words);
void DefaultDayWords(CStringList& words);
void DefaultNightWords(CStringList& words);
void DefaultDawnWords(CStringList& words);
void DefaultDuskWords(CStringList& words);
void DefaultContinuityWords(CStringList& words);
void ResetHeaderWords(CStringList* headerLists); // all eight, HDR_ order

// ---- the file form: the lists one after another, each a string list (a count, then the
// strings); no header, version or check word.
// Loading appends to the given lists; a damaged stream raises CArchiveException.
void SerializeWordLists(CArchive& ar, CStringList* lists, int count);
// Reads the file into the lists. FALSE when it is missing or damaged; the lists are then
// left empty for the caller to fill with defaults. The file itself is left as it is.
BOOL LoadWordListFile(const CString& path, CStringList* lists, int count);
// Writes the lists atomically: a failure (FALSE) leaves the previous file and the lists
// as they were. A read-only flag on the file is removed first, as the program owns it.
BOOL SaveWordListFile(const CString& path, CStringList* lists, int count);

// ---- derived letters and short words, stored in the settings by the form without lists.
// Interior/exterior letters: first letters of the first interior and exterior words;
// day/night letters: of the first day and night words. An empty list, or an empty first
// word, keeps the fixed letter ("I", "E", "D", "N"); two equal letters become the fixed
// pair. The short words are the shortest word of each list (the first of equal length);
// when either is longer than 3 characters or a list is empty, both become the letters.
void DeriveHeaderAbbreviations(const CStringList* headerLists, char intExtLetters[2], char dayNightLetters[2],
                               CString& shortIntWord, CString& shortExtWord);
inline void DeriveHeaderAbbreviations()
{
    DeriveHeaderAbbreviations(g_Settings.HeaderWords, g_Settings.IntExtLetters, g_Settings.DayNightLetters,
                              g_Settings.ShortIntWord, g_Settings.ShortExtWord);
}

// ---- word tests
// TRUE when the text is one of the list's words, byte for byte; FALSE for an empty text.
BOOL MatchWordList(const CStringList& list, const char* text);
BOOL IsContinuityWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsNightWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsDayWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsDawnWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsDuskWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsTimeOfDayWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
// ORs 4 (day), 8 (night), 16 (dawn) or 32 (dusk) into flags for the first list holding the
// text and answers TRUE; FALSE with flags untouched otherwise.
BOOL GetTimeOfDayCode(const char* text, WORD& flags, const CStringList* headerLists = g_Settings.HeaderWords);
// The text without its trailing blanks is an interior (exterior) word.
BOOL IsIntWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
BOOL IsExtWord(const char* text, const CStringList* headerLists = g_Settings.HeaderWords);
// A voice-over word occurs as a whole word in the first length characters.
BOOL MatchesVoWord(const char* text, int length, const CStringList* headerLists = g_Settings.HeaderWords);

// ---- word search, case-blind by the character classes
// The word's length when the text begins with it and, if the word ends in a letter, no
// letter follows it in the text; else 0 (also for an empty word or a shorter text).
int PrefixWordLength(const char* text, int length, const char* word);
// The word occurs with no letter directly before or after it.
BOOL ContainsWholeWord(const char* text, int length, const char* word);

// ---- scene-header prefixes and segments
// Length of the interior/exterior word the text begins with, trying the interior and
// exterior words alternately in list order; with the fallback also "INT", then "EXT".
// 0 when none matches.
int IsIntExtHeader(const char* text, int length, BOOL fallback, const CStringList* headerLists = g_Settings.HeaderWords);
// Index after the prefix and the separators that follow it, including a second prefix
// after a "/" or "\" (INT./EXT.). 0 when the text has no prefix.
int SkipSceneHeaderPrefix(const char* text, int length, const CStringList* headerLists = g_Settings.HeaderWords);
// After the prefix, runs of word separators heavier than 2 divide a header into segments:
// a blank or "." weighs 1, "/" and "\" 5, other separators 2; control characters weigh 0
// and neither start nor end a run. A run belongs to the segment before it.
// The index of the segment holding the position (0 for the first), or -1 inside the
// prefix. runWeight, when given, receives the weight of the separator run that ends at the
// position (0 when the position is not in one).
int SceneHeaderSegmentAt(const char* text, int length, int position, int* runWeight = nullptr,
                         const CStringList* headerLists = g_Settings.HeaderWords);
// The weight a character adds to a separator run (0 for a character that is no separator).
int SeparatorWeight(char ch);
// Start of segment n: 0 for -1, the end of the prefix for 0, else the first character after
// the n-th heavy run, or the length when there are fewer segments.
int SceneHeaderSegmentStart(const char* text, int length, int n, const CStringList* headerLists = g_Settings.HeaderWords);
