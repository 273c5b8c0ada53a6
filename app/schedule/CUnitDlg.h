// CUnitDlg: the "Production Units" dialog without its window: the units by name, with Add,
// Delete (never the first unit) and Rename, each through the document with undo.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CTaviDoc;

class CUnitDlg {
public:
    enum : int { IDC_LIST = 1460, IDC_ADD = 1461, IDC_DELETE = 1462, IDC_RENAME = 1463 };
    // The units listed, the last one selected.
    explicit CUnitDlg(CTaviDoc& doc);
    const std::vector<CString>& GetItems() const { return m_items; }
    int GetSelection() const { return m_selection; }
    void Select(int index);
    // Delete only for a unit after the first; Rename for any selected one.
    bool CanDelete() const { return m_selection > 0; }
    bool CanRename() const { return m_selection >= 0; }
    // A new unit (the document refuses a seventeenth), then the last one selected.
    void Add();
    void Delete();
    // ask: the input box ("Rename Unit", "Enter new unit name:", the name as default);
    // false for Cancel. A blank answer plays the error sound.
    void Rename(const std::function<bool(CString& text)>& ask);

private:
    void Fill(int select);
    CTaviDoc& m_doc;
    std::vector<CString> m_items;
    int m_selection = -1;
};
