// CBiff5Writer: a spreadsheet workbook in the BIFF5 record format (version 5/95 files),
// in a compound file with one stream "Book". Callers write the globals once, then each
// sheet row by row and cell by cell, then Close. Records are appended as the calls come;
// afterwards only a fixed number of fields are patched (sheet positions, row-block
// positions, formula lengths, the cell formats), so the writer keeps no cell data.
//
// The stream is built in memory and the compound file is written at Close, beside the
// target first and renamed over it, so a failed export leaves any earlier file alone.
//
// Cells past what a version 5 file can show lose nothing: an integer outside the 30-bit
// range of RK values becomes a NUMBER, and a text longer than 255 characters shows its
// first 255 in the cell and stands whole in the cell's note.
#pragma once

#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/Collections.h"
#include "writers/BIFF5_CELL_REF.h"
#include "writers/CBiff5FormulaTokens.h"

#include <memory>
#include <vector>

// The description of one XF record that callers pass with every cell. Two are equal
// when all eight bytes are.
struct BIFF5_CELL_FORMAT {
    WORD font = 0;        // the report font 0 to 3
    BYTE format = 0;      // built-in number format index
    BYTE horizontal = 0;  // 0 general, 1 left, 2 centre, 3 right
    BYTE vertical = 2;    // 0 top, 1 centre, 2 bottom
    BYTE wrap = 0;
    BYTE orientation = 0;
    BYTE borders = 0;     // 1 top, 2 bottom, 4 left, 8 right

    bool operator==(const BIFF5_CELL_FORMAT& other) const;
};
static_assert(sizeof(BIFF5_CELL_FORMAT) == 8);

class CBiff5Writer : public CBiff5TokenPusher<CBiff5Writer> {
public:
    enum : WORD {
        REC_FORMULA = 0x0006,
        REC_EOF = 0x000A,
        REC_HEADER = 0x0014,
        REC_FOOTER = 0x0015,
        REC_EXTERNCOUNT = 0x0016,
        REC_EXTERNSHEET = 0x0017,
        REC_NOTE = 0x001C,
        REC_LEFTMARGIN = 0x0026,
        REC_RIGHTMARGIN = 0x0027,
        REC_TOPMARGIN = 0x0028,
        REC_BOTTOMMARGIN = 0x0029,
        REC_FONT = 0x0031,
        REC_WINDOW1 = 0x003D,
        REC_CODEPAGE = 0x0042,
        REC_WRITEACCESS = 0x005C,
        REC_COLINFO = 0x007D,
        REC_BOUNDSHEET = 0x0085,
        REC_PALETTE = 0x0092,
        REC_DBCELL = 0x00D7,
        REC_XF = 0x00E0,
        REC_DIMENSIONS = 0x0200,
        REC_BLANK = 0x0201,
        REC_NUMBER = 0x0203,
        REC_LABEL = 0x0204,
        REC_ROW = 0x0208,
        REC_INDEX = 0x020B,
        REC_WINDOW2 = 0x023E,
        REC_RK = 0x027E,
        REC_STYLE = 0x0293,
        REC_FORMAT = 0x041E,
        REC_BOF = 0x0809,
    };
    enum { MAX_FORMATS = 48, FIRST_CELL_FORMAT = 21, DEFAULT_FORMAT = 15, MAX_TEXT = 255, RK_MIN = -(1 << 29),
           RK_MAX = (1 << 29) - 1 };

    CBiff5Writer();
    ~CBiff5Writer();
    CBiff5Writer(const CBiff5Writer&) = delete;
    CBiff5Writer& operator=(const CBiff5Writer&) = delete;

    // Nonzero when the file can be written (a temporary file beside it is created now).
    int SetPath(const char* path);
    // Without a path: the workbook is only built in memory (GetStream), for tests and
    // for callers that store it themselves.
    void SetMemoryOnly() { m_memoryOnly = true; }

    void BeginWorkbook(int sheetCount, const CString* sheetNames, const char* face);
    void BeginSheet(int rows, int columns, const WORD* rowHeights, const WORD* columnWidths, const char* header,
                    const char* footer, const CString* sheetNames);
    void BeginRow();
    void EndRow();
    void EndSheet();
    // Rewrites the cell formats and writes the compound file; false when it could not be
    // written (nothing replaces the target then).
    bool Close();

    // ---- cells of the current row
    void WriteLabel(int column, const char* text, const BIFF5_CELL_FORMAT* format);
    void WriteNumber(int column, double value, const BIFF5_CELL_FORMAT* format);
    void WriteNumberFrom(int column, const double* value, const BIFF5_CELL_FORMAT* format);
    // RK (value x 4 + 2) inside the 30-bit range, else a NUMBER.
    void WriteInteger(int column, LONGLONG value, const BIFF5_CELL_FORMAT* format);
    // A note (cell comment) on a cell of the current row.
    void WriteNote(int column, const char* text);

    // ---- formulas: the tokens pushed (CBiff5TokenPusher) between Begin and End; result
    // is the value the cell shows until the reader recalculates (every formula asks for
    // recalculation when loaded).
    void BeginFormula(int column, const BIFF5_CELL_FORMAT* format, double result = 0.0);
    void EndFormula();
    void WriteOperandFormula(int column, const BIFF5_CELL_REF& ref, const BIFF5_CELL_FORMAT* format, double result = 0.0);
    void WriteCellRefFormula(int column, int sheet, const BIFF5_CELL_REF& ref, const BIFF5_CELL_FORMAT* format,
                             double result = 0.0);
    void WriteBinaryFormula(int column, const BIFF5_CELL_REF& a, const BIFF5_CELL_REF& b, BYTE op,
                            const BIFF5_CELL_FORMAT* format, double result = 0.0);
    void WriteOperandNumberFormula(int column, const BIFF5_CELL_REF& ref, double value, BYTE op,
                                   const BIFF5_CELL_FORMAT* format, double result = 0.0);
    // The sum of an area.
    void WriteRangeFormula(int column, const BIFF5_CELL_REF& first, const BIFF5_CELL_REF& last,
                           const BIFF5_CELL_FORMAT* format, double result = 0.0);

    // ---- state
    int GetSheetIndex() const { return m_sheetsDone; }
    int GetRow() const { return m_row; }
    int GetFormatsUsed() const { return m_formatsUsed; }
    // The XF index a description gets (adding it while there is room).
    int FindFormat(const BIFF5_CELL_FORMAT* format);
    const std::vector<BYTE>& GetStream() const { return m_stream; }

    // The token sink of the push operations.
    void PutByte(BYTE b) { m_stream.push_back(b); }

private:
    void PutWord(WORD w);
    void PutDword(DWORD d);
    void PutDouble(double d);
    void PutBytes(const void* data, size_t n);
    // Record header; answers the position of its data.
    size_t BeginRecord(WORD type, WORD length);
    void PatchWord(size_t at, WORD w);
    void PatchDword(size_t at, DWORD d);
    void WriteShortText(const char* text, size_t limit);
    void WriteXF(int index);
    void WriteFont(int height, bool bold, bool italic, const CString& face);
    void WriteFormatString(WORD index, const char* text);
    void MarkRowStart();
    void CellHeader(WORD type, WORD length, int column, int xf);

    std::vector<BYTE> m_stream;
    CAtomicFile m_file;
    bool m_open = false;
    bool m_memoryOnly = false;
    bool m_closed = false;
    WORD m_sheetCount = 0;
    std::vector<size_t> m_sheetRecords;
    WORD m_sheetsDone = 0;
    WORD m_rows = 0;
    WORD m_columns = 0;
    WORD m_rowBlocks = 0;
    std::vector<WORD> m_rowHeights;
    WORD m_row = 0;
    WORD m_rowBlock = 0;
    size_t m_indexPosition = 0;
    size_t m_blockStart = 0;
    WORD m_rowOffsets[16] = {};
    int m_offsetCount = 0;
    size_t m_previousCell = 0;
    bool m_rowStarted = false;
    bool m_crossSheet = false;
    size_t m_formulaLength = 0;
    BIFF5_CELL_FORMAT m_formats[MAX_FORMATS];
    WORD m_formatsUsed = 0;
    size_t m_formatRecords = 0;
    // Notes wait for the end of the sheet, where the format keeps them.
    struct PENDING_NOTE {
        WORD row;
        WORD column;
        CString text;
    };
    std::vector<PENDING_NOTE> m_notes;
};
