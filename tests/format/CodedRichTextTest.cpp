#include "format/CodedRichText.h"

#include <gtest/gtest.h>

namespace {

// Effects written as one letter per character: . none, b bold, u underline, i italic,
// and capitals for combinations: B bold+underline, I bold+italic, A all three.
std::vector<BYTE> Effects(const char* marks)
{
    std::vector<BYTE> out;
    for (const char* m = marks; *m; m++) {
        switch (*m) {
        case 'b': out.push_back(RICH_BOLD); break;
        case 'u': out.push_back(RICH_UNDERLINE); break;
        case 'i': out.push_back(RICH_ITALIC); break;
        case 'B': out.push_back(RICH_BOLD | RICH_UNDERLINE); break;
        case 'I': out.push_back(RICH_BOLD | RICH_ITALIC); break;
        case 'A': out.push_back(RICH_BOLD | RICH_UNDERLINE | RICH_ITALIC); break;
        default: out.push_back(0); break;
        }
    }
    return out;
}

} // namespace

TEST(CodedRichText, CodesBecomeEffectsAndBackInTheirOrder)
{
    const struct {
        const char* name;
        CString coded;
        const char* text;
        const char* effects;
    } cases[] = {
        {"bold word", "\2THE\5 END", "THE END", "bbb...."},
        {"underline then italic", "\1a\4\3b\6", "ab", "ui"},
        {"nested, closed at the end", "\2\1x\3y\5\4\6", "xy", "BA"},
        {"lines", "\"Title\"\r\n\r\nby", "\"Title\"\n\nby", "..........."},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RICH_TEXT rich = CodedToRich(c.coded);
        EXPECT_EQ(rich.text, CString(c.text));
        EXPECT_EQ(rich.effects, Effects(c.effects));
        EXPECT_EQ(RichToCoded(rich), c.coded);
    }
}

TEST(CodedRichText, OpenSpansAndStrayCodesGetNoEffect)
{
    // A bold never closed gives nothing; an off without an on is dropped; the soft break
    // and carriage returns go.
    RICH_TEXT rich = CodedToRich("\2open\5 \4shut\x1e\r\n");
    EXPECT_EQ(rich.text, CString("open shut\n"));
    EXPECT_EQ(rich.effects, Effects("bbbb......"));
    rich = CodedToRich("\2never closed");
    EXPECT_EQ(rich.effects, Effects("............"));
    // Effects still on at the end are closed in the order bold, underline, italic.
    RICH_TEXT open{"ab", Effects("AA")};
    EXPECT_EQ(RichToCoded(open), CString("\2\1\3ab\5\4\6"));
}
