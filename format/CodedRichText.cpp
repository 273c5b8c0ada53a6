/*
 * Turns text with effect codes in it into plain characters with a parallel list of effect bits,
 * and back. Both directions read the same pair table, so a code changed there changes reading and
 * writing together. Reading marks a span only when its off code arrives; writing compares each
 * character's effects with those of the one before.
 */
#include "format/CodedRichText.h"

namespace {

struct CODE_PAIR {
    char on, off;
    BYTE effect;
};
// In the order the codes are written.
const CODE_PAIR kPairs[] = {{'\2', '\5', RICH_BOLD}, {'\1', '\4', RICH_UNDERLINE}, {'\3', '\6', RICH_ITALIC}};

} // namespace

RICH_TEXT CodedToRich(const CString& coded)
{
    RICH_TEXT rich;
    // Where each effect's open span began among the kept characters (-1: none open).
    int openAt[3] = {-1, -1, -1};
    for (int i = 0; i < coded.GetLength(); i++) {
        const char ch = coded[i];
        bool code = false;
        for (int p = 0; p < 3; p++) {
            if (ch == kPairs[p].on) {
                if (openAt[p] < 0)
                    openAt[p] = rich.text.GetLength();
                code = true;
            } else if (ch == kPairs[p].off) {
                // With "\2ab\5c" the span opened at 0 and the text is 2 long here, so a and b
                // become bold and c stays plain.
                if (openAt[p] >= 0)
                    for (int k = openAt[p]; k < rich.text.GetLength(); k++)
                        rich.effects[size_t(k)] |= kPairs[p].effect;
                openAt[p] = -1;
                code = true;
            }
        }
        if (code || ch == 30 || ch == '\r')
            continue;
        rich.text += ch;
        rich.effects.push_back(0);
    }
    return rich;
}

CString RichToCoded(const RICH_TEXT& rich)
{
    CString coded;
    BYTE on = 0;
    for (int i = 0; i < rich.text.GetLength(); i++) {
        // A character beyond the end of a shorter effects list counts as plain.
        const BYTE effects = size_t(i) < rich.effects.size() ? rich.effects[size_t(i)] : 0;
        // Going from bold to bold and italic writes just the italic code, since the bold bit is
        // equal on both sides.
        for (const CODE_PAIR& pair : kPairs)
            if ((effects & pair.effect) != (on & pair.effect))
                coded += (effects & pair.effect) ? pair.on : pair.off;
        on = effects;
        const char ch = rich.text[i];
        if (ch == '\n')
            coded += '\r';
        coded += ch;
    }
    for (const CODE_PAIR& pair : kPairs)
        if (on & pair.effect)
            coded += pair.off;
    return coded;
}
