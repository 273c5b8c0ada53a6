// BUDGET_UNDO: what one budget undo entry keeps (value C of entry types 128-185): the
// object changed, the list it stands in, its follower, a kept text or number, and a
// replaced budget, token list or fringe list. The record holds one reference on each
// kept account, component, token, fringe or resource, and owns a replaced budget or
// list; deleting the record lets go of all of it.
#pragma once

#include "budget/FRINGE.h"
#include "platform/base/CString.h"

#include <memory>

class CBudget;
class CElement;
class CExpTokenList;

struct BUDGET_UNDO {
    enum KEEP : BYTE { KEEP_NONE, KEEP_ACCT, KEEP_COMPONENT, KEEP_TOKEN, KEEP_FRINGE, KEEP_ELEMENT };

    BUDGET_UNDO() = default;
    ~BUDGET_UNDO();
    BUDGET_UNDO(const BUDGET_UNDO&) = delete;
    BUDGET_UNDO& operator=(const BUDGET_UNDO&) = delete;

    // Takes a reference on each of object and before as their kinds say.
    void Hold(void* what, KEEP kind, void* follower = nullptr);

    void* object = nullptr; // the account, component, token, fringe, resource or unit
    KEEP objectKind = KEEP_NONE;
    void* owner = nullptr;  // its list's owner: a parent or detail account, a budget, a token list
    void* before = nullptr; // the follower of an inserted or removed object; null at the end
    KEEP beforeKind = KEEP_NONE;
    CString text;           // a kept text (old value, fringe name, cost name)
    int value = 0;          // a kept number
    double real = 0.0;      // a kept percent, exact
    std::unique_ptr<CBudget> budget;
    std::unique_ptr<CExpTokenList> tokens;
    std::unique_ptr<CFringeList> fringes;

private:
    static void AddRef(void* what, KEEP kind);
    static void Release(void* what, KEEP kind);
};
