// CScriptPrintDialog: the script's "Print" dialog: the printer, the job, "All n pages" or
// the pages typed as text ("7A, 15B-25") or picked in "Select Pages", the title page, the
// copies; "Print Now" refuses an empty selection and, for a draft that may be locked,
// asks before printing only some pages. A printer of another page size cannot print.
#pragma once

#include "format/PrintDialogs.h"
#include "format/ui/CMyPrintDialog.h"

class wxTextCtrl;

class CScriptPrintDialog : public CMyPrintDialog {
public:
    enum {
        IDC_TITLE_PAGE = 1866,
        IDC_SCRIPT_ALL = 1867,
        IDC_SCRIPT_PAGES = 1868,
        IDC_PAGE_LIST = 1869,
        IDC_SELECT = 1870,
        IDC_EXAMPLE = 1871,
    };
    CScriptPrintDialog(wxWindow* parent, CWinAppEx& app, PRINT_DIALOG_DATA& data, CScriptPrintModel& model);

    CScriptPrintModel& GetModel() { return m_model; }
    wxTextCtrl* GetPageEdit() const;
    void OnPrinterChanged(int dw, int dh) override;
    bool TransferDataFromWindow() override;

private:
    static std::vector<FORM_ROW> RangeRows(CScriptPrintDialog* self, CScriptPrintModel& model);
    void OnSelect();
    void ShowRange();
    CScriptPrintModel& m_model;
};
