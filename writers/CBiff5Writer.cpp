/*
 * Builds a BIFF5 workbook as one byte stream in memory and, on closing, wraps it in a compound
 * file and commits that to the target path. The workbook globals come first, then the sheets one
 * after another; within a sheet the calls run row by row, with a row's cells between BeginRow and
 * EndRow. Positions and lengths not known when a record is written go out as zeros and are patched
 * later, so the stream must stay whole until Close. Cell formats are collected while cells are
 * written, and Close rewrites their records with the final contents.
 */
#include "writers/CBiff5Writer.h"

#include "platform/base/CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Colours 8 to 63 of the format's default palette (red, green, blue); index 47 is the
// light grey the program's tables shade with.
const DWORD kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xE3E3E3,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The built-in currency and accounting formats in their US-dollar form.
const struct {
    // The number that BIFF5_CELL_FORMAT's format field refers to; it need not follow the order of
    // the table.
    WORD index;
    const char* text;
} kFormats[] = {
    {5, "\"$\"#,##0_);\\(\"$\"#,##0\\)"},
    {6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
    {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
    {8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
};

// Body of an XF record, three words, two bytes and two double words: 6 + 2 + 8 = 16. WriteXF must
// put exactly this much, because Close overwrites the records in place.
constexpr size_t kXFLength = 16;
// A whole ROW record, the 4-byte header and a 16-byte body. MarkRowStart uses it to step over the
// first one of a block.
constexpr size_t kRowRecordLength = 20;
// Text of a note per record; longer notes continue in further NOTE records.
constexpr size_t kNoteChunk = 2048;

} // namespace

bool BIFF5_CELL_FORMAT::operator==(const BIFF5_CELL_FORMAT& other) const
{
    // Compares raw bytes, so a field added to the struct takes part without a change here, and so
    // would any padding between fields.
    return std::memcmp(this, &other, sizeof *this) == 0;
}

CBiff5Writer::CBiff5Writer() = default;

CBiff5Writer::~CBiff5Writer()
{
    // Never closed: the temporary file goes and the target stays as it was.
    if (m_open)
        m_file.Abort();
}

// Returns 1 when the file is open, and 0 for a null or empty path, a failed open, or a writer that
// already has its file.
int CBiff5Writer::SetPath(const char* path)
{
    if (!path || !*path || m_open)
        return 0;
    if (!m_file.Open(path))
        return 0;
    m_open = true;
    return 1;
}

// ---- raw output

void CBiff5Writer::PutWord(WORD w)
{
    // Low byte first, as the format wants it, whatever the order of the host.
    PutByte(BYTE(w));
    PutByte(BYTE(w >> 8));
}

void CBiff5Writer::PutDword(DWORD d)
{
    PutWord(WORD(d));
    PutWord(WORD(d >> 16));
}

void CBiff5Writer::PutDouble(double d)
{
    BYTE raw[8];
    // Copies the double in the host's own byte order, which matches the file on a little-endian
    // machine.
    std::memcpy(raw, &d, 8);
    PutBytes(raw, 8);
}

void CBiff5Writer::PutBytes(const void* data, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(data);
    m_stream.insert(m_stream.end(), b, b + n);
}

// Returns the offset of the body's first byte, so the record's length word lies 2 bytes before it.
// The length is written ahead of the body, and the caller must then put exactly that many bytes or
// correct the word afterwards, as EndFormula does.
size_t CBiff5Writer::BeginRecord(WORD type, WORD length)
{
    PutWord(type);
    PutWord(length);
    return m_stream.size();
}

void CBiff5Writer::PatchWord(size_t at, WORD w)
{
    // A position outside the stream is ignored and does not grow it.
    if (at + 2 > m_stream.size())
        return;
    m_stream[at] = BYTE(w);
    m_stream[at + 1] = BYTE(w >> 8);
}

void CBiff5Writer::PatchDword(size_t at, DWORD d)
{
    PatchWord(at, WORD(d));
    PatchWord(at + 2, WORD(d >> 16));
}

// An 8-bit length and at most `limit` characters.
void CBiff5Writer::WriteShortText(const char* text, size_t limit)
{
    // Null text gives a zero length byte and no characters. The limit must not exceed 255, or the
    // length byte would wrap.
    const size_t n = text ? std::min(std::strlen(text), limit) : 0;
    PutByte(BYTE(n));
    PutBytes(text, n);
}

// ---- globals

void CBiff5Writer::WriteFont(int height, bool bold, bool italic, const CString& face)
{
    const size_t n = std::min<size_t>(face.GetLength(), 255);
    // 14 bytes of fixed fields and the length byte of the name make the 15.
    BeginRecord(REC_FONT, WORD(15 + n));
    PutWord(WORD(height));
    PutWord(italic ? 2 : 0);
    PutWord(0x7FFF);
    PutWord(bold ? 700 : 400);
    PutWord(0);
    PutByte(0); // underline
    PutByte(2); // family
    PutByte(0); // character set
    PutByte(0);
    WriteShortText(face, 255);
}

void CBiff5Writer::WriteFormatString(WORD index, const char* text)
{
    const size_t n = std::min<size_t>(std::strlen(text), 255);
    BeginRecord(REC_FORMAT, WORD(3 + n));
    PutWord(index);
    WriteShortText(text, 255);
}

// Writes format slot `index` as an XF record. Slots are written in table order, so a slot's number
// is also the XF number that cells refer to.
void CBiff5Writer::WriteXF(int index)
{
    const BIFF5_CELL_FORMAT& f = m_formats[index];
    const BIFF5_CELL_FORMAT& base = m_formats[DEFAULT_FORMAT];
    const bool cell = index == DEFAULT_FORMAT || index >= FIRST_CELL_FORMAT;
    BeginRecord(REC_XF, WORD(kXFLength));
    // BIFF leaves font number 4 out, so the fifth FONT record is number 5. BeginWorkbook writes
    // five plain fonts and then three styled ones: a cell format's font 0 becomes 5, the fifth
    // plain one, and font 1 becomes 6, the first styled one.
    PutWord(index >= FIRST_CELL_FORMAT ? WORD(f.font + 5) : f.font);
    PutWord(f.format);
    PutWord(cell ? 0x0001 : 0xFFF5);
    // Packs three settings into one byte: horizontal 2 with wrap and vertical 1 gives 2 + 8 + 16 =
    // 26.
    PutByte(BYTE(f.horizontal + (f.wrap ? 8 : 0) + f.vertical * 16));
    BYTE attributes = f.orientation;
    if (index >= 1 && index <= 14)
        attributes += 0xF4;
    else if (index >= 16 && index <= 20)
        attributes += 0xF8;
    else if (index >= FIRST_CELL_FORMAT) {
        // These bits mark the groups of settings in which a cell format departs from its parent:
        // number format, font, alignment and borders. A format with its own number format and a
        // border adds 4 + 32 = 36 to the orientation, which occupies the low bits.
        if (f.format != 0)
            attributes += 4;
        if (f.font != 0)
            attributes += 8;
        if (f.horizontal != base.horizontal || f.vertical != base.vertical || f.wrap != base.wrap ||
            f.orientation != base.orientation)
            attributes += 16;
        if (f.borders != base.borders)
            attributes += 32;
    }
    PutByte(attributes);
    DWORD background = 0x20C0;
    // BIFF5 keeps the bottom line's style in the same double word as the fill, from bit 22 up,
    // while the other three sides go into the next double word.
    if (f.borders & 2)
        background |= DWORD(2) << 22;
    PutDword(background);
    DWORD lines = 0;
    if (f.borders & 1)
        lines |= 1;
    if (f.borders & 4)
        lines |= 1 << 3;
    if (f.borders & 8)
        lines |= 1 << 6;
    PutDword(lines);
}

// Starts the stream afresh and writes the globals. The count and order of the sheets are fixed
// here, and the BeginSheet calls must follow that order. Null sheetNames leave the sheets with
// empty names, and a missing face falls back to Arial.
void CBiff5Writer::BeginWorkbook(int sheetCount, const CString* sheetNames, const char* face)
{
    m_stream.clear();
    m_sheetCount = WORD(std::max(sheetCount, 0));
    m_sheetsDone = 0;
    m_sheetRecords.assign(m_sheetCount, 0);

    BeginRecord(REC_BOF, 8);
    PutWord(0x0500);
    PutWord(5);
    PutWord(5507);
    PutWord(1996);

    BeginRecord(REC_WRITEACCESS, 32);
    // The record has a fixed size: the length byte and 31 characters, filled up with spaces behind
    // the name.
    char name[32];
    std::memset(name, ' ', sizeof name);
    const char* product = "Tavistrel";
    const size_t productLength = std::strlen(product);
    std::memcpy(name, product, productLength);
    PutByte(BYTE(productLength));
    PutBytes(name, 31);

    BeginRecord(REC_CODEPAGE, 2);
    PutWord(1252);

    BeginRecord(REC_WINDOW1, 18);
    for (WORD w : {WORD(0), WORD(105), WORD(15255), WORD(8400), WORD(56), WORD(0), WORD(0), WORD(1), WORD(600)})
        PutWord(w);

    const CString fontFace = face && *face ? CString(face) : CString("Arial");
    // The order of the FONT records matters, because formats refer to fonts by position; see the
    // offset of 5 in WriteXF.
    for (int i = 0; i < 5; ++i)
        WriteFont(200, false, false, fontFace);
    WriteFont(240, true, true, fontFace);
    WriteFont(280, true, false, fontFace);
    WriteFont(200, true, true, fontFace);

    for (const auto& f : kFormats)
        WriteFormatString(f.index, f.text);

    for (BIFF5_CELL_FORMAT& f : m_formats)
        f = BIFF5_CELL_FORMAT();
    m_formats[1].font = m_formats[2].font = 1;
    m_formats[3].font = m_formats[4].font = 2;
    // Number formats of slots 16 to 20. The styles table below pairs the same slots with their
    // built-in styles, so the two must change together.
    const BYTE styleFormats[5] = {43, 41, 44, 42, 9};
    for (int i = 0; i < 5; ++i) {
        m_formats[16 + i].font = 1;
        m_formats[16 + i].format = styleFormats[i];
    }
    for (int i = 0; i < MAX_FORMATS; ++i) {
        // Remembers where the first record that Close will rewrite begins. The slots from here on
        // are written without a gap up to the last, which lets Close replace them as one block.
        if (i == DEFAULT_FORMAT)
            m_formatRecords = m_stream.size();
        WriteXF(i);
    }
    m_formatsUsed = FIRST_CELL_FORMAT;

    const struct {
        WORD xf;
        BYTE style;
    } styles[] = {{16, 3}, {17, 6}, {18, 4}, {19, 7}, {0, 0}, {20, 5}};
    for (const auto& s : styles) {
        BeginRecord(REC_STYLE, 4);
        // The top bit marks a built-in style, which is identified by the number that follows and
        // has no name.
        PutWord(WORD(s.xf | 0x8000));
        PutByte(s.style);
        PutByte(255);
    }

    // A count word and 56 colours of 4 bytes: 2 + 224 = 226.
    BeginRecord(REC_PALETTE, 226);
    PutWord(56);
    for (DWORD rgb : kPalette) {
        PutByte(BYTE(rgb >> 16));
        PutByte(BYTE(rgb >> 8));
        PutByte(BYTE(rgb));
        PutByte(0);
    }

    for (int i = 0; i < m_sheetCount; ++i) {
        const CString n = sheetNames ? sheetNames[i] : CString();
        const size_t length = std::min<size_t>(n.GetLength(), 255);
        // Keeps the place of the sheet's stream position, which is the first field of the body. It
        // is zero until BeginSheet patches it.
        m_sheetRecords[size_t(i)] = BeginRecord(REC_BOUNDSHEET, WORD(7 + length));
        PutDword(0);
        PutWord(0);
        WriteShortText(n, 255);
    }
    BeginRecord(REC_EOF, 0);
}

// Returns the XF number for a cell's format, adding the format to the table when it is new. Equal
// formats share a slot, and null or a copy of the default gives the default. Adding writes nothing
// to the stream: the slot's record already stands in the globals and gets its contents in Close.
int CBiff5Writer::FindFormat(const BIFF5_CELL_FORMAT* format)
{
    if (!format || *format == m_formats[DEFAULT_FORMAT])
        return DEFAULT_FORMAT;
    for (int i = FIRST_CELL_FORMAT; i < m_formatsUsed; ++i)
        if (m_formats[i] == *format)
            return i;
    if (m_formatsUsed < MAX_FORMATS) {
        m_formats[m_formatsUsed] = *format;
        return m_formatsUsed++;
    }
    // With the table full, a further new format falls back to the default look and the cell is
    // still written.
    return DEFAULT_FORMAT;
}

// ---- sheets

void CBiff5Writer::BeginSheet(int rows, int columns, const WORD* rowHeights, const WORD* columnWidths,
                              const char* header, const char* footer, const CString* sheetNames)
{
    // The sheet begins at the current end of the stream; its BOUNDSHEET record now learns that
    // position. Sheets beyond the announced count have no such record to patch.
    if (m_sheetsDone < m_sheetRecords.size())
        PatchDword(m_sheetRecords[m_sheetsDone], DWORD(m_stream.size()));
    m_rows = WORD(std::clamp(rows, 0, 0xFFFF));
    m_columns = WORD(std::clamp(columns, 0, 0xFF));
    // Rows are grouped in blocks of 16, rounded up: 33 rows give (33 + 15) / 16 = 3 blocks.
    m_rowBlocks = WORD((m_rows + 15) / 16);
    m_rowHeights.assign(m_rows, 0);
    // The array must hold an entry for each of the m_rows rows; a height of 0 stands for the
    // default height.
    if (rowHeights)
        std::copy(rowHeights, rowHeights + m_rows, m_rowHeights.begin());
    m_row = 0;
    m_rowBlock = 0;
    m_offsetCount = 0;
    m_rowStarted = false;
    m_crossSheet = false;
    m_notes.clear();

    BeginRecord(REC_BOF, 8);
    PutWord(0x0500);
    PutWord(0x10);
    PutWord(5507);
    PutWord(1996);

    // 12 fixed bytes and a double word per row block, whose zeros EndRow replaces as it closes the
    // blocks.
    m_indexPosition = BeginRecord(REC_INDEX, WORD(12 + 4 * m_rowBlocks));
    PutDword(0);
    PutWord(0);
    PutWord(m_rows);
    PutDword(0);
    for (int i = 0; i < m_rowBlocks; ++i)
        PutDword(0);

    if (columnWidths)
        for (int c = 0; c < m_columns; ++c) {
            // A width of 0 writes no record, which leaves the column at the default width.
            if (columnWidths[c] == 0)
                continue;
            BeginRecord(REC_COLINFO, 11);
            PutWord(WORD(c));
            PutWord(WORD(c));
            PutWord(columnWidths[c]);
            PutWord(DEFAULT_FORMAT);
            PutWord(0);
            PutByte(0);
        }

    // References to other sheets need these records: PushCellRef's index 0xFFFF - s counts them
    // backwards from -1, so sheet 2 becomes 0xFFFD, or -3, the third one. The names must therefore
    // come in workbook order, one for each announced sheet.
    if (sheetNames) {
        m_crossSheet = true;
        BeginRecord(REC_EXTERNCOUNT, 2);
        PutWord(m_sheetCount);
        for (int i = 0; i < m_sheetCount; ++i) {
            const CString& n = sheetNames[i];
            // The count byte includes the marker byte in front of the name, so 254 characters are
            // the most that keep it within 255.
            const size_t length = std::min<size_t>(n.GetLength(), 254);
            BeginRecord(REC_EXTERNSHEET, WORD(2 + length));
            PutByte(BYTE(length + 1));
            PutByte(3);
            PutBytes(n.GetString(), length);
        }
    }

    if (header) {
        const CString text = CString("&C&\"Arial,Bold\"&14") + header;
        // The layout codes in front of the title count towards MAX_TEXT, so a long title loses its
        // end and not its formatting.
        const size_t n = std::min<size_t>(text.GetLength(), MAX_TEXT);
        BeginRecord(REC_HEADER, WORD(1 + n));
        WriteShortText(text, MAX_TEXT);
    }
    const CString foot = CString("&C") + (footer ? footer : "Page &P of &N");
    const size_t footLength = std::min<size_t>(foot.GetLength(), MAX_TEXT);
    BeginRecord(REC_FOOTER, WORD(1 + footLength));
    WriteShortText(foot, MAX_TEXT);

    const struct {
        WORD type;
        double inches;
    } margins[] = {{REC_LEFTMARGIN, 0.5}, {REC_RIGHTMARGIN, 0.5}, {REC_TOPMARGIN, 1.0}, {REC_BOTTOMMARGIN, 0.7}};
    for (const auto& m : margins) {
        BeginRecord(m.type, 8);
        PutDouble(m.inches);
    }

    BeginRecord(REC_DIMENSIONS, 10);
    PutWord(0);
    PutWord(m_rows);
    PutWord(0);
    PutWord(m_columns);
    PutWord(0);
}

void CBiff5Writer::BeginRow()
{
    m_rowStarted = false;
    // ROW records are written for a whole block at once, ahead of its cells, so just the first row
    // of a block has work here. In a sheet of 20 rows, row 0 writes records 0 to 15 and row 16
    // writes 16 to 19.
    if (m_row >= m_rows || m_row % 16 != 0)
        return;
    m_offsetCount = 0;
    m_blockStart = m_stream.size();
    const int last = std::min<int>(m_row + 15, m_rows - 1);
    for (int r = m_row; r <= last; ++r) {
        const WORD height = m_rowHeights[size_t(r)];
        BeginRecord(REC_ROW, 16);
        PutWord(WORD(r));
        PutWord(0);
        PutWord(m_columns);
        PutWord(height ? height : WORD(255));
        PutWord(0);
        PutWord(0);
        // The flag tells the reader that the height was set by hand; rows with the default height
        // go without it.
        PutWord(height ? 0x40 : 0);
        PutWord(DEFAULT_FORMAT);
    }
}

// Records where the cells of a row begin, as a distance for the block's DBCELL record. CellHeader
// calls it for each cell, but the first cell of a row is the one that counts; a row without cells
// adds no entry.
void CBiff5Writer::MarkRowStart()
{
    if (m_rowStarted)
        return;
    m_rowStarted = true;
    const size_t here = m_stream.size();
    if (m_offsetCount < 16) {
        // The block's first row is measured from the end of the first ROW record, later rows from
        // the first cell of the row recorded before. In a block of 3 rows the first distance is
        // the two remaining ROW records, 2 * 20 = 40.
        const size_t from = m_row % 16 == 0 ? m_blockStart + kRowRecordLength : m_previousCell;
        // Taking the smaller value keeps the unsigned subtraction from wrapping.
        m_rowOffsets[m_offsetCount++] = WORD(here - std::min(here, from));
    }
    m_previousCell = here;
}

void CBiff5Writer::EndRow()
{
    if (m_row >= m_rows)
        return;
    // A block closes at its sixteenth row or at the sheet's last one. EndRow must be called for
    // empty rows too, since it is what moves m_row on.
    if (m_row % 16 == 15 || m_row == m_rows - 1) {
        const size_t at = m_stream.size();
        BeginRecord(REC_DBCELL, WORD(4 + 2 * m_offsetCount));
        // Distance back from the DBCELL record to the block's first ROW record; the INDEX entry
        // patched below gets the absolute position instead.
        PutDword(DWORD(at - m_blockStart));
        for (int i = 0; i < m_offsetCount; ++i)
            PutWord(m_rowOffsets[i]);
        if (m_rowBlock < m_rowBlocks)
            PatchDword(m_indexPosition + 12 + 4 * size_t(m_rowBlock), DWORD(at));
        ++m_rowBlock;
        m_offsetCount = 0;
    }
    ++m_row;
}

void CBiff5Writer::EndSheet()
{
    for (const PENDING_NOTE& note : m_notes) {
        const size_t length = size_t(note.text.GetLength());
        size_t done = 0;
        bool first = true;
        while (first || done < length) {
            // The first record carries the cell and the length of the whole note, the later ones
            // row 0xFFFF and their own length. A note of 5000 characters makes three records with
            // the lengths 5000, 2048 and 904.
            const size_t n = std::min(kNoteChunk, length - done);
            BeginRecord(REC_NOTE, WORD(6 + n));
            PutWord(first ? note.row : WORD(0xFFFF));
            PutWord(first ? note.column : WORD(0));
            PutWord(WORD(first ? length : n));
            PutBytes(note.text.GetString() + done, n);
            done += n;
            first = false;
        }
    }
    m_notes.clear();

    BeginRecord(REC_WINDOW1, 18);
    for (WORD w : {WORD(0), WORD(105), WORD(15255), WORD(8400), WORD(56), WORD(0), WORD(0), WORD(1), WORD(600)})
        PutWord(w);
    BeginRecord(REC_WINDOW2, 10);
    // The first sheet differs in its flags because it is the one selected when the workbook opens.
    PutWord(m_sheetsDone == 0 ? 0x06B6 : 0x00B6);
    PutWord(0);
    PutWord(0);
    PutDword(0);
    BeginRecord(REC_EOF, 0);
    // Moves on to the next BOUNDSHEET record, which the following BeginSheet patches.
    ++m_sheetsDone;
    m_rowHeights.clear();
}

// Finishes the stream and saves it. Returns true when the file is committed or the writer is
// memory-only, and false for a second call, when no file is open, or when building or writing the
// file fails.
bool CBiff5Writer::Close()
{
    if (m_closed)
        return false;
    m_closed = true;
    // Formats added while the sheets were written replace their first versions (all XF
    // records have the same length).
    if (m_formatRecords > 0) {
        const size_t end = m_stream.size();
        // WriteXF can only append, so the records are made at the end of the stream, copied over
        // the old ones and cut off again. Sheet positions stay valid because nothing moves.
        for (int i = DEFAULT_FORMAT; i < MAX_FORMATS; ++i)
            WriteXF(i);
        std::copy(m_stream.begin() + long(end), m_stream.end(), m_stream.begin() + long(m_formatRecords));
        m_stream.resize(end);
    }
    m_sheetRecords.clear();
    if (m_memoryOnly || !m_open)
        return m_memoryOnly;
    std::vector<BYTE> file;
    // A BIFF5 reader looks for the workbook under the stream name "Book".
    if (!BuildCompoundFile({COMPOUND_STREAM{"Book", m_stream}}, file)) {
        m_file.Abort();
        m_open = false;
        return false;
    }
    try {
        m_file.Write(file.data(), UINT(file.size()));
        m_file.Commit();
    } catch (const CException&) {
        // Drops the temporary file; clearing m_open then keeps the destructor from aborting a
        // second time.
        m_file.Abort();
        m_open = false;
        return false;
    }
    m_open = false;
    return true;
}

// ---- cells

void CBiff5Writer::CellHeader(WORD type, WORD length, int column, int xf)
{
    // Must come before BeginRecord, because the row's offset points at the header of its first
    // cell record.
    MarkRowStart();
    BeginRecord(type, length);
    PutWord(m_row);
    PutWord(WORD(column));
    PutWord(WORD(xf));
}

// Empty or null text still writes a BLANK cell, so that borders and other formatting show. Text
// longer than MAX_TEXT is cut in the cell and attached in full as a note.
void CBiff5Writer::WriteLabel(int column, const char* text, const BIFF5_CELL_FORMAT* format)
{
    const int xf = FindFormat(format);
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0) {
        CellHeader(REC_BLANK, 6, column, xf);
        return;
    }
    const size_t n = std::min<size_t>(length, MAX_TEXT);
    CellHeader(REC_LABEL, WORD(8 + n), column, xf);
    PutWord(WORD(n));
    PutBytes(text, n);
    if (length > n)
        WriteNote(column, text);
}

void CBiff5Writer::WriteNote(int column, const char* text)
{
    if (!text || !*text)
        return;
    // A note's total length is a 16-bit field.
    CString whole(text);
    if (whole.GetLength() > 0xFFFF)
        whole = whole.Left(0xFFFF);
    // Held back until EndSheet, which writes the notes behind the cells. The note takes the
    // current row, so it must be added before that row's EndRow.
    m_notes.push_back(PENDING_NOTE{m_row, WORD(column), whole});
}

void CBiff5Writer::WriteNumber(int column, double value, const BIFF5_CELL_FORMAT* format)
{
    const int xf = FindFormat(format);
    CellHeader(REC_NUMBER, 14, column, xf);
    PutDouble(value);
}

void CBiff5Writer::WriteNumberFrom(int column, const double* value, const BIFF5_CELL_FORMAT* format)
{
    WriteNumber(column, value ? *value : 0.0, format);
}

// Stores a whole number in the 4-byte RK form, which is shorter than a NUMBER record; values
// outside its range go out as doubles.
void CBiff5Writer::WriteInteger(int column, LONGLONG value, const BIFF5_CELL_FORMAT* format)
{
    if (value < RK_MIN || value > RK_MAX) {
        WriteNumber(column, double(value), format);
        return;
    }
    const int xf = FindFormat(format);
    CellHeader(REC_RK, 10, column, xf);
    // An RK value holds the integer above two flag bits, of which 2 means integer: 100 becomes
    // 402.
    PutDword(DWORD(int(value) * 4 + 2));
}

// ---- formulas

void CBiff5Writer::BeginFormula(int column, const BIFF5_CELL_FORMAT* format, double result)
{
    const int xf = FindFormat(format);
    CellHeader(REC_FORMULA, 22, column, xf);
    PutDouble(result);
    PutWord(2);
    PutDword(0);
    // Position of the token length word; a nonzero value also marks a formula as open.
    m_formulaLength = m_stream.size();
    PutWord(0);
}

void CBiff5Writer::EndFormula()
{
    if (!m_formulaLength)
        return;
    const size_t p = m_formulaLength;
    const size_t q = m_stream.size();
    // The record's length word lies 22 bytes before the token length: 2 for itself and 20 of the
    // body. A single cell reference has 4 token bytes, so q - p is 6, the record length 26 and the
    // token length 4.
    PatchWord(p - 22, WORD(q - p + 20));
    PatchWord(p, WORD(q - p - 2));
    m_formulaLength = 0;
}

void CBiff5Writer::WriteOperandFormula(int column, const BIFF5_CELL_REF& ref, const BIFF5_CELL_FORMAT* format,
                                       double result)
{
    BeginFormula(column, format, result);
    PushOperand(ref);
    EndFormula();
}

void CBiff5Writer::WriteCellRefFormula(int column, int sheet, const BIFF5_CELL_REF& ref,
                                       const BIFF5_CELL_FORMAT* format, double result)
{
    // The sheet must have been begun with sheetNames, which the reference is resolved through.
    BeginFormula(column, format, result);
    PushCellRef(sheet, ref);
    EndFormula();
}

void CBiff5Writer::WriteBinaryFormula(int column, const BIFF5_CELL_REF& a, const BIFF5_CELL_REF& b, BYTE op,
                                      const BIFF5_CELL_FORMAT* format, double result)
{
    BeginFormula(column, format, result);
    // Tokens are in postfix order, operands first: for a subtraction this gives a - b, so swapping
    // the two lines would change the result.
    PushOperand(a);
    PushOperand(b);
    PushOperator(op);
    EndFormula();
}

void CBiff5Writer::WriteOperandNumberFormula(int column, const BIFF5_CELL_REF& ref, double value, BYTE op,
                                             const BIFF5_CELL_FORMAT* format, double result)
{
    BeginFormula(column, format, result);
    PushOperand(ref);
    PushNumber(value);
    PushOperator(op);
    EndFormula();
}

void CBiff5Writer::WriteRangeFormula(int column, const BIFF5_CELL_REF& first, const BIFF5_CELL_REF& last,
                                     const BIFF5_CELL_FORMAT* format, double result)
{
    BeginFormula(column, format, result);
    PushArea(first, last);
    // A sum over one range is an attribute token behind the area and needs no function token: 7 +
    // 4 = 11 token bytes.
    PushAttr(ATTR_SUM, 0);
    EndFormula();
}
