/*
 * Turns four formulas into six columns: three day counts, their sum, the rate and the amount.
 * GetDays evaluates and adds the days for both GetTotal and GetColumnText, and a sum or product
 * that does not fit 32 bits is treated like a failed formula. GetTotal then returns 0, while the
 * text methods pass the failure on as a flag to Plain or Money.
 */
#include "budget/CBudgetPSWComponent.h"

#include "budget/CBudget.h"
#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "platform/base/CArchive.h"

CBudgetPSWComponent::CBudgetPSWComponent(CBudget* budget) : CBudgetComponent(TYPE_PSW, budget) {}

bool CBudgetPSWComponent::GetDays(int& days, bool& okPrep, bool& okShoot, bool& okWrap, int values[3]) const
{
    // All three formulas are evaluated before the results are combined, so one failing day still
    // leaves the other two columns with their values. The sum is valid only when the method
    // returns true.
    okPrep = Evaluate(m_prep, values[0]);
    okShoot = Evaluate(m_shoot, values[1]);
    okWrap = Evaluate(m_wrap, values[2]);
    days = 0;
    return okPrep && okShoot && okWrap && BudgetAdd32(values[0], values[1], days) && BudgetAdd32(days, values[2], days);
}

int CBudgetPSWComponent::GetTotal() const
{
    int rate = 0;
    if (!Evaluate(m_rate, rate))
        return 0;
    // Flat mode returns before the day formulas are looked at, so errors in them do not matter.
    // Otherwise 5, 20 and 3 days at 400 make 28 * 400 = 11200.
    if (m_flat)
        return rate;
    int values[3] = {0, 0, 0};
    int days = 0;
    int total = 0;
    bool a, b, c;
    if (!GetDays(days, a, b, c, values) || !BudgetMul32(days, rate, total))
        return 0;
    return total;
}

CString CBudgetPSWComponent::GetColumnText(int column) const
{
    int rate = 0;
    const bool rateOk = Evaluate(m_rate, rate);
    // The four day columns stay blank, the rate column carries the allowance label and the amount
    // column shows the rate itself.
    if (m_flat) {
        if (column == 4)
            return g_Settings.BdgtAllow;
        if (column == 5)
            return Money(rateOk, rate);
        return CString();
    }
    int values[3] = {0, 0, 0};
    bool ok[3];
    int days = 0;
    const bool daysOk = GetDays(days, ok[0], ok[1], ok[2], values);
    const bool withRate = !m_rate.IsEmpty();
    switch (column) {
    case 0:
    case 1:
    case 2:
        return Plain(ok[column], values[column]);
    case 3:
        // A zero sum is written out once a rate formula exists, instead of being left to Plain;
        // the amount column does the same in place of Money.
        if (daysOk && days == 0 && withRate)
            return "0";
        return Plain(daysOk, days);
    case 4:
        return Money(rateOk, rate);
    case 5: {
        int total = 0;
        const bool totalOk = daysOk && rateOk && BudgetMul32(days, rate, total);
        if (totalOk && total == 0 && withRate) {
            const int symbol = BYTE(g_Settings.CrncySymb);
            // A currency symbol of zero or a space counts as none, giving "0"; with a dollar sign
            // the text is "$0".
            return symbol != 0 && symbol != ' ' ? CString(char(symbol)) + "0" : CString("0");
        }
        return Money(totalOk, total);
    }
    default:
        return CString();
    }
}

CString CBudgetPSWComponent::GetColumnHeader(int column) const
{
    static const char* const headers[] = {"P", "S", "W", "TTL", "RATE", "AMT"};
    return column >= 0 && column < 6 ? CString(headers[column]) : CString();
}

int CBudgetPSWComponent::GetColumnWidth(int column) const
{
    static const int widths[] = {3, 3, 3, 3, 8, 10};
    return column >= 0 && column < 6 ? widths[column] : 0;
}

bool CBudgetPSWComponent::UsesToken(const char* name) const
{
    return ReferencesToken(m_prep, name) || ReferencesToken(m_shoot, name) || ReferencesToken(m_wrap, name) ||
           ReferencesToken(m_rate, name);
}

void CBudgetPSWComponent::Serialize(CArchive& ar)
{
    CBudgetComponent::Serialize(ar);
    // Loading reads the five fields in the order they are stored, the flat flag last; changing one
    // side alone would misread existing data.
    if (ar.IsStoring())
        ar << m_prep << m_shoot << m_wrap << m_rate << m_flat;
    else
        ar >> m_prep >> m_shoot >> m_wrap >> m_rate >> m_flat;
    SerializeExtensionBlock(ar);
}

bool CBudgetPSWComponent::IsCorrupt() const
{
    if (IsCorruptBase())
        return true;
    TraceStep("CBudgetPSWComponent::IsCorrupt");
    return false;
}
