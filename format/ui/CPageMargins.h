// CPageMargins: the "Margins" page of the format sheet: each paragraph type's left and
// right margin with its centred and push-left bits, the page's top and bottom margins and
// the dual-dialogue columns, all in inches. The arrows step by a tenth of an inch and keep
// more than half an inch between a left and a right value; typed values are kept as typed.
#pragma once

#include "format/ui/CSetupPage.h"

class CPageMargins : public CSetupPage {
public:
    enum { IDD = 153, HELP_TOPIC = 113 };
    explicit CPageMargins(CSetupSheetModel& model);
    void OnCreatePage() override;
    // An arrow of a margin edit (1 to 34).
    void StepEdit(int id, int direction);
};
