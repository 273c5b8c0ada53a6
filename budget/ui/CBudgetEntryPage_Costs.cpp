// The entry page's resource-cost files: every resource's rates saved as ".rsc", and a file's
// rates loaded through "Load Resource Costs", where the user chooses the rows to apply.
#include "budget/ui/CBudgetEntryPage.h"
#include "budget/ui/CResCostsDlg.h"
#include "document/CTaviDoc.h"
#include "resources/CommandIds.h"

namespace {
const char* const kCostFilter = "Resource Costs (*.rsc)|*.rsc";
}

void CBudgetEntryPage::OnStripButton(int icon)
{
    if (icon == ID_FILE_SAVE)
        SaveResourceCosts();
    else if (icon == ID_FILE_OPEN)
        LoadResourceCosts();
}

void CBudgetEntryPage::SaveResourceCosts()
{
    SaveFile("Save Resource Costs", kCostFilter, m_costFile, [this](const CString& path) { m_doc.SaveResourceCostFile(path); });
}

void CBudgetEntryPage::LoadResourceCosts()
{
    const CString path = AskOpenFile("Load Resource Costs", kCostFilter, m_costFile);
    if (path.IsEmpty())
        return;
    m_costFile = path;
    m_doc.LoadResourceCosts(path, [this](std::vector<CTaviDoc::RESOURCE_COST_ROW>& rows) {
        CResCostsDlg dlg(this, Sheet().GetApp(), rows);
        dlg.ShowModal();
    });
    UpdateUndoRedoButtons();
}
