#include "app/ui/CMyTabView.h"

#include "app/ui/CPlaceholderView.h"
#include "app/ui/CTaviView.h"
#include "document/CTaviDoc.h"

CMyTabView::CMyTabView(wxWindow* parent, bool topTabs)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, topTabs ? wxNB_TOP : wxNB_BOTTOM)
{
}

void CMyTabView::FillTabs(CDocument* doc, const std::vector<TAB_SPEC>& tabs, int select)
{
    Hide();
    for (const TAB_SPEC& tab : tabs) {
        wxWindow* view = nullptr;
        if (CString(tab.viewClass) == "CTaviView")
            if (auto* script = dynamic_cast<CTaviDoc*>(doc))
                view = new CTaviView(this, script);
        if (!view)
            view = new CPlaceholderView(this, doc, tab.viewClass, tab.label);
        AddPage(view, tab.label);
    }
    Show();
    if (select < 0 || select >= int(GetPageCount()))
        select = 0;
    if (GetPageCount() > 0)
        ChangeSelection(size_t(select));
}

CWxView* CMyTabView::GetView(int index) const
{
    if (index < 0 || index >= int(GetPageCount()))
        return nullptr;
    return dynamic_cast<CWxView*>(GetPage(size_t(index)));
}

CWxView* CMyTabView::GetActiveView() const { return GetView(GetSelection()); }

int CMyTabView::FindTab(const CString& viewClass) const
{
    for (int i = 0; i < int(GetPageCount()); i++)
        if (GetPage(size_t(i))->GetName() == wxString(viewClass.GetString()))
            return i;
    return -1;
}

void CMyTabView::SelectNextTab()
{
    int n = int(GetPageCount());
    if (n > 0)
        SetSelection(size_t((GetSelectedIndex() + 1) % n));
}
