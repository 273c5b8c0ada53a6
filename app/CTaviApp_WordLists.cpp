#include "app/CTaviApp.h"

#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/WordLists.h"

namespace {

CString WordListPath(const char* fileName)
{
    CString path = GetDataFolderOrFallback();
    AppendPath(path, fileName);
    return path;
}

} // namespace

void CTaviApp::ClearConvWords()
{
    for (CStringList& words : g_Settings.ConvWords)
        words.RemoveAll();
}

void CTaviApp::ClearHeaderWords()
{
    for (CStringList& words : g_Settings.HeaderWords)
        words.RemoveAll();
}

// A failed load leaves the lists empty; a failed save leaves the previous file and the
// lists in memory untouched, so the writer's edits survive for another try.
BOOL CTaviApp::SerializeConvFile(BOOL store)
{
    const CString path = WordListPath("conv.dat");
    if (store)
        return SaveWordListFile(path, g_Settings.ConvWords, CONV_LIST_COUNT);
    return LoadWordListFile(path, g_Settings.ConvWords, CONV_LIST_COUNT);
}

BOOL CTaviApp::SerializeHeaderFile(BOOL store)
{
    const CString path = WordListPath("header.dat");
    if (store)
        return SaveWordListFile(path, g_Settings.HeaderWords, HDR_LIST_COUNT);
    return LoadWordListFile(path, g_Settings.HeaderWords, HDR_LIST_COUNT);
}

// A missing or damaged file gives the defaults; a damaged one is replaced at the next save.
void CTaviApp::LoadConvWords()
{
    ClearConvWords();
    if (!SerializeConvFile(FALSE))
        DefaultConvWords(g_Settings.ConvWords);
}

void CTaviApp::SaveConvWords() { SerializeConvFile(TRUE); }

void CTaviApp::LoadHeaderWords()
{
    ClearHeaderWords();
    if (!SerializeHeaderFile(FALSE))
        ResetHeaderWords(g_Settings.HeaderWords);
    DeriveHeaderAbbreviations();
}

void CTaviApp::SaveHeaderWords()
{
    SerializeHeaderFile(TRUE);
    DeriveHeaderAbbreviations();
}
