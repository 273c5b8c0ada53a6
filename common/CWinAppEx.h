// CWinAppEx: the program's own application base, shared by the system's programs. Here
// the headless part: the version words, the program folder, the registry names and the
// profile functions over the settings store. Sections and value names are the system's
// own ("Settings", "report", "dlg%dx", ...).
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <memory>

class CSettingsStore;

// The monitor layout, as the windowing layer reports it.
struct DISPLAY_INFO {
    int monitors = 1;         // number of monitors; 0 when unknown
    int left = 0, top = 0;    // the virtual screen's origin
    int width = 1920, height = 1080; // the virtual screen's size
    int screenWidth = 1920, screenHeight = 1080; // the primary screen, used without monitors
};

class CWinAppEx {
public:
    // The first application object built becomes the one GetWinAppEx answers.
    CWinAppEx();
    virtual ~CWinAppEx();

    // The failsafe reserve, the running program's version and folder. FALSE when the
    // reserve cannot be had (the program then ends).
    BOOL InitInstance();
    // Frees the reserve and writes "DispMetrics".
    int ExitInstance();
    // Releases the reserve once when memory runs low.
    void CheckLowMemory();

    // The settings key becomes Software\<company>\<profile> of the current user.
    void SetRegistryNames(const char* company, const char* profile);
    // The store of that key.
    CSettingsStore& GetSettingsStore() const;

    // Any section of the settings key. An int reads only from a DWORD value, a string
    // only from a string value; anything else gives the default. Writing an empty text
    // through WriteProfileString stores an empty text; a null value removes the value,
    // a null name the whole section. The Setting and Display forms remove the value
    // when given an empty text.
    int GetProfileInt(const char* section, const char* name, int defaultValue) const;
    BOOL WriteProfileInt(const char* section, const char* name, int value);
    CString GetProfileString(const char* section, const char* name, const char* defaultValue = "") const;
    BOOL WriteProfileString(const char* section, const char* name, const char* value);

    // Section "Settings".
    int GetSettingInt(const char* name, int defaultValue) const;
    void WriteSettingInt(const char* name, int value);
    CString GetSettingString(const char* name, const char* defaultValue = "") const;
    void WriteSettingString(const char* name, const CString& text);
    // Texts written with "%g" and read as atof reads them (a text that is no number
    // gives 0), whatever the locale.
    double GetSettingDouble(const char* name, double defaultValue) const;
    void WriteSettingDouble(const char* name, double value);

    // The display section named by GetDisplayMetrics at the moment of the call.
    int GetDisplayInt(const char* name, int defaultValue) const;
    void WriteDisplayInt(const char* name, int value);
    CString GetDisplayString(const char* name, const char* defaultValue = "") const;
    void WriteDisplayString(const char* name, const CString& text);
    // "m%d_p%d,%d_r%dX%d" (monitors, left, top, width, height), or "r%dX%d" with the
    // screen size when there are no monitors.
    CString GetDisplayMetrics() const;
    // The windowing layer installs the real layout; the default is one 1920 x 1080 monitor
    // at 0,0. An empty function restores the default.
    static void SetDisplayInfoSource(std::function<DISPLAY_INFO()> source);
    static DISPLAY_INFO GetDisplayInfo();

    // Version words of the running program: major, minor, build, revision.
    WORD GetVersionWord(int index) const { return index >= 0 && index < 4 ? m_version[index] : 0; }
    const CString& GetProgramFolder() const { return m_programFolder; }

    // Set while the preview's Print button prints (the report chosen stays as it is), and
    // when the print dialog's Preview button ended the dialog.
    int m_printFromPreview = 0;
    int m_pendingPreview = 0;
    // ---- mail (CWinAppEx_Mail.cpp), through the desktop's mail program: the program the
    // setting "MailProgram" names (an absolute path), else xdg-email found on PATH. The
    // document never names it.
    // Whether there is such a program; asked once, then kept.
    BOOL CanSendMail();
    CString FindMailProgram() const;
    // Opens a new message with the subject, the note and, with a path, that file attached
    // under its own name (fileName is the name the caller gave it). 0 when the mail
    // program took the message; otherwise after "Unable to load mail system support." (no
    // program) or "Failed to send message." (it failed).
    int SendMail(const CString& path, const CString& fileName, const CString& subject, const CString& note);
    // A new private folder in the system's temporary folder for a file to be mailed; the
    // mail program may read it after SendMail returned, so such folders go only once they
    // are a day old (at the next call). Empty when none could be made.
    CString MakeMailFolder();

    // Set while a print preview is open (idle work rests), and the pages it showed, which
    // a print from it prints.
    int m_previewOpen = 0;
    int m_previewFirstPage = 1;
    int m_previewLastPage = 1;
    // The kind of the print job running ("SCRIPT: ..."), shown by the print dialog and
    // added to the spooled document's name.
    void SetPrintJobName(const CString& name) { m_printJobName = name; }
    const CString& GetPrintJobName() const { return m_printJobName; }

protected:
    CString m_company = "Korvane";
    CString m_profile = "Tavistrel2";
    WORD m_version[4] = {};
    CString m_programFolder;
    CString m_printJobName;
    int m_mailAvailable = -1; // -1 until asked
    std::unique_ptr<char[]> m_failsafe; // 64 KB, released when memory runs low
};

// The application object, when one exists; the model reads and writes the user's settings
// through it.
CWinAppEx* GetWinAppEx();
