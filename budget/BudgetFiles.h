// The budget files: a whole budget (".bgt"), one account with its subtree (".btb"), the
// tokens (".btk") and the fringes (".bfr"). Each starts with its tag, then a WORD schema
// (5 when written) under which the body is read; the kind's older tag has no schema word
// and reads as schema 2. (Resource costs, ".rsc", are the document's: they name its
// resources.)
//
// Files are outside input. A load reads into objects made for it and checks what it read
// as the integrity checks would, silently: counts beyond the bytes left, unknown kinds,
// nesting too deep, accounts out of order or numbered twice, a resource account at top
// level, formulas longer than any typed one, percents that are not numbers, hardwired
// tokens and more fringes than a budget holds all refuse the file as a whole. Nothing the
// caller has is touched until a load has succeeded.
#pragma once

#include "budget/FRINGE.h"
#include "platform/base/CString.h"

class CArchive;
class CBudget;
class CBudgetParentAcct;
class CExpTokenList;

enum BudgetFileKind { BFK_ACCOUNTS, BFK_TABLE, BFK_TOKENS, BFK_FRINGES, BFK_COSTS, BFK_COUNT };

struct BUDGET_FILE_KIND {
    const char* extension;
    const char* oldTag;
    const char* tag;
    // Shown (warning icon) when a file of another kind is chosen.
    const char* notThisKind;
};
extern const BUDGET_FILE_KIND BudgetFileKinds[BFK_COUNT];

enum BudgetFileResult {
    BUDGET_FILE_OK = 0,
    BUDGET_FILE_WRONG_KIND = 1,
    BUDGET_FILE_DAMAGED = 2,
};

enum { BudgetFileSchema = 5, BudgetFileOldSchema = 2, MaxBudgetFormulaLength = 4096 };

// Shown when a fringe file would take a budget past its 99 fringes.
extern const char* const FringeLimitMessage; // "There is a limit of 99 fringes."

// Tag, schema 5, body. Raise CArchiveException.
void StoreBudgetFile(CArchive& ar, CBudget& budget);
void StoreTableFile(CArchive& ar, CBudgetParentAcct& table);
void StoreTokenFile(CArchive& ar, CExpTokenList& tokens);
void StoreFringeFile(CArchive& ar, CBudget& budget);

// Reads the tag of a kind and sets the archive's schema; false for another kind of file.
bool ReadBudgetFileTag(CArchive& ar, BudgetFileKind kind);

// The body after the tag, into objects made for the purpose; on a result other than OK
// they may hold part of the file and are to be dropped. *damage receives the message.
// A whole budget for the budget's own unit; its fringes, tokens and tree.
BudgetFileResult LoadBudgetBody(CArchive& ar, CBudget& fresh, CString* damage);
// A parent account of the budget it was made for, to stand at top level.
BudgetFileResult LoadTableBody(CArchive& ar, CBudgetParentAcct& fresh, CString* damage);
// Tokens merged into the list (hardwired tokens first, a copy of the budget's own when
// merging).
BudgetFileResult LoadTokenBody(CArchive& ar, CExpTokenList& target, CString* damage);
// Fringes merged into the list: one of the same name, ignoring case, is updated in place.
BudgetFileResult LoadFringeBody(CArchive& ar, CBudget& budget, CFringeList& target, CString* damage);

// The whole file, tag first.
BudgetFileResult LoadBudgetFile(CArchive& ar, CBudget& fresh, CString* damage);
BudgetFileResult LoadTableFile(CArchive& ar, CBudgetParentAcct& fresh, CString* damage);
BudgetFileResult LoadTokenFile(CArchive& ar, CExpTokenList& target, CString* damage);
BudgetFileResult LoadFringeFile(CArchive& ar, CBudget& budget, CFringeList& target, CString* damage);
