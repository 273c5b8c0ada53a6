/*
 * Turns script text with embedded style codes into calls on the format's own hooks: ordinary bytes
 * go to PutChar, while codes 1 to 6 pass through SwitchStyle, which counts nesting per style.
 */
#include "reports/CDocWriter.h"

void CDocWriter::WriteLine(const char* bytes, int length)
{
    WriteStyledText(bytes, length);
    WriteRaw("\r\n");
}

void CDocWriter::WriteStyledText(const char* bytes, int length)
{
    for (int i = 0; i < length; i++) {
        const BYTE ch = BYTE(bytes[i]);
        switch (ch) {
        case 1: SwitchStyle(STYLE_UNDERLINE, true); break;
        case 2: SwitchStyle(STYLE_BOLD, true); break;
        case 3: SwitchStyle(STYLE_ITALIC, true); break;
        case 4: SwitchStyle(STYLE_UNDERLINE, false); break;
        case 5: SwitchStyle(STYLE_BOLD, false); break;
        case 6: SwitchStyle(STYLE_ITALIC, false); break;
        case 30: break;
        default: PutChar(char(ch)); break;
        }
    }
}

void CDocWriter::SwitchStyle(int style, bool on)
{
    // For bold on, on, off, off the count runs 1, 2, 1, 0, and SetStyle is called at the first and
    // the last step.
    int& count = m_styleCount[style];
    if (on) {
        if (count++ == 0)
            SetStyle(style, true);
    } else if (count > 0) {
        if (--count == 0)
            SetStyle(style, false);
    }
}
