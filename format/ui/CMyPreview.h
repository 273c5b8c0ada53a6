// CMyPreview: the preview base the previews of the program share. Above the pages stands
// its bar (the dialog bar of the preview kind: Print..., Close, Help, the kind's own
// buttons and lists, paging, one or two pages, zoom, Go To, Export...), whose buttons
// carry the system's command ids and run through the frame's router, gated by the
// preview's update handlers. It paints the pages in their paper colours, shows "Page n
// of m" in the status bar, goes to a page, and exports the previewed pages as PDF or
// metafiles through the same drawing.
#pragma once

#include "format/ui/CPreviewViewEx.h"

#include <map>
#include <vector>

class wxButton;
class wxChoice;
class wxComboBox;
class wxControl;
class wxPanel;

// The dialog bars of the previews.
enum : UINT { BAR_SCRIPT = 1051, BAR_SCRIPT_PLAIN = 1052, BAR_PAGE = 1094, BAR_REPORT = 1095 };

// The preview's command and control ids.
enum : UINT {
    ID_PREVIEW_CLOSE = 58112,
    ID_PREVIEW_NUMPAGE = 58113,
    ID_PREVIEW_NEXT = 58114,
    ID_PREVIEW_PRIOR = 58115,
    ID_PREVIEW_GOTO = 58116,
    ID_PREVIEW_ZOOM_IN = 58117,
    ID_PREVIEW_ZOOM_OUT = 58118,
    ID_PREVIEW_EXPORT = 58119,
    ID_PREVIEW_PRINT = 1571,
    ID_PREVIEW_CUSTOM1 = 1572,
    ID_PREVIEW_SETUP = 1573,
    ID_PREVIEW_FONT = 1574,
    ID_PREVIEW_SIZE = 1575,
    ID_PREVIEW_CUSTOM2 = 1576,
    ID_PREVIEW_KIND = 1578,
    ID_PREVIEW_SUBTYPE = 1579,
    ID_PREVIEW_REPORT_STRINGS = 1607,
    ID_PREVIEW_OPTIONS = 1608,
    ID_PREVIEW_HELP = 1815,
    ID_PREVIEW_FORMATS = 1053,
    ID_PREVIEW_SAVE_FORMAT = 1054,
    ID_PREVIEW_LOAD_FORMAT = 1055,
    ID_PREVIEW_TITLE_PAGE = 1056,
    ID_PREVIEW_FIRST = 33180,
    ID_PREVIEW_LAST = 33181,
    ID_PREVIEW_GOTO_PAGE = 33184,
};

// One entry of the preview's button table: command, icon (-1 none) and tool tip (empty:
// the icon's own).
struct PREVIEW_BUTTON {
    UINT command;
    int icon;
    const char* tip;
};
const std::vector<PREVIEW_BUTTON>& PreviewButtons();
// The controls of a dialog bar, in order.
const std::vector<UINT>& PreviewBarControls(UINT bar);

class CMyPreview : public CPreviewViewEx {
public:
    // The bar goes into `host` above the pages; the host's sizer holds both.
    CMyPreview(wxWindow* host, CTaviDoc* doc, UINT bar);
    ~CMyPreview() override;

    // The window made for a control of the bar (null when the bar has none).
    wxControl* GetBarControl(UINT id) const;
    wxPanel* GetBar() const { return m_bar; }
    UINT GetBarId() const { return m_barId; }

    // Exports of the previewed pages (false when the file could not be written).
    bool ExportPdf(const CString& path, const CString& typeText, bool mergeLines, bool outline);
    bool ExportEmf(const CString& path);

    // ---- what each kind of preview adds
    virtual void Export() {}
    virtual void OnGoToPage();
    virtual void OnHelp() {}
    // The page the number text names (the number itself here); false when none.
    virtual bool FindPageText(const CString& text, UINT& page, CString& error);

    // Fills the face and size lists from the printer's families; false without a face.
    bool FillFontCombo(const CString& face, int size);

protected:
    // Runs a command of the bar through the frame (the gate applies).
    void RunBarCommand(UINT id);
    wxPanel* m_bar = nullptr;
    UINT m_barId;
    std::map<UINT, wxControl*> m_controls;

private:
    void BuildBar();
    void BindCommands();
};
