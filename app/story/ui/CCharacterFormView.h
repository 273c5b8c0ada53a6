// CCharacterFormView: the current character's story profile: its name with its count of
// scenes, its primary and secondary type (the roles table, sorted; any text may be typed),
// its role description, initial concern, primary trait and how they evolve. Buttons walk
// its cues, open the aliases and the relations dialogs, ask the brainstorming and
// backstory questions and rename it (also F2).
#pragma once

#include "app/ui/CMyFormView.h"

class CCharacterFormView : public CMyFormView {
public:
    enum : int {
        IDC_LABEL = 1451, IDC_PRIMARY = 1459, IDC_SECONDARY = 1460, IDC_ROLE = 1440, IDC_CONCERN = 1441,
        IDC_TRAIT = 1442, IDC_EVOLVE = 1443, IDC_PRIOR_CUE = 1037, IDC_NEXT_CUE = 1036, IDC_ALIASES = 1038,
        IDC_BRAINSTORM = 1040, IDC_BACKSTORY = 1042, IDC_RELATIONS = 1041, IDC_RENAME = 1299, IDC_HELP = 1815,
    };
    CCharacterFormView(wxWindow* parent, CTaviDoc* doc);

    void OnCreateForm() override;
    void Rename();
    void Relations();
};
