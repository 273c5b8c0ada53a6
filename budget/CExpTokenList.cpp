/*
 * Keeps a budget's tokens in order and finds them by name for formulas, dialogs and loading. Each
 * pointer in the vector stands for one reference, taken in Insert through SetOwner and dropped in
 * Remove or RemoveAll. Every change of membership or order advances a generation counter shared by
 * all lists, so that parsed formulas can tell they are outdated. Evaluation and storing both walk
 * the vector in order and pass over plain values.
 */
#include "budget/CExpTokenList.h"

#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "common/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/CharClass.h"

#include <cstring>
#include <memory>

DWORD CExpTokenList::s_namesGeneration = 1;

namespace {
// The lengths are compared first, which keeps p[i] inside the name; text needs no terminator at
// length.
bool SameName(const CString& name, const char* text, int length)
{
    if (name.GetLength() != length)
        return false;
    const char* p = name.GetString();
    for (int i = 0; i < length; ++i) {
        if (p[i] != text[i] && CharToLower(p[i]) != CharToLower(text[i]))
            return false;
    }
    return true;
}
} // namespace

CExpTokenList::~CExpTokenList() { RemoveAll(); }

// A length lets a caller look up a name inside a longer text: for "@ShootDays*2" and length 10 the
// token "@shootdays" is found.
CExpToken* CExpTokenList::Find(const char* text, int length) const
{
    if (!text)
        return nullptr;
    if (length < 0)
        length = int(std::strlen(text));
    for (CExpToken* token : m_tokens) {
        if (SameName(token->Name(), text, length))
            return token;
    }
    return nullptr;
}

int CExpTokenList::IndexOf(const char* name) const
{
    if (!name)
        return -1;
    const int length = int(std::strlen(name));
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        if (SameName(m_tokens[i]->Name(), name, length))
            return int(i);
    }
    return -1;
}

CExpToken* CExpTokenList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_tokens[size_t(index)] : nullptr;
}

int CExpTokenList::Position(const CExpToken* token) const
{
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i] == token)
            return int(i);
    }
    return -1;
}

CExpToken* CExpTokenList::GetNextToken(const CExpToken* token) const
{
    const int i = Position(token);
    // Without the test a token not in the list would give -1 + 1 = 0 and so return the first
    // token.
    return i < 0 ? nullptr : GetAt(i + 1);
}

void CExpTokenList::Insert(CExpToken* token, const CExpToken* before)
{
    if (!token)
        return;
    token->SetOwner(this);
    // A `before` that is not in the list gives -1 as well, and the token is appended.
    const int at = before ? Position(before) : -1;
    if (at < 0)
        m_tokens.push_back(token);
    else
        m_tokens.insert(m_tokens.begin() + at, token);
    TouchNames();
}

bool CExpTokenList::Remove(CExpToken* token)
{
    const int at = Position(token);
    if (at < 0)
        return false;
    // The count may reach 0 here while the token stays alive. The caller must then delete it,
    // insert it again or have taken its own reference beforehand.
    token->SetOwner(nullptr);
    m_tokens.erase(m_tokens.begin() + at);
    TouchNames();
    return true;
}

bool CExpTokenList::MoveUp(CExpToken* token)
{
    // Position gives -1 for an unknown token and 0 for the first; neither can move up.
    const int at = Position(token);
    if (at <= 0)
        return false;
    std::swap(m_tokens[size_t(at)], m_tokens[size_t(at) - 1]);
    TouchNames();
    return true;
}

bool CExpTokenList::MoveDown(CExpToken* token)
{
    const int at = Position(token);
    // With three tokens the last has at = 2, and 2 + 1 >= 3 refuses the move.
    if (at < 0 || at + 1 >= GetCount())
        return false;
    std::swap(m_tokens[size_t(at)], m_tokens[size_t(at) + 1]);
    TouchNames();
    return true;
}

void CExpTokenList::RemoveAll()
{
    // The member vector is emptied before any token is deleted, so the list never holds a pointer
    // to a deleted token. Tokens that someone else still references survive without an owner.
    std::vector<CExpToken*> tokens;
    tokens.swap(m_tokens);
    for (CExpToken* token : tokens) {
        token->SetOwner(nullptr);
        if (token->GetRefCount() == 0)
            delete token;
    }
    TouchNames();
}

// The copies are appended without a check for names already present; Find and IndexOf then return
// the earlier token of that name.
void CExpTokenList::CopyFrom(const CExpTokenList& other)
{
    for (const CExpToken* source : other.m_tokens) {
        auto copy = new CExpToken;
        copy->CopyFrom(*source);
        Insert(copy);
    }
}

CExpToken* CExpTokenList::Create(const char* name, const char* description, const char* formula) const
{
    // The lookup ignores case, so "@days" is refused when "@Days" exists. The new token has no
    // references and no owner until it is inserted.
    if (Find(name))
        return nullptr;
    auto token = new CExpToken;
    token->SetName(name);
    token->SetDescription(description);
    // A null formula makes a plain value, whereas an empty string still makes a dirty formula
    // token.
    if (formula)
        token->SetFormula(formula);
    else
        token->SetValue(0);
    return token;
}

bool CExpTokenList::SetValueOf(const char* name, int value)
{
    CExpToken* token = Find(name);
    if (!token)
        return false;
    // This also clears a formula the token had, so from then on it counts as a plain value and is
    // not stored by Serialize.
    token->SetValue(value);
    return true;
}

int CExpTokenList::CountValueTokens() const
{
    int count = 0;
    for (const CExpToken* token : m_tokens)
        count += token->GetState() == CExpToken::STATE_VALUE;
    return count;
}

bool CExpTokenList::HasFormulaTokens() const
{
    for (const CExpToken* token : m_tokens) {
        if (token->GetState() != CExpToken::STATE_VALUE)
            return true;
    }
    return false;
}

void CExpTokenList::ReevaluateAll(CExpParser& parser)
{
    // All formula tokens are marked before the first is evaluated, so that none reads a result
    // left from the last run. If A names B and stands before it, evaluating A also evaluates B;
    // the second loop then finds B no longer dirty and skips it.
    bool any = false;
    for (CExpToken* token : m_tokens) {
        if (token->GetState() != CExpToken::STATE_VALUE) {
            token->MarkDirty();
            any = true;
        }
    }
    if (!any)
        return;
    for (CExpToken* token : m_tokens) {
        if (token->GetState() == CExpToken::STATE_DIRTY)
            token->Evaluate(parser);
    }
}

void CExpTokenList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count must agree with the filter in the loop below: of 5 tokens with 2 plain values,
        // 3 is written and three tokens follow.
        ar << int(GetCount() - CountValueTokens());
        for (CExpToken* token : m_tokens) {
            if (token->GetState() != CExpToken::STATE_VALUE)
                token->Serialize(ar);
        }
    } else {
        int count = 0;
        ar >> count;
        if (count < 0)
            ar.ThrowDamage(CArchiveException::badIndex, "token list");
        // A token takes at least its three string lengths.
        ar.CheckAvailable(ULONGLONG(count), 3);
        for (int i = 0; i < count; ++i) {
            auto read = std::make_unique<CExpToken>();
            read->Serialize(ar);
            // A known token is overwritten in place and so keeps its address, position and
            // references, while the one just read is freed by its unique_ptr. A new one is
            // released to the list, which then holds its reference.
            if (CExpToken* existing = Find(read->Name()))
                existing->CopyFrom(*read);
            else
                Insert(read.release());
        }
    }
    SerializeExtensionBlock(ar);
}
