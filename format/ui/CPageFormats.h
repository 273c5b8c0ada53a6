// CPageFormats: the "Paragraph Formats" page of the format sheet: capitals, bold,
// underline, italic and parentheses of each paragraph type, its blank lines before and
// within, whether it prints, and the dialogue style. Crossing into or out of play style
// offers to change the margins (also those of the Margins page, shown or not).
#pragma once

#include "format/ui/CSetupPage.h"

class CPageFormats : public CSetupPage {
public:
    enum { IDD = 154, HELP_TOPIC = 115, IDC_STANDARD = 1169, IDC_PLAY_STYLE = 1170, IDC_EMBEDDED = 1171 };
    explicit CPageFormats(CSetupSheetModel& model);
    void OnCreatePage() override;
    // A dialogue style clicked: the crossing's blank lines, the question and its margins.
    void OnStyleClicked(int style);

protected:
    void UpdateControls() override;
};
