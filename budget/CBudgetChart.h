// CBudgetChart: makes the accounts of one budget as the document's commands and the
// default budget need them, and builds the default budget: the twelve default fringes
// and the chart of accounts of a feature film (the full chart for the first unit, its
// middle part, the production groups, for every other unit).
//
// Factories create an account for the budget without inserting it; the Add functions
// insert it under a parent in number order. The current units text is the label the
// next quantity/rate line takes; every other kind of line resets it to "QTY".
#pragma once

#include "platform/base/CString.h"

class CBudget;
class CBudgetAcct;
class CBudgetFringeAcct;
class CBudgetLeafAcct;
class CBudgetParentAcct;
class CBudgetPcntAcct;
class CBudgetResourceAcct;
class CBudgetSumAcct;
class CBudgetUnitAcct;

class CBudgetChart {
public:
    // Kinds of detail lines: one flat amount; studio and location prep/shoot/wrap days;
    // one quantity times a rate.
    enum { LINE_FLAT = 1, LINE_PSW = 2, LINE_QTYRATE = 3 };
    // Union fringes added after the six general ones; UNION_NONE adds only those.
    enum { UNION_NONE = 0, UNION_WGA = 1, UNION_DGA = 2, UNION_SAG = 3, UNION_IATSE = 4, UNION_AFM = 5,
           UNION_TEAMSTERS = 6 };

    explicit CBudgetChart(CBudget& budget) : m_budget(budget) {}

    CBudgetLeafAcct* CreateLeafAcct(const char* number, const char* description, int kind,
                                    const char* formula = nullptr);
    CBudgetResourceAcct* CreateResourceAcct(const char* number, int category, int subtype, const char* assocName);
    CBudgetParentAcct* CreateParentAcct(const char* number, const char* description);
    CBudgetSumAcct* CreateSumAcct(const char* description, int mode);
    CBudgetPcntAcct* CreatePcntAcct(const char* number, const char* description, const char* baseName,
                                    double percent);
    CBudgetFringeAcct* CreateFringeAcct(const char* number, const char* description);
    CBudgetUnitAcct* CreateUnitAcct(const char* number, const char* description);

    // Inserts before the first sibling whose number is greater, at the end when none is.
    static void InsertAcctByNumber(CBudgetAcct* parent, CBudgetAcct* account);
    CBudgetLeafAcct* AddDetailAcct(CBudgetAcct* parent, const char* number, const char* description, int kind,
                                   const char* formula = nullptr);
    CBudgetResourceAcct* AddResourceAcct(CBudgetAcct* parent, const char* number, int category, int subtype,
                                         const char* assocName);
    CBudgetParentAcct* AddParentAcct(CBudgetAcct* parent, const char* number, const char* description);
    CBudgetPcntAcct* AddPcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                 const char* baseName, double percent);

    void AddDefaultFringes();
    // The six general fringes, then the union's, each only when absent.
    static void AddUnionFringes(CBudgetAcct* account, int unionCode);
    void AddDefaultBudget(bool first);
    void AddDefaultChart();
    void AddDefaultChartPart2();
    void AddDefaultVehicleItems(CBudgetAcct* parent);

    const CString& GetUnitsText() const { return m_unitsText; }
    void SetUnitsText(const char* text) { m_unitsText = text ? text : ""; }

private:
    struct LINE;
    struct GROUP;
    void AddGroups(const GROUP* groups, int count);
    void AddLine(CBudgetAcct* parent, const LINE& line);

    CBudget& m_budget;
    CString m_unitsText = "QTY";
};
