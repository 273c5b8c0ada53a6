/*
 * Stores and loads the five kinds of budget file, each a tag with a schema number followed by a
 * body written by the budget's own Serialize methods. Loading first compares the tag, then reads
 * the body into the object the caller supplies, then checks formulas, percents, tokens and
 * structure. A failed check is thrown as CheckFailed and turned by Guarded into the archive's
 * damage error, so callers get a result code and an optional message. The checks run after
 * reading, so an object whose load came back damaged may be partly filled and must be discarded.
 */
#include "budget/BudgetFiles.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "budget/CBudget.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/CArchive.h"
#include "platform/base/Exceptions.h"

#include <cmath>
#include <functional>

// Indexed by BudgetFileKind, so the rows must stay in the order of that enumeration. Files are
// written with the first tag; reading accepts the second one too.
const BUDGET_FILE_KIND BudgetFileKinds[BFK_COUNT] = {
    {".bgt", "BgtAccts", "BgtAccts2", "The file you selected is not a budget-accounts file."},
    {".btb", "BgtTable", "BgtTable2", "The file you selected is not a budget table file."},
    {".btk", "BgtTokens", "BgtTokens2", "The file you selected is not a token file."},
    {".bfr", "BgtFringes", "BgtFringes2", "The file you selected is not a fringe file."},
    {".rsc", "ResCosts", "ResCosts2", "The file you selected is not a resource cost file."},
};

const char* const FringeLimitMessage = "There is a limit of 99 fringes.";

namespace {

// What a budget can hold and a file may not go beyond.
struct CheckFailed {
    CString what;
};

// Throws out of the whole body being read, so it and the checks built on it belong inside a
// function run by Guarded, which catches CheckFailed.
void Check(bool ok, const char* what)
{
    if (!ok)
        throw CheckFailed{what};
}

// The limit is inclusive: a formula of exactly MaxBudgetFormulaLength characters passes.
void CheckFormula(const CString& formula) { Check(formula.GetLength() <= MaxBudgetFormulaLength, "formula"); }

// Rejects infinities and NaN, which raw bytes of a file can form and which would spread through
// every sum they enter. Negative and large finite percents pass.
void CheckPercent(double percent) { Check(std::isfinite(percent), "percent"); }

void CheckFringes(const CFringeList& fringes)
{
    Check(fringes.size() <= size_t(CBudget::MAX_FRINGES), "fringes");
    for (const FRINGE* f : fringes)
        CheckPercent(f->percent);
}

void CheckTokens(const CExpTokenList& tokens)
{
    for (int i = 0; i < tokens.GetCount(); ++i)
        CheckFormula(tokens.GetAt(i)->GetFormula());
    // A token of the file under a hardwired name would make that day count a formula.
    for (const char* name : CBudget::HardwiredTokenNames) {
        // A hardwired name may be absent from the list; if present, it has to be a plain value.
        const CExpToken* token = tokens.Find(name);
        Check(!token || token->GetState() == CExpToken::STATE_VALUE, "hardwired token");
    }
}

// Walks the list depth first, calling itself for accounts that own children, so one call on the
// top level covers the whole tree. The first bad value ends the walk by exception.
void CheckAccounts(CBudgetAcctList& list)
{
    for (CBudgetAcct* a = list.GetFirst(); a; a = list.GetNext(a)) {
        switch (a->GetType()) {
        case CBudgetAcct::TYPE_LEAF: {
            const CBudgetComponentList& components = static_cast<CBudgetLeafAcct*>(a)->Components();
            for (CBudgetComponent* c = components.GetFirst(); c; c = components.GetNext(c)) {
                // Each component type keeps its formulas in different members, so a new type with
                // formulas needs its own branch here or its text goes unchecked.
                if (c->GetType() == CBudgetComponent::TYPE_FLAT)
                    CheckFormula(static_cast<CBudgetFlatComponent*>(c)->m_amount);
                else if (c->GetType() == CBudgetComponent::TYPE_QTYRATE) {
                    CheckFormula(static_cast<CBudgetQtyRateComponent*>(c)->m_quantity);
                    CheckFormula(static_cast<CBudgetQtyRateComponent*>(c)->m_rate);
                } else if (c->GetType() == CBudgetComponent::TYPE_PSW) {
                    const auto* p = static_cast<CBudgetPSWComponent*>(c);
                    for (const CString* f : {&p->m_prep, &p->m_shoot, &p->m_wrap, &p->m_rate})
                        CheckFormula(*f);
                }
            }
            break;
        }
        case CBudgetAcct::TYPE_PCNT:
            CheckPercent(static_cast<CBudgetPcntAcct*>(a)->m_percent);
            break;
        // A resource account is cast to the parent class as well, because its children are held
        // and checked the same way.
        case CBudgetAcct::TYPE_PARENT:
        case CBudgetAcct::TYPE_RESOURCE:
            CheckAccounts(static_cast<CBudgetParentAcct*>(a)->OwnChildren());
            break;
        default:
            break;
        }
    }
}

// The integrity checks, with their reports kept instead of shown.
void CheckIntegrity(const std::function<bool()>& isCorrupt)
{
    // Must exist before isCorrupt runs, so that reports made during the check land in it. The
    // check fails if isCorrupt answers true or if anything was reported along the way.
    CCorruptionCapture capture;
    Check(!isCorrupt() && !capture.IsReported(), "integrity");
}

// Runs a body reader and its checks; the archive's message (naming the file) for any fault.
BudgetFileResult Guarded(CArchive& ar, CString* damage, const std::function<void()>& body)
{
    // Two nested tries are needed: an exception raised in the inner handler by ThrowDamage cannot
    // be caught by another handler of the same try. The outer one catches it together with archive
    // errors raised by the body itself.
    try {
        try {
            body();
        } catch (const CheckFailed&) {
            ar.ThrowDamage(CArchiveException::badIndex, "budget");
        }
    } catch (const CArchiveException& e) {
        // The caller may pass null when it wants no message. On success the string is left as it
        // was.
        if (damage)
            *damage = e.GetErrorMessage();
        return BUDGET_FILE_DAMAGED;
    } catch (const CMemoryException&) {
        // Running out of memory is reported as damage, since a corrupt count in a file can ask for
        // far more than exists. Exceptions of other types pass through to the caller.
        if (damage)
            *damage = "Out of memory.";
        return BUDGET_FILE_DAMAGED;
    }
    return BUDGET_FILE_OK;
}

BudgetFileResult WithTag(CArchive& ar, BudgetFileKind kind, const std::function<BudgetFileResult()>& body)
{
    // The body starts where the tag ended, so the tag has to be read first. With a wrong tag the
    // body never runs, and both the target object and the damage text stay untouched.
    return ReadBudgetFileTag(ar, kind) ? body() : BUDGET_FILE_WRONG_KIND;
}

} // namespace

bool ReadBudgetFileTag(CArchive& ar, BudgetFileKind kind)
{
    const BUDGET_FILE_KIND& k = BudgetFileKinds[kind];
    try {
        // An archive error here becomes false and so BUDGET_FILE_WRONG_KIND, not
        // BUDGET_FILE_DAMAGED: a file too short to hold a tag is treated as one of another kind.
        return ReadFileTag(ar, k.tag, k.oldTag, BudgetFileOldSchema);
    } catch (const CArchiveException&) {
        // A tag without its schema word: not a file of this kind that could be read.
        return false;
    }
}

// ---- storing

void StoreBudgetFile(CArchive& ar, CBudget& budget)
{
    // The schema goes into the tag for the reader and onto the archive for the objects, and both
    // must be in place before Serialize writes the body. Errors while storing are not caught here,
    // unlike in loading, and reach the caller.
    WriteFileTag(ar, BudgetFileKinds[BFK_ACCOUNTS].tag, BudgetFileSchema);
    ar.SetObjectSchema(BudgetFileSchema);
    budget.Serialize(ar);
}

void StoreTableFile(CArchive& ar, CBudgetParentAcct& table)
{
    WriteFileTag(ar, BudgetFileKinds[BFK_TABLE].tag, BudgetFileSchema);
    ar.SetObjectSchema(BudgetFileSchema);
    table.Serialize(ar);
}

void StoreTokenFile(CArchive& ar, CExpTokenList& tokens)
{
    WriteFileTag(ar, BudgetFileKinds[BFK_TOKENS].tag, BudgetFileSchema);
    ar.SetObjectSchema(BudgetFileSchema);
    tokens.Serialize(ar);
}

void StoreFringeFile(CArchive& ar, CBudget& budget)
{
    WriteFileTag(ar, BudgetFileKinds[BFK_FRINGES].tag, BudgetFileSchema);
    ar.SetObjectSchema(BudgetFileSchema);
    // Without a second argument the budget's own fringes are written; LoadFringeBody passes the
    // list to use instead.
    budget.SerializeFringes(ar);
}

// ---- loading

BudgetFileResult LoadBudgetBody(CArchive& ar, CBudget& fresh, CString* damage)
{
    // The body loaders expect the tag to have been read already, as the file loaders at the end do
    // through WithTag. Nothing may be checked before Serialize has filled the object.
    return Guarded(ar, damage, [&] {
        fresh.Serialize(ar);
        CheckFringes(fresh.GetFringes());
        CheckTokens(*fresh.GetTokenList());
        CheckAccounts(*fresh.GetTopLevel());
        // Runs last, after the limits on single values have passed.
        CheckIntegrity([&] { return fresh.IsCorrupt(); });
    });
}

BudgetFileResult LoadTableBody(CArchive& ar, CBudgetParentAcct& fresh, CString* damage)
{
    return Guarded(ar, damage, [&] {
        fresh.Serialize(ar);
        // The walk starts at the table's children, as the table itself is only their container
        // here.
        CheckAccounts(fresh.OwnChildren());
        CheckIntegrity([&] { return fresh.IsCorrupt(); });
    });
}

BudgetFileResult LoadTokenBody(CArchive& ar, CExpTokenList& target, CString* damage)
{
    return Guarded(ar, damage, [&] {
        target.Serialize(ar);
        CheckTokens(target);
    });
}

BudgetFileResult LoadFringeBody(CArchive& ar, CBudget& budget, CFringeList& target, CString* damage)
{
    return Guarded(ar, damage, [&] {
        budget.SerializeFringes(ar, &target);
        // The percents checked are those of target, the list handed to SerializeFringes, and not
        // those of the budget's own list.
        for (const FRINGE* f : target)
            CheckPercent(f->percent);
    });
}

BudgetFileResult LoadBudgetFile(CArchive& ar, CBudget& fresh, CString* damage)
{
    // Each file loader pairs one kind with its body loader; a mismatch would read the body in the
    // wrong format after a matching tag.
    return WithTag(ar, BFK_ACCOUNTS, [&] { return LoadBudgetBody(ar, fresh, damage); });
}

BudgetFileResult LoadTableFile(CArchive& ar, CBudgetParentAcct& fresh, CString* damage)
{
    return WithTag(ar, BFK_TABLE, [&] { return LoadTableBody(ar, fresh, damage); });
}

BudgetFileResult LoadTokenFile(CArchive& ar, CExpTokenList& target, CString* damage)
{
    return WithTag(ar, BFK_TOKENS, [&] { return LoadTokenBody(ar, target, damage); });
}

BudgetFileResult LoadFringeFile(CArchive& ar, CBudget& budget, CFringeList& target, CString* damage)
{
    return WithTag(ar, BFK_FRINGES, [&] { return LoadFringeBody(ar, budget, target, damage); });
}
