/*
 * Checks how parsed budget formulas turn into BIFF5 workbook cells. The fixture's parser resolves
 * names through a token list whose order fixes each token's row on the token sheet. CompileFormula
 * is compared with expected bytes, while WriteFormulaCell runs against a recording writer that
 * logs which kind of cell was chosen and encodes formula tokens for real. Both work from the code
 * the parser last produced, so a formula has to be parsed before it is compiled.
 */
#include "budget/CExpParserEx.h"
#include "budget/CExpTokenList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carries only an id, so that the log can show that the caller's format reached the formula cell;
// a null format is logged as -1.
struct CELL_FORMAT {
    int id = 0;
};

// Records the cells written; formula tokens go through the same byte encoding the
// workbook writer uses.
struct RecordingWriter {
    // Decides the kind of reference: when it equals the token sheet's index a token is addressed
    // within the sheet, otherwise through a sheet index.
    int GetSheetIndex() const { return sheet; }
    void WriteInteger(int column, int value, const CELL_FORMAT*) { cells.push_back("int " + std::to_string(column) + " " + std::to_string(value)); }
    // The cast drops any fraction, so 25.0 is logged as "number 4 25".
    void WriteNumber(int column, double value, const CELL_FORMAT*) { cells.push_back("number " + std::to_string(column) + " " + std::to_string(int(value))); }
    void WriteOperandFormula(int column, const BIFF5_CELL_REF& ref, const CELL_FORMAT*, double = 0) { cells.push_back("operand " + std::to_string(column) + Ref(ref)); }
    void WriteCellRefFormula(int column, int sheetIndex, const BIFF5_CELL_REF& ref, const CELL_FORMAT*, double = 0)
    {
        cells.push_back("cellref " + std::to_string(column) + " sheet " + std::to_string(sheetIndex) + Ref(ref));
    }
    // Starts from empty tokens, so that the length logged by EndFormula counts the current formula
    // alone.
    void BeginFormula(int column, const CELL_FORMAT* format, double = 0)
    {
        cells.push_back("formula " + std::to_string(column) + " format " + std::to_string(format ? format->id : -1));
        tokens = CBiff5FormulaTokens();
    }
    void EndFormula() { cells.push_back("end " + std::to_string(tokens.GetLength())); }
    void PushAdd() { tokens.PushAdd(); }
    void PushSubtract() { tokens.PushSubtract(); }
    void PushMultiply() { tokens.PushMultiply(); }
    void PushDivide() { tokens.PushDivide(); }
    void PushParen() { tokens.PushParen(); }
    void PushNumber(double v) { tokens.PushNumber(v); }
    void PushOperand(const BIFF5_CELL_REF& ref) { tokens.PushOperand(ref); }
    void PushCellRef(int s, const BIFF5_CELL_REF& ref) { tokens.PushCellRef(s, ref); }
    void PushFunction(WORD f, int argc) { tokens.PushFunction(f, argc); }

    static std::string Ref(const BIFF5_CELL_REF& ref)
    {
        char text[32];
        // The row is printed as the raw word, flag bits included: row 4 with both relative flags
        // set (0xC000) reads C004.
        std::snprintf(text, sizeof text, " row %04X col %d", ref.row, ref.column);
        return text;
    }

    int sheet = 0;
    std::vector<std::string> cells;
    CBiff5FormulaTokens tokens;
};

// Tokens @A, @B, @Rate: @Rate stands in row 4 of the token sheet, sheet 3.
struct CExpParserExTest : ::testing::Test {
    // Insertion order matters here: rows start at 2, so @A gets row 2, @B row 3 and @Rate row 4.
    CExpParserExTest()
    {
        for (const char* name : {"@A", "@B", "@Rate"})
            list.Insert(list.Create(name, ""));
        parser.SetTokenList(&list);
    }
    enum { TOKEN_SHEET = 3 };
    CExpTokenList list;
    CExpParserEx parser;
};

std::vector<BYTE> Bytes(std::initializer_list<int> b) { return std::vector<BYTE>(b.begin(), b.end()); }

} // namespace

// A token costs 4 bytes on its own sheet and 18 from another one, so the same formula compiles
// differently per sheet. A division is followed by TRUNC because the parser divides whole numbers:
// 7/2 has to show 3 in the workbook too, not 3.5.
TEST_F(CExpParserExTest, CompileFormula_GivesTheBiff5Tokens)
{
    struct Case {
        const char* formula;
        int sheet;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"25*@Rate", 0,
         Bytes({0x1F, 0, 0, 0, 0, 0, 0, 0x39, 0x40,                  // 25.0
                0x5A, 0xFC, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, 0, // 3-D, sheet 3
                0x04, 0xC0, 0x02,                                     // row 4, column 2
                0x05})},
        {"(1+@A)/-2", TOKEN_SHEET,
         Bytes({0x1F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // 1.0
                0x44, 0x02, 0xC0, 0x02,               // same sheet, row 2
                0x03, 0x15,
                0x1F, 0, 0, 0, 0, 0, 0, 0, 0xC0,     // -2.0
                0x06, 0x42, 0x01, 0xC5, 0x00})},     // divided, truncated (TRUNC, one value)
        {"7-@b", 1,
         Bytes({0x1F, 0, 0, 0, 0, 0, 0, 0x1C, 0x40, // 7.0
                0x5A, 0xFC, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, 0, 0x03, 0xC0, 0x02,
                0x04})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        parser.Parse(c.formula);
        // CompileFormula reads the code left by Parse, so comparing bytes makes sense only after a
        // parse without error.
        ASSERT_EQ(parser.GetError(), 0);
        EXPECT_EQ(parser.CompileFormula(TOKEN_SHEET, c.sheet).Items(), c.bytes);
    }
}

// The simplest cell that fits is written: an empty formula becomes the integer 0, a lone literal a
// number, a lone token a reference, and the rest a formula. Parentheses count as an operation, so
// "(25)" is a formula of 9 + 1 = 10 bytes. A formula that fails to parse returns false and writes
// no cell at all.
TEST_F(CExpParserExTest, WriteFormulaCell_ChoosesTheCellKind)
{
    const CELL_FORMAT format{7};
    struct Case {
        const char* formula;
        int sheet;
        bool parses;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {"", 0, true, {"int 4 0"}},
        {"1 2", 0, false, {}},
        {"@Nope", 0, false, {}},
        {"25", 0, true, {"number 4 25"}},
        {"@Rate", 0, true, {"cellref 4 sheet 3 row C004 col 2"}},
        {"@rate", TOKEN_SHEET, true, {"operand 4 row C004 col 2"}},
        {"(25)", 0, true, {"formula 4 format 7", "end 10"}},
        {"25*@Rate", 0, true, {"formula 4 format 7", "end 28"}},
        {"25*@Rate", TOKEN_SHEET, true, {"formula 4 format 7", "end 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        RecordingWriter writer;
        writer.sheet = c.sheet;
        EXPECT_EQ(parser.WriteFormulaCell(c.formula, writer, TOKEN_SHEET, 4, &format), c.parses);
        EXPECT_EQ(writer.cells, c.cells);
    }

    // The writer's default sheet is 0, matching the second argument of CompileFormula. The parser
    // still holds the formula just written, so both byte sequences come from the same code.
    RecordingWriter writer;
    parser.WriteFormulaCell("25*@Rate", writer, TOKEN_SHEET, 4, &format);
    EXPECT_EQ(writer.tokens.GetBytes(), parser.CompileFormula(TOKEN_SHEET, 0));
}

// The row is the list index plus 2, with the flags 0xC000 added: @B at index 1 gives 0xC003. An
// unknown name gives 0xC002, which is also the first token's row, so the reference alone doesn't
// tell that the name was missing.
TEST_F(CExpParserExTest, GetTokenCell_RowsFollowTheList)
{
    BIFF5_CELL_REF ref;
    ref.Reset();
    parser.GetTokenCell("@B", ref);
    EXPECT_EQ(ref.row, 0xC003);
    EXPECT_EQ(ref.column, 2);
    parser.GetTokenCell("@Gone", ref);
    EXPECT_EQ(ref.row, 0xC002);

    // Without a token list the reference is left as the caller set it, here row 9 and column 5.
    CExpParserEx unbound;
    ref.Set(9, 5);
    unbound.GetTokenCell("@B", ref);
    EXPECT_EQ(ref.GetRow(), 9);
    EXPECT_EQ(ref.column, 5);
}
