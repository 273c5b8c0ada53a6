/*
 * Splits line text into SetStyle calls for the style bytes and PutChar calls for the characters,
 * with nesting counts that carry over from one line to the next.
 */
#include "writers/CDocWriter.h"

void CDocWriter::WriteLine(const char* bytes, int length)
{
    WriteStyledText(bytes, length);
    // Goes through WriteRaw so that a format's escaping in PutChar never sees the line end.
    WriteRaw("\r\n");
}

void CDocWriter::WriteStyledText(const char* bytes, int length)
{
    if (!bytes)
        return;
    for (int i = 0; i < length; ++i) {
        const BYTE c = BYTE(bytes[i]);
        switch (c) {
        case 1:
            SwitchStyle(STYLE_UNDERLINE, TRUE);
            break;
        case 2:
            SwitchStyle(STYLE_BOLD, TRUE);
            break;
        case 3:
            SwitchStyle(STYLE_ITALIC, TRUE);
            break;
        case 4:
            SwitchStyle(STYLE_UNDERLINE, FALSE);
            break;
        case 5:
            SwitchStyle(STYLE_BOLD, FALSE);
            break;
        case 6:
            SwitchStyle(STYLE_ITALIC, FALSE);
            break;
        case 30:
            break;
        default:
            PutChar(c);
            break;
        }
    }
}

void CDocWriter::SwitchStyle(int style, BOOL on)
{
    if (style < 0 || style >= STYLE_COUNT)
        return;
    int& count = m_nStyle[style];
    if (on) {
        if (count++ == 0)
            SetStyle(style, TRUE);
        return;
    }
    if (count <= 0) {
        count = 0;
        return;
    }
    // Tests the old count: on, on, off, off gives 1, 2, 1, 0, and SetStyle runs at the first and
    // last, after the count has changed.
    if (count-- == 1)
        SetStyle(style, FALSE);
}
