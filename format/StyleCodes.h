// The in-text attribute codes of paragraph text (1, 2 and 3 switch underline, bold and
// italic on; 4, 5 and 6 switch them off) as the style bits of the script format: every
// renderer, printer and writer reads the attribute state through these.
#pragma once

#include "format/CPrintSetup.h"

// The style after one character of text: an attribute code sets or clears its bit, any
// other character changes nothing; then the extra bits are added.
inline int ApplyStyleCode(BYTE code, int extra, int style)
{
    switch (code) {
    case 1: style |= TF_UNDERLINE; break;
    case 2: style |= TF_BOLD; break;
    case 3: style |= TF_ITALIC; break;
    case 4: style &= ~TF_UNDERLINE; break;
    case 5: style &= ~TF_BOLD; break;
    case 6: style &= ~TF_ITALIC; break;
    default: break;
    }
    return style | extra;
}

// The style after a run of text, the extra bits added once more at its end.
inline int ApplyStyleCodes(const char* run, int length, int extra, int style)
{
    for (int i = 0; i < length; i++)
        style = ApplyStyleCode(BYTE(run[i]), extra, style);
    return style | extra;
}
