// CFontInterface: the one font through which the script text is drawn and measured,
// with its width tables for plain and bold text (the 256 characters of code page 1252,
// in logical units of the device context it was made for: twips on a printer). The
// format owns one for printing; the application owns another for the screen.
// Style codes: 0x0002 bold, 0x0004 underline, 0x0800 italic, 0x1000 strike-out.
#pragma once

#include "platform/gdi/CFont.h"

class CDC;

class CFontInterface {
public:
    CFontInterface();
    virtual ~CFontInterface() = default;
    CFontInterface(const CFontInterface&) = delete;
    CFontInterface& operator=(const CFontInterface&) = delete;

    // Makes the font of the face and size (tenths of a point, at least 40) with the style
    // codes and escapement (tenths of a degree) and selects it; both width tables are
    // measured again whenever the face or size changes. Answers the font selected before,
    // null when none could be made (GetError says why).
    CFont* CreateFont(CDC* dc, const char* face, int sizeTenths, int styleCodes, int escapement);
    // Re-creates the font only when the style codes or escapement changed; selects it.
    CFont* SelectStyle(CDC* dc, int styleCodes, int escapement);
    void DeleteFont();

    bool IsCreated() const { return m_font.IsCreated(); }
    CFont& GetFont() { return m_font; }
    const int* GetWidths() const { return m_widths; }
    const int* GetBoldWidths() const { return m_boldWidths; }
    const CString& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    int GetStyleCodes() const { return m_styleCodes; }
    int GetEscapement() const { return m_escapement; }
    const CString& GetError() const { return m_font.GetError(); }

private:
    bool Create(CDC* dc, const CString& face, int styleCodes, int escapement);
    void ReadWidths(CDC* dc, int* table);

    CFont m_font;
    int m_widths[256];
    int m_boldWidths[256];
    CString m_face;
    int m_size = -1;
    int m_styleCodes = -1;
    int m_escapement = 0;
};
