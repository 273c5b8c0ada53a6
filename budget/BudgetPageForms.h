// The budget window's fringe, token and resource-account pages without their windows: the
// rows of their lists, the checks the "Fringe" and "Token" dialogs make on OK (in order, the
// first failure naming its message and the field that takes the focus), and the account
// lists of "Fringe Accounts", "Token Accounts" and the resource-accounts page. The pages and
// dialogs only copy these into their controls and call the document's commands.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <array>
#include <functional>
#include <vector>

class CBudget;
class CBudgetAcct;
class CExpToken;
struct FRINGE;

namespace budgetpages {

// A Yes/No question (No the default); true for Yes.
using ASK = std::function<bool(const CString& question)>;

// "07.65%": the way a fraction shows as a percent in the list and the dialog.
CString FormatPercent(double fraction);

// The fringe list's columns: position ("%02d", 1-based), name, percent, ceiling ("-" for
// none), description.
std::array<CString, 5> FringeRowTexts(const FRINGE& fringe, int index);
// The token list's columns: name, formula ("*" for a hardwired value), value ("ERR" in an
// error state), description (the error's text in an error state).
std::array<CString, 4> TokenRowTexts(const CExpToken& token);
bool IsHardwired(const CExpToken& token);

// "Fringe" ("Add Fringe" / "Edit Fringe"): the fields as typed, then the values checked.
class CFringeForm {
public:
    enum FIELD { FIELD_NAME, FIELD_PERCENT, FIELD_CEILING, FIELD_DESCRIPTION };
    // edited: the fringe of an edit; null adds one.
    CFringeForm(const CBudget& budget, const FRINGE* edited);
    CString GetCaption() const { return m_edited ? "Edit Fringe" : "Add Fringe"; }
    bool IsEdit() const { return m_edited != nullptr; }

    // OK's checks in order; ask puts the rename question (a change of case alone asks too,
    // and the accounts keep their shares, as they match fringes ignoring case). False when
    // refused: GetMessage (empty after a No) and GetField tell what and where; a No puts
    // the old name back.
    bool Check(const ASK& ask);
    const CString& GetMessage() const { return m_message; }
    int GetField() const { return m_field; }

    CString name, percent, ceiling, description;
    // Set by a successful Check: the fraction and the ceiling (0: none).
    double percentValue = 0;
    int ceilingValue = 0;

private:
    bool Refuse(const char* message, int field);
    const CBudget& m_budget;
    const FRINGE* m_edited;
    CString m_message;
    int m_field = FIELD_NAME;
};

// "Token" ("Add Token" / "Edit Token"); every refusal puts the focus on the name.
class CTokenForm {
public:
    CTokenForm(const CBudget& budget, const CExpToken* edited);
    CString GetCaption() const { return m_edited ? "Edit Token" : "Add Token"; }
    bool IsEdit() const { return m_edited != nullptr; }
    bool Check(const ASK& ask);
    const CString& GetMessage() const { return m_message; }

    CString name, description, formula;

private:
    bool Refuse(const char* message);
    const CBudget& m_budget;
    const CExpToken* m_edited;
    CString m_message;
};

// One row of an account list: the account (null on a closing row) and its column texts.
struct ACCT_ROW {
    CBudgetAcct* account = nullptr;
    std::vector<CString> texts;
};

// "Fringe Accounts": every account applying the fringe, depth-first into parent accounts
// (excluded ones too): number, description, balance, fringeable, fringe ("Excluded" alone
// in the last column for an excluded account), then the closing "Total <name>" row. The
// budget is active for the computation; the one active before is active again after.
std::vector<ACCT_ROW> FringeAcctRows(CBudget& budget, const FRINGE& fringe);
// "Token Accounts": every detail account one of whose components names the token:
// number, description, total.
std::vector<ACCT_ROW> TokenAcctRows(CBudget& budget, const char* tokenName);
// The resource-accounts page: the resource accounts of the category (by name, ignoring
// case) and subtype: number (" *" after an associated cost's), description, total. The
// budget is activated first when it is not active (and stays so).
std::vector<ACCT_ROW> ResourceAcctRows(CBudget& budget, const CString& category, int subtype);

// The subtype box of a resource category: locales for Location and Set (17, 18), player
// types for Cast (19); empty (the box disabled) for every other category.
std::vector<CString> ResourceSubtypeNames(int category);

} // namespace budgetpages
