/*
 * Holds three word stores and answers whether a word is known to one of them. InitSpellCheck has
 * to succeed before words can be added; it registers the object as the engine in use, and the
 * destructor takes that back. Added words pass through one routine that splits the text, fills the
 * target store and has the open document checked again.
 */
#include "editor/CSpellChecker.h"

#include "common/Folders.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"

namespace {

// Plain ASCII letters and the apostrophe; an accented letter ends a word here.
bool IsWordLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '\''; }

} // namespace

CSpellChecker::~CSpellChecker()
{
    if (GetSpellChecker() == this)
        SetSpellChecker(nullptr);
}

BOOL CSpellChecker::InitSpellCheck() { return InitSpellCheck(GetCommonDataFolder(), GetDataFolderOrFallback()); }

BOOL CSpellChecker::InitSpellCheck(const CString& commonFolder, const CString& userFolder)
{
    // Spelling is switched off before the stores are touched, so a failure on the way leaves no
    // half-filled engine registered.
    m_ready = FALSE;
    if (GetSpellChecker() == this)
        SetSpellChecker(nullptr);
    m_main.SetFolder(commonFolder);
    BOOL ok = m_main.ReadFile("Main.dct") == SPELL_OK;
    if (ok) {
        m_custom.SetFolder(userFolder);
        const int result = m_custom.ReadFile("Custom.dct", CustomCapacity);
        // ReadFile answers SPELL_NO_FILE for a damaged file too. An item count of 1 is just the
        // root node, a store without words. Other failures, such as lack of memory, turn spelling
        // off.
        if (result == SPELL_NO_FILE || (result == SPELL_OK && m_custom.GetItemCount() <= 1))
            ok = m_custom.InitStore(CustomCapacity);
        else
            ok = result == SPELL_OK;
    }
    if (ok) {
        m_session.SetFolder(userFolder);
        ok = m_session.InitStore(SessionCapacity);
    }
    if (!ok) {
        AfxMessageBox("Warning: Unable to initialize spell-check", MB_OK);
        return FALSE;
    }
    m_ready = TRUE;
    SetSpellChecker(this);
    // Words checked before the dictionaries were there passed unchecked: a script that
    // stands already is checked again, whatever came first at start-up.
    if (CTaviDoc* doc = CTaviDoc::GetTheDocument())
        doc->SpellRebuildAll(nullptr, 0);
    return TRUE;
}

int CSpellChecker::AddWordsToDictionary(const char* text, CSpellDictionary& target, CSpellDictionary* check)
{
    if (!m_ready || !text)
        return SPELL_OK;
    CTaviDoc* doc = CTaviDoc::GetTheDocument();
    int failure = SPELL_OK;
    for (const char* p = text; *p;) {
        if (!IsWordLetter(*p)) {
            p++;
            continue;
        }
        const char* start = p;
        while (IsWordLetter(*p))
            p++;
        const int length = int(p - start);
        if (check && check->CheckWord(start, length, SPELL_POSSESSIVES))
            continue;
        const int result = target.AddWord(start, length);
        // The message appears once per call. The loop goes on, because a later word may still fit
        // if its letters share nodes already there.
        if (result == SPELL_NO_ROOM && failure == SPELL_OK) {
            failure = result;
            AfxMessageBox(&target == &m_custom ? "Custom dictionary is full."
                                                : "No more words can be ignored in this session.",
                          MB_OK | MB_ICONEXCLAMATION);
        }
        // A word that was present already changes nothing, so the document is checked again just
        // for new ones.
        if (result == SPELL_OK && doc)
            doc->SpellRebuildAll(CString(start, length), length);
    }
    if (doc)
        doc->UpdateAllTaviViews(nullptr, CTaviDoc::TAVI_HINT_REPAINT);
    return failure;
}

int CSpellChecker::SpellCheckText(const char* text) { return AddWordsToDictionary(text, m_session, &m_main); }

int CSpellChecker::SpellCheckCustom(const char* text) { return AddWordsToDictionary(text, m_custom, nullptr); }

int CSpellChecker::WriteCustom() { return m_custom.WriteFile("Custom.dct"); }

bool CSpellChecker::IsKnownWord(const char* word, int length, int options)
{
    // A store that is not loaded says yes to any word, so before the dictionaries are read no word
    // counts as wrong.
    return m_main.CheckWord(word, length, options) || m_custom.CheckWord(word, length, options) ||
           m_session.CheckWord(word, length, options);
}
