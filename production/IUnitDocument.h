// IUnitDocument: what a production unit takes from the document that holds it: the
// resources whose days its budget counts, the breakdown pages its schedules name, the
// days off of its calendar and the file version its budget is read by; and, as the
// IBudgetDocument of the unit's budget, what the budget asks. The document implements it.
#pragma once

#include "budget/IBudgetDocument.h"

class CDaysOff;
class CElementList;

class IUnitDocument : public IBudgetDocument {
public:
    virtual CElementList& GetResourceList() = 0;
    virtual CElementList& GetBreakdownPageList() = 0;
    virtual const CDaysOff& GetDaysOff() const = 0;
    // The version of the document file being read or written.
    virtual int GetFileVersion() const = 0;
};
