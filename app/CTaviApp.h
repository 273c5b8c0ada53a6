// CTaviApp: the headless part of the application object: settings, word lists, initial
// folders, the spelling engine and the auto-save state of IDocumentApp. The windowed
// application (app/ui) owns one and calls it at start-up, idle and exit.
#pragma once

#include "common/CWinAppEx.h"
#include "document/IDocumentApp.h"
#include "editor/CSpellChecker.h"

class CDC;

class CTaviApp : public CWinAppEx, public IDocumentApp {
public:
    // The first application object built becomes the one GetTaviApp answers.
    CTaviApp();
    ~CTaviApp() override;

    // ---- settings (section "Settings", "ParaDisplay", the initial folders)
    void LoadSettings();
    void SaveSettings();
    void SaveInitialFolders();
    CString GetInitialFolder(int kind) const;
    void UpdateDefaultFolder(int kind, const CString& path) override;
    void SetLastDoc(const CString& path) override;
    // "UnsavedBackup": the backup that holds work not saved in its script (empty: none).
    void NoteUnsavedBackup(const CString& path) override;
    CString GetUnsavedBackup() { return GetSettingString("UnsavedBackup", ""); }

    // ---- colour scheme (section "Colors"): FALSE, with nothing read, when "Present" is 0
    // or missing; every colour read carries 0x02 as its top byte. Saving sets "Present".
    BOOL LoadColorScheme(COLORREF colors[16]);
    void SaveColorScheme(const COLORREF colors[16]);

    // ---- call-sheet texts (section "Call"): "call%d_u%d" of item and unit, then "_" and
    // the element's name when the text belongs to one. An empty text removes the value.
    static CString CallSheetKey(int item, int unit, const CString& elementName = CString());
    CString LoadCallSheetKey(const CString& key);
    void SaveCallSheetKey(const CString& key, const CString& text);

    // ---- word lists (conv.dat, header.dat)
    void LoadConvWords();
    void SaveConvWords();
    void LoadHeaderWords();
    void SaveHeaderWords();
    void ClearConvWords();
    void ClearHeaderWords();
    BOOL SerializeConvFile(BOOL store);
    BOOL SerializeHeaderFile(BOOL store);

    // ---- spelling: the main dictionary (Main.dct of the common data folder), the custom
    // dictionary (Custom.dct of the user data folder) and the session store. A failure
    // leaves spelling off and says "Warning: Unable to initialize spell-check".
    BOOL InitSpellCheck() { return m_spelling.InitSpellCheck(); }
    // Ignore for this session the words of the text the main dictionary does not know;
    // add every word of the text to the custom dictionary. Both re-check the paragraphs
    // holding the words and repaint the script views.
    int SpellCheckText(const char* text) { return m_spelling.SpellCheckText(text); }
    int SpellCheckCustom(const char* text) { return m_spelling.SpellCheckCustom(text); }
    CSpellChecker& GetSpelling() { return m_spelling; }

    // 1 only while the start-up document is being opened.
    int m_openingAtStartup = 0;
    // The auto-convert list the options dialog showed last, for the rest of the run.
    int m_convListShown = 0;

    // ---- start-up document and recent files (CTaviApp_Startup.cpp)
    // A backup: the path ends in ".scb", in any case (common/FileChecks.h).
    static bool IsBackupFile(const CString& path);
    // Backups and the start-up document never join the recent-file list.
    bool MayAddToRecentFiles(const CString& path) const;
    struct STARTUP_CHOICE {
        enum Kind { NEW_DOCUMENT, OPEN_FILE, REFUSE } kind = NEW_DOCUMENT;
        CString path;
        bool fromLastDoc = false;   // the path is the "LastDoc" setting
        bool backup = false;        // a ".scb" path from the command line
        bool protectedFile = false; // the file has a password, which its open asks for
        // A candidate the probe refused (a new document starts instead): its path, the
        // probe's answer (0 or less) and the system's error, for the message.
        CString refusedPath;
        int probe = 1;
        int osError = 0;
    };
    // What the program opens at start: the command-line path (empty: none), else with
    // auto-load the "LastDoc" setting. A "LastDoc" that is no ".scp" path is removed; a
    // command-line path that is neither ".scp" nor ".scb" is refused. A candidate that the
    // probe refuses (answer 0 or less: damaged, unreadable, no script) gives a new
    // document; a protected one is opened, its open asking for the password.
    using ScriptProbe = int (*)(const char* path, DWORD& passwordHash, int* osError);
    STARTUP_CHOICE ChooseStartupDocument(const CString& commandLinePath, bool autoLoad, ScriptProbe probe);

    // ---- screen fonts (CTaviApp_Fonts.cpp): nine font areas, each a face and a point
    // size stored per display configuration ("point%d", "typface%d"). Area 0 is the script
    // view, 1 the script view in the page layout (always the script format's face).
    enum { FontAreaCount = 9 };
    static CString DefaultScreenFont(int area, int& size);
    static void FontKeyNames(int area, CString& pointKey, CString& faceKey);
    CString LoadFontInfo(int area, int& size);
    // notify: the current document's views get hint 21 with the area.
    void SaveFontInfo(int area, int size, const CString& face, bool notify);
    // Enlarge (+1) or reduce (-1) the area's font; out of bounds plays the error sound.
    // Answers the new size, 0 when refused.
    int StepFontSize(int area, int direction);
    // Measures the script font of area 0 or, in the page layout, 1 on the device into the
    // screen font record the layout and the renderer use.
    bool GetScriptFontMetrics(CDC& dc, bool pageLayout);

    // ---- printing (CTaviApp_Print.cpp): three print kinds. The orientation of a kind is
    // kept in "Settings": "ORNT" + the report's profile key for the reports (default the
    // report's own orientation), "ORNTPG1" for the others (default portrait).
    void LoadDevModeSettings(int kind, PRINTER_SETUP& setup) override;
    void SaveDevModeSettings(int kind, const PRINTER_SETUP& setup) override;
    // Single-page printouts show one page at a time.
    int GetPreviewPageCount(int kind, const DEVICE_CAPS& caps) const override;
    // The report the reports' printer is set up for (the report preview tells it).
    struct CURRENT_REPORT {
        int kind = 0, subtype = 0;
        int orientation = 1; // the report's own: 1 portrait, 2 landscape
        int columns = 0, rows = 0; // of the card reports
        bool stepList = false;
    };
    void SetCurrentReport(const CURRENT_REPORT& report) { m_currentReport = report; }
    const CURRENT_REPORT& GetCurrentReport() const { return m_currentReport; }
    // The page setup of a print kind: what its dialog shows and edits.
    struct PAGE_SETUP {
        PRINTER_SETUP printer;
        int sample = 0;             // 1 report lines, 2 the step list, 3 cards, 4 none
        int columns = 0, rows = 0;  // of the cards sample
        int margins[4] = {};        // top, bottom, left, right in thousandths of an inch
    };
    using PageSetupDialog = std::function<int(PAGE_SETUP&)>;
    // The page setup dialog the windows install.
    static void SetPageSetupDialog(PageSetupDialog dialog);
    // The kind's page setup dialog with the margins in inches: true on OK, the margins
    // then taken back (else they stay).
    BOOL DoPageSetup(int kind, double& top, double& bottom, double& left, double& right);

private:
    CSpellChecker m_spelling;
    CURRENT_REPORT m_currentReport;
};

// The application object, when one exists.
CTaviApp* GetTaviApp();
