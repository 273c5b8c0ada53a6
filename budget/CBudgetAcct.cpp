/*
 * Gives a budget row its shared behaviour: cached totals, fringe matching, number texts, a column
 * model, storage and a self-check. A total goes from GetTotal to the kind's own ComputeTotal, with
 * results kept in one file-wide map while a depth counter is above zero. Fringe bases and the
 * total column both draw on GetTotal, so they profit from an open pass. Column texts, widths and
 * headers all follow GetColumnCount, which grows by one when the page column shows. The list sets
 * links, parent and flags from outside, and IsCorruptBase checks that they agree.
 */
#include "budget/CBudgetAcct.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/IBudgetDocument.h"
#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

CBudgetAcct::CBudgetAcct(BYTE type, CBudget* budget, IBudgetDocument* document) : m_type(type), m_budget(budget)
{
    // The budget is asked first and the document only when there is no budget; with neither, the
    // id stays 0.
    if (budget)
        m_serialId = budget->NewBudgetId();
    else if (document)
        m_serialId = document->NewBudgetId();
}

namespace {
// Totals kept during one outermost GetTotal; see the header.
int g_totalDepth = 0;
std::unordered_map<const CBudgetAcct*, LONGLONG> g_totals;
} // namespace

// An account deleted during a computation (a resource account's lines rebuilt when
// the active budget switches) must not leave its total to an account made at its address.
CBudgetAcct::~CBudgetAcct()
{
    if (g_totalDepth > 0)
        g_totals.erase(this);
}

CBudgetAcct::TotalsPass::TotalsPass() { ++g_totalDepth; }

CBudgetAcct::TotalsPass::~TotalsPass()
{
    // Passes may nest, and GetTotal raises the same counter, so only the outermost close empties
    // the map.
    if (--g_totalDepth == 0)
        g_totals.clear();
}

LONGLONG CBudgetAcct::GetTotal() const
{
    // A volatile account skips both lookup and store, since the same address may stand for
    // different contents at the next read.
    if (m_volatileTotal)
        return ComputeTotal();
    if (g_totalDepth > 0) {
        const auto it = g_totals.find(this);
        if (it != g_totals.end())
            return it->second;
    }
    // Raised before computing, so that totals read inside ComputeTotal are stored. If a sum reads
    // X twice, X is computed at depth 2, stored on the return to depth 1 and found the second
    // time. When the sum itself returns to depth 0 the map is cleared, so a later edit can't meet
    // an old total.
    ++g_totalDepth;
    const LONGLONG total = ComputeTotal();
    if (--g_totalDepth > 0)
        g_totals[this] = total;
    else
        g_totals.clear();
    return total;
}

bool CBudgetAcct::Release()
{
    // The count starts at 0 and holders add their own reference. After a true answer the pointer
    // is dead.
    if (--m_refCount > 0)
        return false;
    delete this;
    return true;
}

void CBudgetAcct::SetExcluded(bool on)
{
    if (on)
        m_flags |= FLAG_EXCLUDED;
    else
        m_flags &= ~DWORD(FLAG_EXCLUDED);
}

void CBudgetAcct::SetHidden(bool on)
{
    if (on)
        m_flags |= FLAG_HIDDEN;
    else
        m_flags &= ~DWORD(FLAG_HIDDEN);
}

// ---- fringe names

bool CBudgetAcct::AppliesFringe(const char* name) const { return AppliesFringe(CString(name ? name : "")); }

// Totals ask this for every line and fringe: cheap rejections come first.
bool CBudgetAcct::AppliesFringe(const CString& name) const
{
    const int length = name.GetLength();
    for (int i = 0; i < m_fringeNames.GetCount(); ++i) {
        const CString& own = m_fringeNames.GetAt(i);
        if (own.GetLength() != length)
            continue;
        // Two empty names match here, with zero bytes compared, so the first-character reads below
        // never see an empty string.
        if (std::memcmp(own.GetString(), name.GetString(), size_t(length)) == 0)
            return true;
        const BYTE a = BYTE(own[0]);
        const BYTE b = BYTE(name[0]);
        // Setting bit 0x20 folds ASCII letter case: F and f both give 0x66, while G gives 0x67 and
        // is rejected. Some unlike symbols also fold together, but they only go on to the full
        // comparison. Bytes from 0x80 up skip this shortcut because their case doesn't follow that
        // bit.
        if (a < 0x80 && b < 0x80 && (a | 0x20) != (b | 0x20))
            continue;
        if (own.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void CBudgetAcct::AddFringeName(const char* name, int at)
{
    // Null, empty and already applied names are ignored, so adding a name again in another letter
    // case changes nothing.
    if (!name || !*name || AppliesFringe(name))
        return;
    if (at < 0 || at >= m_fringeNames.GetCount())
        m_fringeNames.AddTail(name);
    else
        m_fringeNames.InsertAt(at, name);
}

int CBudgetAcct::RemoveFringeName(const char* name)
{
    int removed = -1;
    // Walks backwards so that a removal doesn't shift the positions still to be visited; with
    // several matches the lowest position is answered.
    for (int i = m_fringeNames.GetCount() - 1; i >= 0; --i)
        if (m_fringeNames.GetAt(i).CompareNoCase(name) == 0) {
            m_fringeNames.RemoveAt(i);
            removed = i;
        }
    return removed;
}

LONGLONG CBudgetAcct::GetFringeBase(const FRINGE& fringe) const
{
    const FRINGE* one = &fringe;
    LONGLONG base = 0;
    // Goes through the virtual call with a list of one, so a kind that overrides the walk answers
    // here too. The base must start at 0 because the call adds to it.
    AddFringeBases(&one, 1, &base);
    return base;
}

LONGLONG CBudgetAcct::CapByCeiling(LONGLONG total, const FRINGE& fringe)
{
    // With a ceiling of 50,000 a total of 80,000 counts as 50,000 and one of 30,000 stays. A
    // ceiling of 0 or less sets no limit, and negative totals pass unchanged.
    return total > 0 && fringe.ceiling > 0 && total > fringe.ceiling ? fringe.ceiling : total;
}

void CBudgetAcct::AddFringeBases(const FRINGE* const* fringes, int count, LONGLONG* bases) const
{
    if (IsExcluded())
        return;
    bool computed = false;
    LONGLONG total = 0;
    for (int i = 0; i < count; ++i) {
        const FRINGE* fringe = fringes[i];
        if (!fringe || !fringe->enabled || !AppliesFringe(fringe->name))
            continue;
        // The total is computed only once some enabled fringe applies, then reused with each
        // fringe's own ceiling.
        if (!computed) {
            total = GetTotal();
            computed = true;
        }
        bases[i] += CapByCeiling(total, *fringe);
    }
}

// ---- numbers

CString CBudgetAcct::GetFullNumber() const
{
    if (m_number.IsEmpty())
        return CString();
    // Top-level "11" gives "1100", and "05" below it gives "1105". Without a parent "05" becomes
    // "0005".
    if (IsTopLevel())
        return m_number + "00";
    if (m_parent)
        return m_parent->GetNumber() + m_number;
    return "00" + m_number;
}

CString CBudgetAcct::GetNumberText() const
{
    if (m_number.IsEmpty())
        return CString();
    if (IsTopLevel() && !IsHidden())
        return m_number + "00";
    return m_number;
}

int CBudgetAcct::GetNumberWidth()
{
    const int length = g_Settings.BdgtNumField.GetLength();
    // Follows the number heading's length plus one, held between 5 and 8: a heading of 6
    // characters gives 7.
    if (length < 4)
        return 5;
    return std::min(length + 1, 8);
}

bool CBudgetAcct::HasPageColumn() const
{
    return !IsHidden() && g_Settings.BdgtPages && IsTopLevel() && IsParentKind();
}

// ---- the base column model: number, description, [page], total

int CBudgetAcct::GetColumnCount() const { return HasPageColumn() ? 4 : 3; }

CString CBudgetAcct::GetTotalText() const { return CBudget::FormatAmount(GetTotal(), true); }

CString CBudgetAcct::GetColumnText(int column) const
{
    const int count = GetColumnCount();
    if (column < 0 || column >= count)
        return CString();
    if (column == 0)
        return GetNumberText();
    if (column == 1)
        return GetDescriptionText();
    // Tested before column 2, because in a three-column row column 2 is the total and not the
    // page.
    if (column == count - 1)
        return GetTotalText();
    if (column == 2 && HasPageColumn() && m_budget) {
        const int page = m_budget->GetPageNumber(g_Settings.BdgtDetail != 0, this);
        // An account without a page of its own leaves the cell empty.
        if (page > 0)
            return CString::Formatted("$$TPG%3d", page);
    }
    return CString();
}

CString CBudgetAcct::GetColumnHeader(int column) const
{
    const int count = GetColumnCount();
    if (column < 0 || column >= count)
        return CString();
    if (column == 0)
        return g_Settings.BdgtNumField;
    if (column == 1)
        return g_Settings.BdgtDescField;
    if (column == count - 1)
        return g_Settings.BdgtTotalField;
    return "PAGE";
}

int CBudgetAcct::GetColumnAlign(int column) const
{
    if (column == 0)
        return ALIGN_CENTER;
    if (column == 1)
        return ALIGN_LEFT;
    if (column == 2 && HasPageColumn())
        return ALIGN_CENTER;
    return ALIGN_RIGHT;
}

int CBudgetAcct::GetColumnWidth(int units, int column) const
{
    const bool page = HasPageColumn();
    const int other = IsTopLevel() ? 15 : 12;
    if (column == 0 || (page && column == 2))
        return GetNumberWidth();
    if (column != 1)
        return other;
    const int count = GetColumnCount();
    int rest = units;
    // The description takes what the other columns leave. For 80 units with a page column and a
    // number heading of 4 characters, that is 80 - 5 - 5 - 15 = 55. Skipping column 1 keeps the
    // recursion from calling itself endlessly.
    for (int c = 0; c < count; ++c)
        if (c != 1)
            rest -= GetColumnWidth(units, c);
    // On narrow rows the description still keeps a twelfth of the width, so the columns together
    // can exceed the units.
    return std::max(rest, units / 12);
}

int CBudgetAcct::GetStretchColumn() const { return m_stretchColumn >= 0 ? m_stretchColumn : 1; }

int CBudgetAcct::MapColumn(int column, int pageColumns) const
{
    // A three-column row on a five-column page, stretching at column 1, maps 0, 1, 2 to 0, 1, 4.
    if (column > GetStretchColumn())
        return column + (pageColumns - GetColumnCount());
    return column;
}

int CBudgetAcct::UnmapColumn(int pageColumn, int pageColumns) const
{
    const int count = GetColumnCount();
    for (int c = 0; c < count; ++c)
        if (MapColumn(c, pageColumns) == pageColumn)
            return c;
    // Page columns that the stretch spans have no column of their own: 2 and 3 in a three-column
    // row on a five-column page.
    return -1;
}

bool CBudgetAcct::HasSameHeaders(const CBudgetAcct* previous, int pageColumns) const
{
    if (!previous)
        return false;
    const int count = GetColumnCount();
    if (count < 2)
        return true;
    // Headers are compared by page position, since both rows may have different column counts. The
    // last column is left out, so a different total heading alone doesn't call for a new heading
    // row.
    for (int c = 0; c < count - 1; ++c) {
        const int other = previous->UnmapColumn(MapColumn(c, pageColumns), pageColumns);
        if (other < 0 || previous->GetColumnHeader(other) != GetColumnHeader(c))
            return false;
    }
    return true;
}

// ---- stored form

void CBudgetAcct::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_fringeNames.Serialize(ar);
        ar << m_number << m_description << m_flags;
        SerializeExtensionBlock(ar);
        ar << m_serialId;
        return;
    }
    // Emptied first so that names held before loading don't mix with the stored ones. The reads
    // below must keep the order of the writes above.
    m_fringeNames.RemoveAll();
    m_fringeNames.Serialize(ar);
    DWORD flags = 0;
    ar >> m_number >> m_description >> flags;
    // With 0x05 in the file and 0x08 set here the result is 0x09: the excluded bit comes from the
    // file, the computed bits from this object.
    m_flags = (flags & ~DWORD(FLAGS_COMPUTED)) | (m_flags & FLAGS_COMPUTED);
    SerializeExtensionBlock(ar);
    // Archives up to schema 4 hold no id, so the one given at construction stays.
    if (ar.GetObjectSchema() > 4)
        ar >> m_serialId;
}

// ---- integrity

bool CBudgetAcct::IsCorruptBase() const
{
    TraceStep("CBudgetAcct::IsCorrupt");
    if (IsExcluded() && GetTotal() != 0) {
        ReportCorruptCode(100);
        return true;
    }
    // Sentinels are settled before the budget check, as they have none; each needs a neighbour on
    // its inner side and none on its outer side.
    if (m_type == TYPE_HEAD) {
        if (m_prev) {
            ReportCorruptPtr(200, m_prev);
            return true;
        }
        if (!m_next) {
            ReportCorruptCode(300);
            return true;
        }
        return false;
    }
    if (m_type == TYPE_TAIL) {
        if (m_next) {
            ReportCorruptPtr(400, m_next);
            return true;
        }
        if (!m_prev) {
            ReportCorruptCode(500);
            return true;
        }
        return false;
    }
    if (!m_budget) {
        ReportCorruptCode(600);
        return true;
    }
    // A listed account has at least a sentinel beside it, so a parent without neighbours, or
    // neighbours without a parent, means broken links. An account with neither is merely detached
    // and passes.
    const bool siblings = m_next || m_prev;
    if (m_parent && !siblings) {
        ReportCorruptCode(700);
        return true;
    }
    // Children of a fringe account are exempt from the list check; for the others the list must be
    // the very one the parent holds.
    if (m_parent && m_parent->GetType() != TYPE_FRINGE &&
        !(m_list && m_list == const_cast<CBudgetAcct*>(m_parent)->GetChildList())) {
        ReportCorruptCode(800);
        return true;
    }
    if (siblings && !m_parent) {
        ReportCorruptCode(900);
        return true;
    }
    return false;
}

bool CBudgetAcct::IsCorrupt() const { return IsCorruptBase(); }
