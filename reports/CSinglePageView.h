// CSinglePageView: the base of the views that show one drawing and print it as exactly
// one page (the charts, the relations graph, the timeline). The drawing is one logical
// page of 10000 x 10000 units, stretched over the window on screen and over the printable
// area inside the user's margins on paper. The base keeps the view's face and point
// size, its margins (settings "PagePoint", "PageFace", "ptop", "pbottom", "pleft",
// "pright" followed by the view's class name), two sets of three fonts (base size, +3
// points, +7 points bold) for the screen and for printing, and the measures of "X" in
// the set measured last. It is headless: a window (ISinglePageWindow) hands it its size,
// paints through OnDraw and passes the user's input on; the preview and the PDF export
// draw the page through DrawPage.
#pragma once

#include "common/ViewCommands.h"
#include "format/CPreviewPages.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/CFont.h"

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CTaviDoc;

// What the view asks of its window.
class ISinglePageWindow {
public:
    virtual ~ISinglePageWindow() = default;
    virtual void InvalidatePage() = 0;
    // Runs the call on the window's thread; callable from any thread.
    virtual void PostToWindow(std::function<void()> call) = 0;
    virtual void CaptureMouse(bool capture) {}
    // The vertical scroll bar: position, maximum and page, in pixels.
    virtual void SetVerticalScroll(int pos, int maximum, int page) {}
    // Activates the view of the class in its tab.
    virtual void ActivateViewClass(const char* viewClass) {}
    virtual bool IsWindowVisible() const { return true; }
};

// The views' commands are those of every headless view (common/ViewCommands.h).
using PAGE_CMD_UI = VIEW_CMD_UI;
using PAGE_COMMAND = VIEW_COMMAND;

// Mouse and key input as the view sees it (points in device pixels of the window).
enum : int { PK_LEFT = 1, PK_RIGHT, PK_UP, PK_DOWN, PK_ESCAPE };

class CSinglePageView : public IPreviewSource {
public:
    enum : int { PageSize = 10000 };

    CSinglePageView(CTaviDoc* doc, const char* viewClass);
    ~CSinglePageView() override;
    CSinglePageView(const CSinglePageView&) = delete;
    CSinglePageView& operator=(const CSinglePageView&) = delete;

    CTaviDoc* GetDoc() const { return m_doc; }
    const char* GetViewClassName() const { return m_viewClass; }
    void SetWindow(ISinglePageWindow* window) { m_window = window; }
    ISinglePageWindow* GetWindow() const { return m_window; }

    // ---- settings
    void LoadFontSettings();
    void SaveFontSettings();
    // No face and size -1: the settings; otherwise the size unless -1 and the face when given.
    void SetFont(const char* face, int size);
    const CString& GetFace() const { return m_face; }
    int GetPointSize() const { return m_pointSize; }
    // The four margins; when left + right (or top + bottom) exceeds 4 inches both become 1.
    void LoadMargins();
    void SaveMargins();
    double m_top = 0.5, m_bottom = 0.5, m_left = 0.5, m_right = 0.5;

    // ---- the window
    // The client area in pixels; a change drops the screen fonts.
    void SetClientSize(CSize size);
    CSize GetClientSize() const { return m_client; }
    // Pixels at the top of the window kept for the view's own controls.
    void SetPageTop(int top) { m_pageTop = top; }

    // ---- the page
    // Anisotropic, 10000 x 10000 onto the client area, or, printing, onto the paper
    // inside the margins (each raised to the printer's own unprintable margin).
    virtual void SetUpPageMapping(CDC& dc);
    void CreateFonts(int size, const char* face, CDC& dc);
    void CreatePrintFonts(int size, const char* face, CDC& dc);
    void DeleteFonts();
    void DeletePrintFonts();
    void MeasurePrimaryFont(CDC& dc);
    void MeasureSecondaryFont(CDC& dc);
    bool HasScreenFonts() const { return m_screenFonts[0] != nullptr; }
    // Before a drawing: the mapping, the fonts of the device (made when missing) and
    // their measures; the current fonts point at the set of the device.
    void PrepareDrawing(CDC& dc);
    // The whole page in logical units.
    virtual void OnDraw(CDC& dc) = 0;
    // The print job's name ("CHART", ...), and the data refreshed before printing.
    virtual CString GetPrintJobName() const = 0;
    virtual void OnBeginPrinting() {}
    virtual void OnEndPrinting() {}
    // The view's default point size (7 for the graph, 10 for the others).
    virtual int GetDefaultPointSize() const { return 10; }

    // ---- printing: one page
    void DrawPage(CDC* dc, CPrintInfo& info) override;
    bool DrawsFromPrintableArea() const override { return true; }
    // The preview's device with the page of this view (the printer of print kind 2).
    void SetUpPreview(CPreviewPages& pages);
    // The page as PDF through the preview's drawing; false when it could not be written.
    bool ExportPdf(const CString& path);

    // ---- input and commands (the window passes them on)
    virtual void OnLButtonDown(CPoint point) {}
    virtual void OnLButtonUp(CPoint point) {}
    virtual void OnRButtonDown(CPoint point) {}
    virtual void OnMouseMove(CPoint point) {}
    virtual void OnLButtonDblClk(CPoint point) {}
    virtual bool OnKey(int key) { return false; }
    virtual void OnVScroll(int kind, int pos) {}
    virtual void OnUpdate(const void* sender, int hint, void* object) {}
    virtual void OnShow(bool shown) {}
    virtual void OnInitialUpdate() {}
    // Called before the window goes; the view does nothing from here on.
    virtual void OnDestroy() {}
    virtual CString GetStatusText(CPoint point) const { return CString(); }
    const std::vector<PAGE_COMMAND>& GetCommands() const { return m_commands.GetCommands(); }
    // The view's own context-menu entries (id 0 a separator); the window adds the
    // common items of the views.
    struct MENU_ITEM {
        UINT id;
        const char* text;
    };
    virtual std::vector<MENU_ITEM> GetContextMenu() const { return {}; }
    void RunCommand(UINT id);
    void UpdateCommand(UINT id, PAGE_CMD_UI& ui) const;

    // Device pixels to page units on the screen mapping.
    CPoint ScreenToPage(CPoint point) const;

    // ---- the measures of "X" in fonts 1 to 3 of the set measured last
    int X1 = 0, H1 = 0, X2 = 0, H2 = 0, X3 = 0, H3 = 0;
    CFont* m_fonts[3] = {}; // the set in use

protected:
    void AddCommand(UINT id, std::function<void()> run, std::function<void(PAGE_CMD_UI&)> update = {});
    void Invalidate() const;
    // Called when a font set was measured (subclasses recompute sizes).
    virtual void OnFontsMeasured() {}
    void ErrorSound() const;
    bool IsPrintingNow() const { return m_printing; }

    CTaviDoc* m_doc;
    ISinglePageWindow* m_window = nullptr;

private:
    void MakeFonts(std::unique_ptr<CFont>* set, int size, const char* face, CDC& dc);
    void Measure(std::unique_ptr<CFont>* set, CDC& dc);
    CString Key(const char* word) const;

    const char* m_viewClass;
    CString m_face;
    int m_pointSize = 10;
    CSize m_client{50, 50};
    int m_pageTop = 0;
    std::unique_ptr<CFont> m_screenFonts[3];
    std::unique_ptr<CFont> m_printFonts[3];
    CViewCommands m_commands;
    bool m_printing = false;
};
