/*
 * Drives CBiff5Writer through small workbooks and checks the bytes it produces, mostly by
 * splitting the stream into records and comparing fields at fixed offsets. Calls nest in one
 * order: SetMemoryOnly or SetPath, BeginWorkbook, BeginSheet, BeginRow, the cell writes, EndRow,
 * EndSheet and finally Close, after which GetStream is read. OneSheet wraps that sequence for
 * tests that care only about cells, and SheetRecords drops the workbook globals from the result.
 * The last two tests go through a real file, one reading the stream back out of its compound file
 * and the other handing it to xlrd.
 */
#include "writers/CBiff5Writer.h"

#include "platform/base/CompoundFile.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using workbooktest::OfType;
using workbooktest::RECORD;
using workbooktest::Records;

namespace {

// One-sheet workbooks use this array too: the count given to BeginWorkbook decides how many names
// are taken, so the second is then ignored.
const CString kTwoSheets[2] = {"First", "Second"};

// A workbook in memory with one sheet of `rows` rows, each with a number in column 0.
std::vector<BYTE> OneSheet(int rows, const std::function<void(CBiff5Writer&)>& cells = nullptr)
{
    CBiff5Writer w;
    w.SetMemoryOnly();
    w.BeginWorkbook(1, kTwoSheets, "Arial");
    w.BeginSheet(rows, 3, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int r = 0; r < rows; ++r) {
        w.BeginRow();
        w.WriteNumber(0, r, nullptr);
        // Runs once per row while the row is still open and column 0 is already written, so
        // callbacks start at column 1.
        if (cells)
            cells(w);
        w.EndRow();
    }
    w.EndSheet();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns the stream.
    EXPECT_TRUE(w.Close());
    return w.GetStream();
}

// The records of the first worksheet (from its BOF on).
std::vector<RECORD> SheetRecords(const std::vector<BYTE>& stream)
{
    std::vector<RECORD> all = Records(stream);
    std::vector<RECORD> sheet;
    bool in = false;
    for (const RECORD& r : all) {
        // The word at byte 2 tells the kind of BOF: 0x10 for a worksheet, 5 for the globals. The
        // flag is never cleared, so with several sheets the result would run on to the end of the
        // stream.
        if (r.type == CBiff5Writer::REC_BOF && r.Word(2) == 0x10)
            in = true;
        if (in)
            sheet.push_back(r);
    }
    return sheet;
}

} // namespace

TEST(CBiff5Writer, Globals_FontsFormatsStylesAndSheetPositions)
{
    CBiff5Writer w;
    w.SetMemoryOnly();
    w.BeginWorkbook(2, kTwoSheets, "");
    for (int s = 0; s < 2; ++s) {
        w.BeginSheet(0, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
        w.EndSheet();
    }
    ASSERT_TRUE(w.Close());
    const std::vector<RECORD> records = Records(w.GetStream());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].type, CBiff5Writer::REC_BOF);
    EXPECT_EQ(records[0].Word(0), 0x0500);
    EXPECT_EQ(records[0].Word(2), 5);

    const auto fonts = OfType(records, CBiff5Writer::REC_FONT);
    // BIFF font numbers skip 4, so from the fifth record on the number is the zero-based position
    // plus 1: fonts[6] is number 7, which is report font 2 plus 5. Heights are in twentieths of a
    // point, so 14 points are stored as 280.
    ASSERT_EQ(fonts.size(), 8u);
    EXPECT_EQ(fonts[0]->Text(14, 1), "Arial"); // an empty face means Arial
    // Report font 2 (number 7, the seventh record) is 14 points bold.
    EXPECT_EQ(fonts[6]->Word(0), 280);
    EXPECT_EQ(fonts[6]->Word(6), 700);
    EXPECT_EQ(fonts[5]->Word(2), 2); // 12 points bold italic

    const auto formats = OfType(records, CBiff5Writer::REC_FORMAT);
    ASSERT_EQ(formats.size(), 8u);
    EXPECT_EQ(formats[4]->Word(0), 42);
    EXPECT_EQ(OfType(records, CBiff5Writer::REC_XF).size(), 48u);
    EXPECT_EQ(OfType(records, CBiff5Writer::REC_STYLE).size(), 6u);
    EXPECT_EQ(OfType(records, CBiff5Writer::REC_PALETTE)[0]->data.size(), 226u);
    const auto access = OfType(records, CBiff5Writer::REC_WRITEACCESS);
    ASSERT_EQ(access.size(), 1u);
    EXPECT_EQ(access[0]->Text(0, 1), "Tavistrel");
    // The record keeps its fixed 32 bytes although the name and its length byte fill only 10 of
    // them.
    EXPECT_EQ(access[0]->data.size(), 32u);

    // Each BOUNDSHEET names its sheet and points at that sheet's BOF.
    const auto bounds = OfType(records, CBiff5Writer::REC_BOUNDSHEET);
    ASSERT_EQ(bounds.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(bounds[size_t(s)]->Text(6, 1), std::string(kTwoSheets[s]));
        // A byte offset into the whole stream, compared with RECORD::offset below. A position that
        // falls between two records matches nothing and leaves found false.
        const DWORD at = bounds[size_t(s)]->Dword(0);
        bool found = false;
        for (const RECORD& r : records)
            if (r.offset == at)
                found = r.type == CBiff5Writer::REC_BOF && r.Word(2) == 0x10;
        EXPECT_TRUE(found) << "sheet " << s;
    }
    // The first sheet is selected and active.
    const auto windows = OfType(records, CBiff5Writer::REC_WINDOW2);
    ASSERT_EQ(windows.size(), 2u);
    // The two values differ by 0x0600, the selected and active bits, which the second sheet must
    // not carry.
    EXPECT_EQ(windows[0]->Word(0), 0x06B6);
    EXPECT_EQ(windows[1]->Word(0), 0x00B6);
}

// Rows go in blocks of 16: the ROW records of a block, its cells, a DBCELL whose
// offsets lead from the second ROW record to each row's first cell; INDEX holds the
// DBCELL positions.
TEST(CBiff5Writer, RowBlocks_IndexAndCellOffsets)
{
    // No block, one full block, and a full block followed by a block of one row: (0 + 15) / 16 =
    // 0, (16 + 15) / 16 = 1, (17 + 15) / 16 = 2.
    for (int rows : {0, 16, 17}) {
        SCOPED_TRACE(rows);
        const std::vector<BYTE> stream = OneSheet(rows);
        const std::vector<RECORD> sheet = SheetRecords(stream);
        const auto index = OfType(sheet, CBiff5Writer::REC_INDEX);
        ASSERT_EQ(index.size(), 1u);
        const size_t blocks = size_t(rows + 15) / 16;
        ASSERT_EQ(index[0]->data.size(), 12 + 4 * blocks);
        EXPECT_EQ(index[0]->Word(6), rows);
        EXPECT_EQ(OfType(sheet, CBiff5Writer::REC_ROW).size(), size_t(rows));
        const auto dbcells = OfType(sheet, CBiff5Writer::REC_DBCELL);
        ASSERT_EQ(dbcells.size(), blocks);
        for (size_t b = 0; b < blocks; ++b) {
            const RECORD& db = *dbcells[b];
            EXPECT_EQ(index[0]->Dword(12 + 4 * b), db.offset);
            // DBCELL stores the distance back to the block's first ROW record as a positive
            // number, hence the subtraction.
            const size_t blockStart = db.offset - db.Dword(0);
            // The block's first record is its first ROW record.
            size_t i = 0;
            while (sheet[i].offset != blockStart)
                ++i;
            EXPECT_EQ(sheet[i].type, CBiff5Writer::REC_ROW);
            EXPECT_EQ(sheet[i].Word(0), 16 * b);
            // Walk the offsets: each lands on the NUMBER of its row.
            size_t at = blockStart + 20;
            // With 17 rows the second block has 17 - 16 = 1 row, so its DBCELL holds 4 + 2 = 6
            // bytes.
            const size_t rowsInBlock = std::min<size_t>(16, size_t(rows) - 16 * b);
            ASSERT_EQ(db.data.size(), 4 + 2 * rowsInBlock);
            for (size_t r = 0; r < rowsInBlock; ++r) {
                // Each offset counts from the first cell of the row before, so they are summed. In
                // a full block the first one spans the other 15 ROW records, 15 * 20 = 300 bytes;
                // in a block of one row it is 0, because the cells begin where a second ROW record
                // would stand.
                at += db.Word(4 + 2 * r);
                bool hit = false;
                for (const RECORD& rec : sheet)
                    if (rec.offset == at)
                        hit = rec.type == CBiff5Writer::REC_NUMBER && rec.Word(0) == 16 * b + r;
                EXPECT_TRUE(hit) << "block " << b << " row " << r;
            }
        }
        // DIMENSIONS tells rows and columns.
        const auto dims = OfType(sheet, CBiff5Writer::REC_DIMENSIONS);
        ASSERT_EQ(dims.size(), 1u);
        // Both values are counts, one past the last index. The column count is the 3 given to
        // BeginSheet, although only column 0 holds cells.
        EXPECT_EQ(dims[0]->Word(2), rows);
        EXPECT_EQ(dims[0]->Word(6), 3);
    }
}

// Each value gets its own column, so a record can be traced to the call that wrote it. Column 0 is
// the NUMBER that OneSheet adds, which is why it comes first among the NUMBER records.
TEST(CBiff5Writer, Cells_LabelsIntegersAndNumbers)
{
    const std::string longText(300, 'x');
    const std::vector<BYTE> stream = OneSheet(1, [&](CBiff5Writer& w) {
        w.WriteLabel(1, "", nullptr);
        w.WriteLabel(2, "Fringes", nullptr);
        w.WriteInteger(3, -1, nullptr);
        // The largest signed 30-bit integer, 536870911. The next call writes one more and so has
        // to leave the RK form.
        w.WriteInteger(4, (1 << 29) - 1, nullptr);
        w.WriteInteger(5, 1 << 29, nullptr);
        w.WriteInteger(6, 5000000000LL, nullptr);
        w.WriteLabel(7, longText.c_str(), nullptr);
    });
    const std::vector<RECORD> sheet = SheetRecords(stream);
    const auto blanks = OfType(sheet, CBiff5Writer::REC_BLANK);
    ASSERT_EQ(blanks.size(), 1u);
    EXPECT_EQ(blanks[0]->Word(2), 1);
    // The null format passed to WriteLabel ends up as the default XF.
    EXPECT_EQ(blanks[0]->Word(4), CBiff5Writer::DEFAULT_FORMAT);
    const auto labels = OfType(sheet, CBiff5Writer::REC_LABEL);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->Text(6, 2), "Fringes");
    EXPECT_EQ(labels[1]->Text(6, 2), longText.substr(0, 255));
    const auto rks = OfType(sheet, CBiff5Writer::REC_RK);
    ASSERT_EQ(rks.size(), 2u);
    // An RK integer is the value shifted left by two bits with bit 1 set: -1 becomes -4 + 2 = -2.
    EXPECT_EQ(int(rks[0]->Dword(6)), -2);
    EXPECT_EQ(int(rks[1]->Dword(6)), ((1 << 29) - 1) * 4 + 2);
    // Beyond the 30-bit range of RK values: numbers, never wrapped.
    const auto numbers = OfType(sheet, CBiff5Writer::REC_NUMBER);
    ASSERT_EQ(numbers.size(), 3u); // column 0, 5 and 6
    EXPECT_EQ(numbers[1]->Double(6), double(1 << 29));
    EXPECT_EQ(numbers[2]->Double(6), 5000000000.0);
    // The long text stands whole in the cell's note.
    const auto notes = OfType(sheet, CBiff5Writer::REC_NOTE);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->Word(2), 7);
    EXPECT_EQ(notes[0]->Text(4, 2), longText);
}

TEST(CBiff5Writer, Notes_ContinueAfter2048Characters)
{
    const std::string text(5000, 'n');
    const std::vector<BYTE> stream = OneSheet(1, [&](CBiff5Writer& w) { w.WriteNote(1, text.c_str()); });
    const std::vector<RECORD> sheet = SheetRecords(stream);
    const auto notes = OfType(sheet, CBiff5Writer::REC_NOTE);
    // 5000 = 2048 + 2048 + 904, hence three records. The first states the length of the whole
    // text; a continuation has 0xFFFF where the row would be.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->Word(4), 5000);
    EXPECT_EQ(notes[1]->Word(0), 0xFFFF);
    std::string joined;
    for (size_t i = 0; i < notes.size(); ++i)
        joined += std::string(notes[i]->data.begin() + 6, notes[i]->data.end());
    // EXPECT_TRUE keeps a failure from printing two strings of 5000 characters; the joined length
    // is enough to see what got lost.
    EXPECT_TRUE(joined == text) << joined.size();
}

TEST(CBiff5Writer, Formulas_TokensAndPatchedLengths)
{
    BIFF5_CELL_REF b3;
    b3.Reset();
    // Rows and columns count from zero, so B3 is row 2, column 1. A1 stays as Reset leaves it, and
    // the range bytes below expect that to be row 0, column 0.
    b3.Set(2, 1);
    BIFF5_CELL_REF a1, a5;
    a1.Reset();
    a5.Reset();
    a5.Set(4, 0);
    const std::vector<BYTE> stream = OneSheet(1, [&](CBiff5Writer& w) {
        w.WriteOperandNumberFormula(1, b3, 2.0, CBiff5Writer::PTG_MULTIPLY, nullptr, 12.0);
        w.WriteRangeFormula(2, a1, a5, nullptr);
        w.WriteCellRefFormula(3, 4, b3, nullptr);
    });
    const std::vector<RECORD> sheet = SheetRecords(stream);
    const auto formulas = OfType(sheet, CBiff5Writer::REC_FORMULA);
    ASSERT_EQ(formulas.size(), 3u);
    const RECORD& product = *formulas[0];
    // 22 bytes of fixed fields and 14 of tokens: 4 for the reference, 9 for the number and 1 for
    // the operator.
    ASSERT_EQ(product.data.size(), 36u);
    // The result is the 12.0 passed by the caller. It cannot have been calculated, as the sheet
    // has one row and B3 lies outside it.
    EXPECT_EQ(product.Double(6), 12.0);
    EXPECT_EQ(product.Word(14), 2); // recalculate when loaded
    EXPECT_EQ(product.Word(20), 14);
    const std::vector<BYTE> tokens(product.data.begin() + 22, product.data.end());
    EXPECT_EQ(tokens[0], 0x44);
    // Row 2 with the top two bits set, which mark the row and the column as relative.
    EXPECT_EQ(tokens[1] | tokens[2] << 8, 0xC002);
    EXPECT_EQ(tokens[3], 1);
    EXPECT_EQ(tokens[4], 0x1F);
    EXPECT_EQ(product.Double(22 + 5), 2.0);
    EXPECT_EQ(tokens[13], 0x05);

    const RECORD& range = *formulas[1];
    const std::vector<BYTE> sum(range.data.begin() + 22, range.data.end());
    // Rows 0 and 4, each with the two relative bits and low byte first, then column 0 twice. The
    // last four bytes apply the sum to that area.
    EXPECT_EQ(sum, (std::vector<BYTE>{0x25, 0x00, 0xC0, 0x04, 0xC0, 0x00, 0x00, 0x19, 0x10, 0x00, 0x00}));
    const RECORD& other = *formulas[2];
    ASSERT_EQ(other.Word(20), 18);
    EXPECT_EQ(other.data[22], 0x5A);
    // Sheet 4 is stored as a negative one-based number, -(4 + 1), which is 0xFFFB in 16 bits. The
    // plain index follows twice, as first and last sheet of the reference.
    EXPECT_EQ(other.Word(23), 0xFFFF - 4);
    EXPECT_EQ(other.Word(33), 4);
    EXPECT_EQ(other.Word(35), 4);
}

// 48 XF records hold 27 cell formats of callers; later distinct formats get XF 15.
// Formats added while sheets are written are in the file once it is closed.
TEST(CBiff5Writer, CellFormats_TwentySeventhAndBeyond)
{
    std::vector<int> indices;
    CBiff5Writer w;
    w.SetMemoryOnly();
    w.BeginWorkbook(1, kTwoSheets, "Arial");
    w.BeginSheet(1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    w.BeginRow();
    // The formats differ in their number format alone, 1 to 30, and that must be enough for each
    // to ask for its own XF.
    for (int i = 0; i < 30; ++i) {
        BIFF5_CELL_FORMAT f;
        f.format = BYTE(i + 1);
        f.font = 3;
        f.horizontal = 3;
        indices.push_back(w.FindFormat(&f));
    }
    BIFF5_CELL_FORMAT again;
    again.format = 1;
    again.font = 3;
    again.horizontal = 3;
    // Formats are matched by content, not by address: this new object equals the first one and
    // gets its index back even though the table is full by now.
    EXPECT_EQ(w.FindFormat(&again), 21);
    EXPECT_EQ(w.FindFormat(nullptr), 15);
    w.EndRow();
    w.EndSheet();
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(indices[0], 21);
    // Callers' formats start at 21, so the 27th lands on 21 + 26 = 47, the last of the 48 records,
    // and the 28th finds no room.
    EXPECT_EQ(indices[26], 47);
    EXPECT_EQ(indices[27], 15);
    const std::vector<RECORD> records = Records(w.GetStream());
    const auto xfs = OfType(records, CBiff5Writer::REC_XF);
    ASSERT_EQ(xfs.size(), 48u);
    const RECORD& last = *xfs[47];
    // Record 47 belongs to i = 26, so its number format is 26 + 1 = 27. Font 3 of the report is
    // stored as 3 + 5 = 8.
    EXPECT_EQ(last.Word(0), 3 + 5);
    EXPECT_EQ(last.Word(2), 27);
    EXPECT_EQ(last.Word(4), 1);
    EXPECT_EQ(last.data[6], 3 + 2 * 16);
    EXPECT_EQ(last.data[7], 4 + 8 + 16);
    EXPECT_EQ(xfs[0]->Word(4), 0xFFF5);
}

TEST(CBiff5Writer, HeaderAndFooter_CutTo255)
{
    const std::string title(300, 't');
    CBiff5Writer w;
    w.SetMemoryOnly();
    w.BeginWorkbook(1, kTwoSheets, "Arial");
    w.BeginSheet(0, 1, nullptr, nullptr, title.c_str(), nullptr, kTwoSheets);
    w.EndSheet();
    ASSERT_TRUE(w.Close());
    const std::vector<RECORD> sheet = SheetRecords(w.GetStream());
    const auto header = OfType(sheet, CBiff5Writer::REC_HEADER);
    ASSERT_EQ(header.size(), 1u);
    const std::string text = header[0]->Text(0, 1);
    // The limit covers the whole string: the formatting codes take 18 characters, which leaves 237
    // of the 300 in the title.
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 18), "&C&\"Arial,Bold\"&14");
    EXPECT_EQ(OfType(sheet, CBiff5Writer::REC_FOOTER)[0]->Text(0, 1), "&CPage &P of &N");
    // Sheet names given: one EXTERNSHEET per sheet of the workbook, naming it.
    const auto extern_ = OfType(sheet, CBiff5Writer::REC_EXTERNSHEET);
    ASSERT_EQ(OfType(sheet, CBiff5Writer::REC_EXTERNCOUNT)[0]->Word(0), 1);
    ASSERT_EQ(extern_.size(), 1u);
    // The length 6 counts the marker byte 3 along with the five letters of "First".
    EXPECT_EQ(extern_[0]->data[0], 6);
    EXPECT_EQ(extern_[0]->data[1], 3);
}

// The file: a compound file whose "Book" stream is what the writer built; a file that
// cannot be written leaves nothing, and an export abandoned before Close leaves the
// earlier file as it was.
TEST(CBiff5Writer, File_BookStreamAndSafeReplacement)
{
    const std::string path = writertest::FreshPath("book.xls");
    writertest::WriteText(path, "earlier");
    {
        // The scope destroys the writer without Close, so the checks after it see what the
        // destructor leaves behind: the earlier text and no second file.
        CBiff5Writer w;
        ASSERT_NE(w.SetPath(path.c_str()), 0);
        w.BeginWorkbook(1, kTwoSheets, "Arial");
    }
    EXPECT_EQ(writertest::ReadText(path), "earlier");
    EXPECT_EQ(writertest::FilesBeside(path), 1);

    CBiff5Writer w;
    ASSERT_NE(w.SetPath(path.c_str()), 0);
    w.BeginWorkbook(1, kTwoSheets, "Arial");
    w.BeginSheet(1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    w.BeginRow();
    w.WriteLabel(0, "cell", nullptr);
    w.EndRow();
    w.EndSheet();
    ASSERT_TRUE(w.Close());
    std::vector<BYTE> book;
    // Reads the file from disk, so the comparison covers the compound file around the stream as
    // well. The writer's own copy is still available after Close.
    ASSERT_TRUE(ReadCompoundStream(testenv::ReadFile(path), "Book", book));
    EXPECT_EQ(book, w.GetStream());
    EXPECT_EQ(writertest::FilesBeside(path), 1);

    CBiff5Writer nowhere;
    // The path names a regular file by now, so no folder can exist below it, and the failure has
    // to show in SetPath already.
    EXPECT_EQ(nowhere.SetPath((path + "/missing/book.xls").c_str()), 0);
}

// What a spreadsheet program's reader makes of a small workbook: sheet names, texts,
// integers inside and outside the RK range, numbers, a formula's cached value and a
// long text's note.
TEST(CBiff5Writer, Readers_XlrdReadsSheetsCellsAndNotes)
{
    const std::string path = writertest::FreshPath("read.xls");
    const std::string longText(400, 'L');
    CBiff5Writer w;
    ASSERT_NE(w.SetPath(path.c_str()), 0);
    w.BeginWorkbook(2, kTwoSheets, "Arial");
    w.BeginSheet(2, 4, nullptr, nullptr, "Title", nullptr, kTwoSheets);
    w.BeginRow();
    w.WriteLabel(0, "text", nullptr);
    // Above the RK limit of 536870911, so this becomes a NUMBER, while -12 in the next column fits
    // an RK.
    w.WriteInteger(1, 700000000, nullptr);
    w.WriteInteger(2, -12, nullptr);
    w.WriteNumber(3, 2.5, nullptr);
    w.EndRow();
    w.BeginRow();
    BIFF5_CELL_REF b1;
    b1.Reset();
    b1.Set(0, 1);
    // Refers to B1, the 700000000 above, and supplies the product itself. xlrd does not calculate
    // formulas, so the 1400000000 it prints must be the stored result.
    w.WriteOperandNumberFormula(0, b1, 2.0, CBiff5Writer::PTG_MULTIPLY, nullptr, 1400000000.0);
    w.WriteLabel(1, longText.c_str(), nullptr);
    w.EndRow();
    w.EndSheet();
    w.BeginSheet(0, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    w.EndSheet();
    ASSERT_TRUE(w.Close());

    const char* script = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
print('|'.join(b.sheet_names()))
s = b.sheet_by_index(0)
print(s.nrows, s.ncols)
print(repr(s.cell_value(0, 0)), int(s.cell_value(0, 1)), int(s.cell_value(0, 2)), s.cell_value(0, 3))
print(int(s.cell_value(1, 0)), len(s.cell_value(1, 1)))
n = s.cell_note_map.get((1, 1))
print(len(n.text) if n else -1)
)";
    int status = 0;
    const std::string out = workbooktest::RunPython(script, path, status);
    ASSERT_EQ(status, 0) << out;
    // The long text comes back as 255 characters in the cell and all 400 in the note; a missing
    // note would print -1.
    EXPECT_EQ(out, "First|Second\n2 4\n'text' 700000000 -12 2.5\n1400000000 255\n400\n");
}
