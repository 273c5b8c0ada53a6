// CExpTokenList: the ordered tokens of a budget. The order is that of the tokens page,
// of evaluation and of the workbook's token sheet. The list holds one reference on each
// token; a token is deleted when the last holder lets it go, so that removing a token
// leaves it alive for the undo entry that keeps it.
//
// Names compare without regard to case by the character classes, in Find and IndexOf
// alike, so that the token a formula finds is the one the workbook refers to.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CArchive;
class CExpParser;
class CExpToken;

class CExpTokenList {
public:
    CExpTokenList() = default;
    virtual ~CExpTokenList();
    CExpTokenList(const CExpTokenList&) = delete;
    CExpTokenList& operator=(const CExpTokenList&) = delete;

    int GetCount() const { return int(m_tokens.size()); }
    // The first token whose name is exactly length characters and equals the start of
    // text; a length of -1 means the whole text.
    CExpToken* Find(const char* text, int length = -1) const;
    // The 0-based position of the first token of that name, or -1.
    int IndexOf(const char* name) const;
    // The token at a 0-based position; null outside the list.
    CExpToken* GetAt(int index) const;
    CExpToken* GetNextToken(const CExpToken* token) const;
    int Position(const CExpToken* token) const;

    // Takes a reference and inserts before `before`, at the end when before is null or
    // absent. A null token is ignored.
    void Insert(CExpToken* token, const CExpToken* before = nullptr);
    // Drops the list's reference and unlinks the token without deleting it; false when
    // it is not in the list.
    bool Remove(CExpToken* token);
    bool MoveUp(CExpToken* token);
    bool MoveDown(CExpToken* token);
    // Drops every reference, deletes the tokens no one else holds, empties the list.
    void RemoveAll();
    // Appends a copy of every token of the other list, in order.
    void CopyFrom(const CExpTokenList& other);

    // A new token (not inserted: the caller inserts or deletes it), or null when the name
    // is taken. With a formula the token is dirty, else the plain value 0.
    CExpToken* Create(const char* name, const char* description, const char* formula = nullptr) const;
    // Sets the plain value of the named token; false when there is none.
    bool SetValueOf(const char* name, int value);
    int CountValueTokens() const;
    bool HasFormulaTokens() const;

    // Marks every formula token dirty, then evaluates them in list order; a token that an
    // earlier one named was evaluated on the way and is not evaluated again.
    void ReevaluateAll(CExpParser& parser);

    // Stores the formula tokens only. Loading merges: a token whose name the list
    // already holds takes the read contents, any other is appended.
    void Serialize(CArchive& ar);

    // Changes whenever a token name or the tokens of any list may have changed; parsed
    // code that names tokens is valid only for the generation it was made in.
    static DWORD GetNamesGeneration() { return s_namesGeneration; }
    static void TouchNames() { ++s_namesGeneration; }

private:
    std::vector<CExpToken*> m_tokens;
    static DWORD s_namesGeneration;
};
