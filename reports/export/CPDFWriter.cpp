/*
 * Builds a PDF file object by object. Drawing calls append operators to m_content while a page is
 * open; PageBreak writes them out as that page's stream, and Finish adds the fonts, page tree,
 * outline, catalog and cross-reference table. Call BeginDocument first, then BeginLabeledPage and
 * PageBreak for each page, then Finish. Fonts wait until the end because DrawText collects the
 * characters that each one must contain. Many references are worked out before their object is
 * written, so the order and number of BeginObject calls must stay in step with that arithmetic.
 */
#include "reports/export/CPDFWriter.h"

#include "platform/base/Encoding.h"
#include "platform/gdi/CFontFace.h"
#include "platform/gdi/FontSubset.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Half of pi in radians, the longest arc that DrawPie draws with a single curve.
constexpr double QuarterTurn = 1.570796326795;

bool IsBold(const LOGFONT& f) { return f.lfWeight >= 600; }

// Height and escapement are left out on purpose: the size goes with the Tf operator and the
// rotation with the text matrix, so one font object serves them all.
bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// A blank would end a PDF name, so "Courier New" has to become "CourierNew".
std::string WithoutBlanks(const char* text)
{
    std::string s;
    for (; *text; text++)
        if (*text != ' ')
            s += *text;
    return s;
}

// The standard font of a face's kind with its style suffix: Courier, Times or Helvetica.
std::string StandardFontName(const LOGFONT& f)
{
    const std::string face = f.lfFaceName;
    const bool bold = IsBold(f), italic = f.lfItalic != 0;
    if (face.find("Courier") != std::string::npos)
        return std::string("Courier") + (bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "");
    // "Roman" counts only after the first character, so a face whose name starts with it falls
    // through to Helvetica.
    const size_t roman = face.find("Roman");
    if (face.find("Times") != std::string::npos || (roman != std::string::npos && roman > 0))
        return std::string("Times") + (bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "-Roman");
    return std::string("Helvetica") + (bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "");
}

// The six capitals that mark an embedded subset, different for each font of the file.
std::string SubsetTag(int number, const std::bitset<256>& used)
{
    unsigned hash = 2166136261u ^ unsigned(number);
    for (int c = 0; c < 256; c++)
        if (used[size_t(c)])
            hash = (hash ^ unsigned(c)) * 16777619u;
    std::string tag;
    // Takes base 26 digits, lowest first: a hash of 27 gives "BBAAAA".
    for (int i = 0; i < 6; i++) {
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+";
}

// PDF font measures are in thousandths of the em: 1024 units of 2048 become 500. Without a usable
// em the value stays as it is.
int ScaleToThousand(int units, int unitsPerEm)
{
    return unitsPerEm > 0 ? int(std::lround(double(units) * 1000.0 / unitsPerEm)) : units;
}

} // namespace

CPDFWriter::CPDFWriter() = default;
CPDFWriter::~CPDFWriter() = default;

std::string CPDFWriter::FormatReal(double value)
{
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string s = buffer;
    // Trailing zeros only cost space: 12.5000 becomes "12.5" and 3.0000 becomes "3". The blank
    // added at the end separates the number from the next token.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s + " ";
}

// ---- output: the page content while a page is drawn, the file otherwise

void CPDFWriter::WriteRaw(const char* text)
{
    if (!text)
        return;
    // Page content is held back because the stream's Length stands before its data and is known
    // only when the page ends.
    if (m_buffering)
        m_content += text;
    else
        CDocWriter::WriteRaw(text);
}

// Follows the same route as WriteRaw but can also carry a NUL, at which WriteRaw would stop.
void CPDFWriter::WriteByte(BYTE c)
{
    if (m_buffering)
        m_content += char(c);
    else
        CDocWriter::WriteByte(c);
}

void CPDFWriter::PutChar(BYTE c)
{
    // Parentheses and backslashes delimit or escape inside a PDF string, so "a(b" goes out as
    // "a\(b". A raw line end could be read back as a different one, hence the letter escapes.
    switch (c) {
    case 8:
        WriteRaw("\\b");
        break;
    case 9:
        WriteRaw("\\t");
        break;
    case 10:
        WriteRaw("\\n");
        break;
    case 13:
        WriteRaw("\\r");
        break;
    case '(':
    case ')':
    case '\\':
        WriteByte('\\');
        WriteByte(c);
        break;
    default:
        WriteByte(c);
    }
}

void CPDFWriter::Name(const char* name)
{
    // The name is not escaped, so callers must pass one without blanks or delimiters.
    WriteByte('/');
    WriteRaw(name);
    WriteByte(' ');
}

void CPDFWriter::Number(int value)
{
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%d ", value);
    WriteRaw(buffer);
}

void CPDFWriter::Real(double value) { WriteRaw(FormatReal(value).c_str()); }

void CPDFWriter::Reference(int object)
{
    // Generation numbers are 0 throughout, so object 12 is referred to as "12 0 R".
    Number(object);
    WriteRaw("0 R ");
}

void CPDFWriter::String(const char* bytes, int length)
{
    WriteByte('(');
    for (int i = 0; i < length; i++)
        PutChar(BYTE(bytes[i]));
    WriteRaw(") ");
}

void CPDFWriter::Line(const char* text)
{
    WriteRaw(text);
    WriteRaw("\r\n");
}

void CPDFWriter::Key(const char* name, const char* value)
{
    Name(name);
    Name(value);
    WriteRaw("\r\n");
}

void CPDFWriter::KeyNumber(const char* name, int value)
{
    Name(name);
    Number(value);
    WriteRaw("\r\n");
}

void CPDFWriter::KeyReference(const char* name, int object)
{
    Name(name);
    Reference(object);
    WriteRaw("\r\n");
}

void CPDFWriter::BeginObject()
{
    m_objectCount++;
    char line[32];
    // The position must be taken before the header is written, since the table points at the
    // object number. Readers rely on each entry being exactly 20 bytes: ten digits, a blank, five
    // digits, a blank, the letter and the two line end bytes.
    snprintf(line, sizeof line, "%.10u 00000 n\r\n", unsigned(GetPosition()));
    m_xref += line;
    char header[32];
    snprintf(header, sizeof header, "%d 0 obj\r\n", m_objectCount);
    WriteRaw(header);
    m_objectOpen = true;
}

void CPDFWriter::EndObject()
{
    WriteRaw("\r\nendobj\r\n");
    m_objectOpen = false;
}

// Writes a whole object around bytes, with extra adding entries to its dictionary. It must not run
// while a page is buffered: the header would land in m_content but the bytes in the file.
void CPDFWriter::StreamObject(const std::string& bytes, const std::string& extra)
{
    BeginObject();
    WriteRaw("<< ");
    WriteRaw(extra.c_str());
    Name("Length");
    Number(int(bytes.size()));
    WriteRaw(">> \r\nstream\r\n");
    // Binary data goes out byte by byte, NULs included.
    for (char ch : bytes)
        CDocWriter::WriteByte(BYTE(ch));
    WriteRaw("\r\nendstream");
    EndObject();
}

// ---- the document

void CPDFWriter::BeginDocument()
{
    // Numbering starts again at 1 for each document, so everything that holds object numbers or
    // font numbers is reset with it. The outline is emptied in WriteOutline instead.
    m_objectCount = 0;
    m_pageCount = 0;
    m_catalog = m_pages = m_info = m_firstFont = m_firstContent = m_outlines = 0;
    m_fonts.clear();
    m_pageLabels.clear();
    m_selectedFont = 1;
    m_selectedSize = 10;
    // Entry 0 is the head of the free list that the format demands; BeginObject appends the real
    // objects after it in number order.
    m_xref = "0000000000 65535 f\r\n";
    WriteRaw("%PDF-1.3\r\n");
    BeginObject();
    m_info = m_objectCount;
    Line("<< ");
    Name("Title");
    String(m_strTitle, m_strTitle.GetLength());
    WriteRaw("\r\n");
    if (!m_author.IsEmpty()) {
        Name("Author");
        String(m_author, m_author.GetLength());
        WriteRaw("\r\n");
    }
    if (!m_subject.IsEmpty()) {
        Name("Subject");
        String(m_subject, m_subject.GetLength());
        WriteRaw("\r\n");
    }
    Name("Creator");
    String(m_strGenerator, m_strGenerator.GetLength());
    WriteRaw("\r\n");
    const CString kind = "Tavi" + m_strDocKind;
    Name("DocType");
    String(kind, kind.GetLength());
    WriteRaw("\r\n");
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char date[64];
    strftime(date, sizeof date, "D:%Y%m%d%H%M%S", &local);
    // The zone as the difference to UTC: "+" east of it, "Z" on it, "-" west of it.
    const long bias = -local.tm_gmtoff / 60;
    char zone[16];
    snprintf(zone, sizeof zone, "%c%.2ld'%.2ld'", bias < 0 ? '+' : bias == 0 ? 'Z' : '-', std::labs(bias) / 60,
             std::labs(bias) % 60);
    const std::string stamp = std::string(date) + zone;
    for (const char* key : {"CreationDate", "ModDate"}) {
        Name(key);
        String(stamp.c_str(), int(stamp.size()));
        WriteRaw("\r\n");
    }
    WriteRaw(">> ");
    EndObject();
}

void CPDFWriter::BeginLabeledPage(const char* label)
{
    // The object header has to reach the file before buffering starts. Finish finds the contents
    // of page i at m_firstContent + i, so no other object may begin between one page and the next.
    BeginObject();
    if (m_pageCount == 0)
        m_firstContent = m_objectCount;
    m_buffering = true;
    m_pageOpen = true;
    m_content.clear();
    // These match the state in which PDF starts a page: line width 1 and black for both colours.
    // If they differed, the setters would leave out an operator that the page needs.
    m_lineWidth = 1.0;
    m_strokeColor = m_fillColor = 0;
    m_pointX = m_pointY = -1;
    m_pathOpen = false;
    m_inText = false;
    m_currentY = m_pageHeight;
    if (label && *label) {
        // The key is the page index from 0. An entry with /P and no numbering style makes the
        // label just this text, for example "0 << /P (iv) >>".
        char head[32];
        snprintf(head, sizeof head, "%d << /P ", m_pageCount);
        m_pageLabels += head;
        // The label is escaped as every string is: through PutChar, into the label text.
        const bool buffering = m_buffering;
        std::string content;
        content.swap(m_content);
        String(label, int(strlen(label)));
        m_pageLabels += m_content;
        m_content.swap(content);
        m_buffering = buffering;
        m_pageLabels += ">> ";
        if (m_pageCount % 16 == 0)
            m_pageLabels += "\r\n";
    }
}

void CPDFWriter::PageBreak()
{
    // Lets Finish follow an explicit PageBreak without writing a page twice.
    if (!m_pageOpen)
        return;
    // The text object, any open path and the held lines must all be finished while buffering is
    // still on, or their operators would miss the page's stream.
    EndText();
    if (m_pathOpen)
        Stroke();
    FlushPendingLines();
    m_buffering = false;
    WriteRaw("<< ");
    Name("Length");
    // The two extra bytes are the line end written before endstream.
    Number(int(m_content.size()) + 2);
    WriteRaw(">> \r\nstream\r\n");
    for (char ch : m_content)
        CDocWriter::WriteByte(BYTE(ch));
    WriteRaw("\r\nendstream");
    m_content.clear();
    EndObject();
    // Raised only now, so outline entries added while the page was open carry its index, counted
    // from 0.
    m_pageCount++;
    m_pageOpen = false;
}

// ---- graphics state and paths

void CPDFWriter::SetLineWidth(double width)
{
    // The cached value stands for what the page's content has set so far; an operator is written
    // only when it changes.
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    Real(width);
    Line("w");
}

void CPDFWriter::SetColor(COLORREF color, COLORREF& current, const char* grey, const char* rgb)
{
    // Only the three colour bytes count, with red lowest. 0x0000FF as a stroke gives "1 0 0 RG",
    // and 0x808080 takes the shorter grey form "0.502 G".
    color &= 0xFFFFFF;
    if (color == current)
        return;
    current = color;
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    if (r == g && g == b) {
        Real(r / 255.0);
        Line(grey);
    } else {
        Real(r / 255.0);
        Real(g / 255.0);
        Real(b / 255.0);
        Line(rgb);
    }
}

void CPDFWriter::SetStrokeColor(COLORREF color) { SetColor(color, m_strokeColor, "G", "RG"); }
void CPDFWriter::SetFillColor(COLORREF color) { SetColor(color, m_fillColor, "g", "rg"); }

void CPDFWriter::EndText()
{
    if (!m_inText)
        return;
    Line("ET");
    m_inText = false;
}

void CPDFWriter::MoveTo(double x, double y)
{
    // Continues an open path from its current point. After a stroke the path is gone, so the same
    // point has to be set again.
    if (m_pathOpen && x == m_pointX && y == m_pointY)
        return;
    // Path operators are not allowed inside a text object.
    EndText();
    WriteRaw("\r\n");
    Real(x);
    Real(y);
    WriteRaw("m ");
    m_pointX = x;
    m_pointY = y;
    m_pathOpen = true;
}

void CPDFWriter::LineTo(double x, double y)
{
    // Skipping a line of no length also lets Arc call this without thought: a curve that starts
    // where the last one ended adds nothing.
    if (x == m_pointX && y == m_pointY)
        return;
    EndText();
    Real(x);
    Real(y);
    WriteRaw("l ");
    m_pointX = x;
    m_pointY = y;
}

void CPDFWriter::Stroke()
{
    WriteRaw("\r\nS\r\n");
    m_pathOpen = false;
}

void CPDFWriter::FlushPendingLines()
{
    CLineSegment s;
    // Each segment is stroked alone, with the width and colour in force at this moment.
    while (m_pendingLines.RemoveHead(s)) {
        MoveTo(s.x1, s.y1);
        LineTo(s.x2, s.y2);
        Stroke();
    }
}

void CPDFWriter::DrawLine(double x1, double y1, double x2, double y2, double width, COLORREF color)
{
    // The held lines belong to the old width and colour, so they go out before either one changes.
    if (width != m_lineWidth || (color & 0xFFFFFF) != m_strokeColor) {
        FlushPendingLines();
        SetLineWidth(width);
        SetStrokeColor(color);
    }
    // Only exactly horizontal or vertical lines are held back in m_pendingLines; slanted ones are
    // drawn at once.
    if (m_mergeLines && (x1 == x2 || y1 == y2)) {
        m_pendingLines.Add(CLineSegment(x1, y1, x2, y2));
        return;
    }
    MoveTo(x1, y1);
    LineTo(x2, y2);
    Stroke();
}

void CPDFWriter::DrawRectangle(double x, double y, double width, double height, COLORREF fill, COLORREF stroke,
                               double lineWidth)
{
    if (width == 0 || height == 0)
        return;
    // Colours and width come before the path, because PDF allows no state operators between
    // building a path and painting it.
    SetFillColor(fill);
    SetStrokeColor(stroke);
    SetLineWidth(lineWidth);
    Box(x, y, width, height, "B");
}

// x and y are the lower left corner. The "re" operator makes a complete path by itself, so no
// MoveTo is needed, and paint ("B" fills and strokes, "f" only fills) ends it.
void CPDFWriter::Box(double x, double y, double width, double height, const char* paint)
{
    EndText();
    Real(x);
    Real(y);
    Real(width);
    Real(height);
    Line("re");
    Line(paint);
    m_pointX = x;
    m_pointY = y;
    m_pathOpen = false;
}

void CPDFWriter::FillRectangle(double x, double y, double width, double height, COLORREF fill)
{
    if (width == 0 || height == 0)
        return;
    SetFillColor(fill);
    Box(x, y, width, height, "f");
}

void CPDFWriter::DrawEllipse(double left, double top, double right, double bottom, COLORREF fill, COLORREF stroke,
                             double lineWidth)
{
    SetFillColor(fill);
    SetStrokeColor(stroke);
    SetLineWidth(lineWidth);
    // Expects top above bottom in PDF coordinates, so that both half axes come out positive.
    const double a = (right - left) / 2, b = (top - bottom) / 2;
    const double cx = left + a, cy = bottom + b;
    // A Bezier curve comes close to a quarter circle when its handles are 0.5523 of the radius
    // long: 55.23 for a radius of 100.
    const double ka = 0.5523 * a, kb = 0.5523 * b;
    MoveTo(cx, top);
    auto curve = [this](double x1, double y1, double x2, double y2, double x3, double y3) {
        for (double v : {x1, y1, x2, y2, x3, y3})
            Real(v);
        Line("c");
        // The curves bypass LineTo, so the current point must be recorded here.
        m_pointX = x3;
        m_pointY = y3;
    };
    // Four quarters run clockwise from the top through right, bottom and left, each starting where
    // the one before ended.
    curve(cx + ka, top, right, cy + kb, right, cy);
    curve(right, cy - kb, cx + ka, bottom, cx, bottom);
    curve(cx - ka, bottom, left, cy - kb, left, cy);
    curve(left, cy + kb, cx - ka, top, cx, top);
    Line("B");
    m_pathOpen = false;
}

void CPDFWriter::Arc(double cx, double cy, double r, double start, double sweep)
{
    // Angles run clockwise from the upward vertical.
    const double x0 = cx + r * sin(start), y0 = cy + r * cos(start);
    const double end = start + sweep;
    const double x3 = cx + r * sin(end), y3 = cy + r * cos(end);
    // For the first arc of a pie this draws the edge from the centre; for later arcs the point is
    // already current and nothing is written.
    LineTo(x0, y0);
    // The handle length for any sweep up to a quarter turn. For a full quarter the factor is 4/3 *
    // tan(22.5 degrees) = 0.5523, the same as in DrawEllipse.
    const double u = 4.0 / 3.0 * r * tan(sweep / 4);
    // The tangent of the clockwise direction at angle t is (cos t, -sin t).
    const double x1 = x0 + u * cos(start), y1 = y0 - u * sin(start);
    const double x2 = x3 - u * cos(end), y2 = y3 + u * sin(end);
    for (double v : {x1, y1, x2, y2, x3, y3})
        Real(v);
    Line("c");
    m_pointX = x3;
    m_pointY = y3;
}

void CPDFWriter::DrawPie(double x, double y, double radius, double start, double sweep, COLORREF fill,
                         COLORREF stroke, double lineWidth)
{
    SetFillColor(fill);
    SetStrokeColor(stroke);
    SetLineWidth(lineWidth);
    MoveTo(x, y);
    // One curve fits a long arc badly, so it is cut up: a sweep of 4.0 gives two quarters and a
    // rest of 0.8584. A sweep of zero or less draws no arc.
    while (sweep > QuarterTurn) {
        Arc(x, y, radius, start, QuarterTurn);
        start += QuarterTurn;
        sweep -= QuarterTurn;
    }
    if (sweep > 0)
        Arc(x, y, radius, start, sweep);
    // The small "b" also closes the path, which draws the second edge back to the centre.
    Line("b");
    m_pathOpen = false;
}

// ---- text

void CPDFWriter::SelectFont(const LOGFONT& font, int size)
{
    // Numbers count from 1, matching the names F1, F2 and so on, which leaves 0 to mean not found.
    int number = 0;
    for (size_t i = 0; i < m_fonts.size() && !number; i++)
        if (SameFont(m_fonts[i].font, font))
            number = int(i) + 1;
    if (!number) {
        if (int(m_fonts.size()) < MaxFonts) {
            m_fonts.push_back({font, {}});
            number = int(m_fonts.size());
        } else {
            // With the table full, further faces are shown in the first font.
            number = 1;
        }
    }
    // Nothing is written yet; DrawText puts out the Tf operator when it next has text.
    m_selectedFont = number;
    m_selectedSize = size;
}

void CPDFWriter::DrawText(double x, double y, const char* bytes, int length, COLORREF color, double angle)
{
    if (length < 0)
        length = int(strlen(bytes));
    if (m_fonts.empty()) {
        // Text before any font: the default face, so that every font named exists.
        LOGFONT font;
        font.SetFaceName("Courier New");
        SelectFont(font, m_selectedSize);
    }
    // Records the byte values drawn, from which WriteEmbeddedFont later chooses the glyphs to
    // embed.
    for (int i = 0; i < length; i++)
        m_fonts[size_t(m_selectedFont - 1)].used.set(BYTE(bytes[i]));
    if (!m_inText) {
        Line("BT");
        m_inText = true;
        // BT puts the text position back at the page's origin, so the remembered position restarts
        // at 0 too. Font 0 does not exist, which forces a Tf operator.
        m_textFont = m_textSize = 0;
        m_lastX = m_lastY = 0;
        m_lastStep = 0;
    }
    SetFillColor(color);
    if (m_selectedFont != m_textFont || m_selectedSize != m_textSize) {
        // The line step was tied to the old size, so the short form may not be used until a new
        // step is set.
        if (m_selectedSize != m_textSize)
            m_lastStep = 0;
        char tf[32];
        snprintf(tf, sizeof tf, "/F%d %d Tf", m_selectedFont, m_selectedSize);
        Line(tf);
        m_textFont = m_selectedFont;
        m_textSize = m_selectedSize;
    }
    if (angle == 0) {
        // Td moves relative to the start of the previous text, not to the page.
        const double dx = x - m_lastX, dy = y - m_lastY;
        if (dy != m_lastStep || dx != 0 || m_lastStep == 0) {
            Real(dx);
            Real(dy);
            // TD moves and also stores the step as leading, which the ' operator then repeats.
            // With size 12 and lines at 700, 688 and 676, the second writes "0 -12 TD" and the
            // third needs only its string and '.
            if (dy < 0 && dy == -m_textSize) {
                WriteRaw("TD ");
                m_lastStep = dy;
            } else {
                WriteRaw("Td ");
            }
            String(bytes, length);
            Line("Tj");
        } else {
            String(bytes, length);
            Line("'");
        }
    } else {
        const double a = angle * 0.01745329;
        // Tm sets an absolute matrix, here a turn counterclockwise by angle degrees about the
        // point x, y.
        for (double v : {cos(a), sin(a), -sin(a), cos(a), x, y})
            Real(v);
        WriteRaw("Tm ");
        String(bytes, length);
        Line("Tj");
        // Restores an upright matrix at the same point; otherwise the next relative move would run
        // along the turned axes.
        for (double v : {1.0, 0.0, -0.0, 1.0, x, y})
            Real(v);
        WriteRaw("Tm ");
        m_lastStep = 0;
    }
    m_lastX = x;
    m_lastY = y;
    // Kept for AddOutlineEntry, which uses it when no position is given.
    m_currentY = y;
}

// ---- outline

void CPDFWriter::AddOutlineEntry(const char* title, int level, double y)
{
    if (m_outlinesOff || !title)
        return;
    auto entry = std::make_unique<PDF_OUTLINE_ENTRY>();
    entry->title = title;
    entry->level = level;
    entry->sequence = int(m_outline.size());
    entry->page = m_pageCount;
    // A y of -1 stands for the latest text position. Other values are inches from the top: 2 on a
    // page 792 points high gives 648.
    entry->y = y != -1 ? m_pageHeight - y * 72 : m_currentY;
    m_outline.push_back(std::move(entry));
}

int CPDFWriter::WriteOutline(int pagesObject)
{
    // Levels are shifted to start at 0, so 2, 3, 3 become 0, 1, 1.
    int least = INT_MAX;
    for (const auto& e : m_outline)
        least = std::min(least, e->level);
    for (auto& e : m_outline)
        e->level -= least;
    // Each entry's parent is the latest entry seen at the nearest level above it.
    std::vector<PDF_OUTLINE_ENTRY*> latest;
    PDF_OUTLINE_ENTRY root;
    int top = 0, nearTop = 0;
    for (auto& e : m_outline) {
        const int level = e->level;
        PDF_OUTLINE_ENTRY* parent = &root;
        // Levels may be skipped. When 0 is followed by 2, latest[1] is null and the second entry
        // hangs under the first.
        for (int l = std::min(level, int(latest.size())) - 1; l >= 0; l--)
            if (latest[size_t(l)]) {
                parent = latest[size_t(l)];
                break;
            }
        e->parent = parent;
        if (int(latest.size()) <= level)
            latest.resize(size_t(level) + 1, nullptr);
        latest[size_t(level)] = e.get();
        top += level == 0;
        nearTop += level <= 1;
    }
    // The top level starts expanded if it has a single entry or if fewer than twelve entries lie
    // on the first two levels.
    const bool open = top == 1 || nearTop < 12;
    for (auto& e : m_outline) {
        PDF_OUTLINE_ENTRY* parent = e->parent;
        // Going through the entries in order, each one is appended to its parent's list of
        // children.
        e->previous = parent->lastChild;
        if (parent->lastChild)
            parent->lastChild->next = e.get();
        else
            parent->firstChild = e.get();
        parent->lastChild = e.get();
    }
    // Descendant counts, deepest entries first (children always follow their parents).
    for (auto it = m_outline.rbegin(); it != m_outline.rend(); ++it)
        if ((*it)->parent != &root)
            (*it)->parent->count += (*it)->count + 1;
    BeginObject();
    const int rootObject = m_objectCount;
    // Relies on the entries being written directly after the root in sequence order, with no other
    // object in between.
    auto number = [rootObject](const PDF_OUTLINE_ENTRY* e) { return rootObject + 1 + e->sequence; };
    WriteRaw("<< ");
    Key("Type", "Outlines");
    KeyReference("First", number(root.firstChild));
    KeyReference("Last", number(root.lastChild));
    KeyNumber("Count", int(m_outline.size()));
    WriteRaw(">> ");
    EndObject();
    for (const auto& e : m_outline) {
        BeginObject();
        WriteRaw("<< ");
        Name("Title");
        String(e->title, e->title.GetLength());
        WriteRaw("\r\n");
        KeyReference("Parent", e->parent == &root ? rootObject : number(e->parent));
        if (e->previous)
            KeyReference("Prev", number(e->previous));
        if (e->next)
            KeyReference("Next", number(e->next));
        if (e->firstChild) {
            KeyReference("First", number(e->firstChild));
            KeyReference("Last", number(e->lastChild));
        }
        // A negative count tells the reader to show the entry collapsed. That holds for every
        // entry below the top level, and for the top level too when open is false.
        KeyNumber("Count", e->level > 0 || !open ? -e->count : e->count);
        Name("Dest");
        WriteByte('[');
        // Finish writes the page objects straight after the Pages object, so page 0 is the next
        // number. The nulls around y leave the horizontal position and zoom unchanged.
        Reference(pagesObject + e->page + 1);
        Name("XYZ");
        WriteRaw("null ");
        Real(e->y);
        WriteRaw("null] \r\n");
        WriteRaw(">> ");
        EndObject();
    }
    // The top entries point to the local root, so none of them may outlive this call.
    m_outline.clear();
    return rootObject;
}

// ---- fonts

void CPDFWriter::WriteStandardFont(int number, const LOGFONT& font)
{
    // Readers supply the standard fonts themselves, so neither widths nor a font program are
    // written.
    BeginObject();
    Line("<< ");
    Key("Type", "Font");
    Key("Subtype", "Type1");
    char name[8];
    snprintf(name, sizeof name, "F%d", number);
    Key("Name", name);
    Key("BaseFont", StandardFontName(font).c_str());
    Key("Encoding", "WinAnsiEncoding");
    WriteRaw(">> ");
    EndObject();
}

// Writes four objects in a fixed order: font, widths, descriptor and font program. Every false
// return comes before the first BeginObject, so WriteFonts can fall back to a standard font
// without a gap in the numbering.
bool CPDFWriter::WriteEmbeddedFont(int number, FONT_ENTRY& entry, int& objectOut)
{
    CString error;
    const std::shared_ptr<const CFontFace> face = CFontFace::Find(entry.font, &error);
    if (!face || face->IsSymbolEncoded())
        return false;
    // Starts crossed over so that the first used code sets both ends. Codes below 32 are left out.
    int first = 255, last = 0;
    std::vector<char32_t> codePoints;
    for (int c = 32; c < 256; c++)
        if (entry.used[size_t(c)]) {
            first = std::min(first, c);
            last = std::max(last, c);
            codePoints.push_back(Cp1252ToCodePoint(BYTE(c)));
        }
    // A font with no printable character used still needs a valid range, so it gets just the
    // blank.
    if (codePoints.empty()) {
        first = last = 32;
        codePoints.push_back(U' ');
    }
    bool cff = false;
    const std::string subset = SubsetFontFile(*face, codePoints, &cff);
    if (subset.empty())
        return false;
    const FONT_FACE_METRICS& m = face->GetMetrics();
    const int em = m.unitsPerEm;
    std::string base = WithoutBlanks(face->GetFamilyName());
    const bool bold = m.weightClass >= 600, italic = m.italic;
    if (bold || italic)
        base += bold && italic ? ",BoldItalic" : bold ? ",Bold" : ",Italic";
    // The tagged name must be the same in BaseFont and in the descriptor's FontName.
    base = SubsetTag(number, entry.used) + base;

    const int fontObject = m_objectCount + 1;
    objectOut = fontObject;
    BeginObject();
    Line("<< ");
    Key("Type", "Font");
    // A face of PostScript outlines is a Type 1 font with its CFF program.
    Key("Subtype", cff ? "Type1" : "TrueType");
    char name[8];
    snprintf(name, sizeof name, "F%d", number);
    Key("Name", name);
    Key("BaseFont", base.c_str());
    KeyNumber("FirstChar", first);
    KeyNumber("LastChar", last);
    KeyReference("Widths", fontObject + 1);
    KeyReference("FontDescriptor", fontObject + 2);
    Key("Encoding", "WinAnsiEncoding");
    WriteRaw(">> ");
    EndObject();

    BeginObject();
    WriteByte('[');
    const std::array<int, 256>& advances = face->GetAdvances();
    // Widths needs an entry for each code from first to last, used or not. An advance of 1229
    // units with an em of 2048 gives 600.
    for (int c = first, n = 1; c <= last; c++, n++) {
        Number(ScaleToThousand(advances[size_t(c)], em));
        if (n % 31 == 0)
            WriteRaw("\r\n");
    }
    Line("] ");
    EndObject();

    BeginObject();
    Line("<< ");
    Key("Type", "FontDescriptor");
    Key("FontName", base.c_str());
    const std::string family = WithoutBlanks(face->GetFamilyName());
    if (!family.empty()) {
        Name("FontFamily");
        String(family.c_str(), int(family.size()));
        WriteRaw("\r\n");
    }
    static const char* const stretches[] = {"Normal", "Expanded", "Condensed", "UltraExpanded", "UltraCondensed"};
    // Values 4 to 8 pick from the table above, so 6 gives "Condensed"; outside that range the key
    // is left out.
    const int proportion = m.panose[3];
    if (proportion >= 4 && proportion <= 8)
        Key("FontStretch", stretches[proportion - 4]);
    KeyNumber("FontWeight", m.weightClass);
    const int serif = m.panose[1];
    // PDF flag bits: 1 fixed pitch, 2 serif, 8 script, 32 nonsymbolic, 64 italic. An upright
    // proportional serif face gets 34, an italic sans serif one 96.
    const int flags = (proportion == 9 || m.fixedPitch ? 1 : 0) | (serif == 11 || serif == 12 || serif == 13 ? 0 : 2) |
                      32 | (m.panose[0] == 3 ? 8 : 0) | (italic ? 64 : 0);
    KeyNumber("Flags", flags);
    char box[96];
    snprintf(box, sizeof box, "[%d %d %d %d]", ScaleToThousand(m.bbox.left, em), ScaleToThousand(m.bbox.bottom, em),
             ScaleToThousand(m.bbox.right, em), ScaleToThousand(m.bbox.top, em));
    Name("FontBBox");
    Line(box);
    KeyNumber("ItalicAngle", m.italicAngleTenths / 10);
    KeyNumber("Ascent", ScaleToThousand(m.hheaAscender, em));
    KeyNumber("Descent", ScaleToThousand(m.hheaDescender, em));
    // A face that gives no capital height uses its ascender instead.
    KeyNumber("CapHeight", ScaleToThousand(m.capHeight ? m.capHeight : m.hheaAscender, em));
    // An estimate from the weight: 400 gives 80 and 700 gives 140.
    KeyNumber("StemV", m.weightClass / 5);
    KeyNumber("AvgWidth", ScaleToThousand(m.xAvgCharWidth, em));
    KeyNumber("MaxWidth", ScaleToThousand(m.advanceWidthMax, em));
    KeyReference(cff ? "FontFile3" : "FontFile2", fontObject + 3);
    WriteRaw(">> ");
    EndObject();

    char length1[32];
    // TrueType data needs its uncompressed length as well, which equals Length because the bytes
    // are stored as they are.
    snprintf(length1, sizeof length1, "/Length1 %zu ", subset.size());
    StreamObject(subset, cff ? std::string("/Subtype /Type1C ") : std::string(length1));
    return true;
}

void CPDFWriter::WriteFonts(std::vector<int>& fontObjects)
{
    for (size_t i = 0; i < m_fonts.size(); i++) {
        const int number = int(i) + 1;
        int object = 0;
        if (!WriteEmbeddedFont(number, m_fonts[i], object)) {
            // Read before the font is written, because BeginObject will take the next number.
            object = m_objectCount + 1;
            WriteStandardFont(number, m_fonts[i].font);
        }
        // Kept in the order of m_fonts, since Finish names element f as F(f + 1) in the page
        // resources.
        fontObjects.push_back(object);
        if (i == 0)
            m_firstFont = object;
    }
}

void CPDFWriter::Finish()
{
    if (m_pageOpen)
        PageBreak();
    std::vector<int> fontObjects;
    // Fonts come before the pages so that their object numbers are known when the resources are
    // written.
    WriteFonts(fontObjects);

    BeginObject();
    m_pages = m_objectCount;
    Line("<< ");
    Key("Type", "Pages");
    Name("Kids");
    WriteByte('[');
    // The pages are numbered ahead: with m_pages at 9, three pages are 10, 11 and 12. The loop
    // below must therefore follow at once.
    for (int i = 0; i < m_pageCount; i++)
        Reference(m_pages + 1 + i);
    Line("] ");
    KeyNumber("Count", m_pageCount);
    WriteRaw(">> ");
    EndObject();
    for (int i = 0; i < m_pageCount; i++) {
        BeginObject();
        Line("<< ");
        Key("Type", "Page");
        KeyReference("Parent", m_pages);
        char box[64];
        snprintf(box, sizeof box, "[0 0 %d %d]", m_pageWidth, m_pageHeight);
        Name("MediaBox");
        Line(box);
        Name("Resources");
        WriteRaw("<< ");
        if (!fontObjects.empty()) {
            Name("Font");
            WriteRaw("<< ");
            for (size_t f = 0; f < fontObjects.size(); f++) {
                char name[8];
                snprintf(name, sizeof name, "F%d", int(f) + 1);
                Name(name);
                Reference(fontObjects[f]);
            }
            WriteRaw(">> ");
        }
        Line("/ProcSet [/PDF /Text]");
        Line(">> ");
        KeyReference("Contents", m_firstContent + i);
        WriteRaw(">> ");
        EndObject();
    }
    // Counted beforehand because WriteOutline empties the list.
    const int entries = int(m_outline.size());
    if (entries > 0)
        m_outlines = WriteOutline(m_pages);

    BeginObject();
    m_catalog = m_objectCount;
    Line("<< ");
    Key("Type", "Catalog");
    KeyReference("Pages", m_pages);
    Key("PageLayout", "OneColumn");
    if (!m_pageLabels.empty()) {
        Name("PageLabels");
        WriteRaw("<< ");
        Name("Nums");
        WriteByte('[');
        WriteRaw(m_pageLabels.c_str());
        WriteRaw("] >> \r\n");
    }
    if (m_outlines) {
        // The outline panel opens by itself only when there is more than one entry to choose from.
        if (entries > 1)
            Key("PageMode", "UseOutlines");
        KeyReference("Outlines", m_outlines);
    }
    WriteRaw(">> ");
    EndObject();

    // Taken before the word xref is written, as startxref must give the byte where the table
    // begins.
    const DWORD xrefPosition = GetPosition();
    char head[32];
    // The count takes in entry 0, so it is one more than the number of objects; Size in the
    // trailer follows the same rule.
    snprintf(head, sizeof head, "xref\r\n0 %d\r\n", m_objectCount + 1);
    WriteRaw(head);
    WriteRaw(m_xref.c_str());
    Line("trailer");
    Line("<< ");
    KeyNumber("Size", m_objectCount + 1);
    KeyReference("Root", m_catalog);
    if (m_info)
        KeyReference("Info", m_info);
    Line(">> ");
    Line("startxref");
    char position[16];
    snprintf(position, sizeof position, "%u", unsigned(xrefPosition));
    Line(position);
    Line("%%EOF");
}
