// EmfFile: an Enhanced Metafile being written, through Debian's libEMF. The calls take
// plain numbers in the metafile's own units (the device units of the device it records
// for) and colours as 0x00BBGGRR, so that libEMF's own Windows types stay inside
// EmfFile.cpp and never meet the program's.
#pragma once

#include <memory>
#include <vector>

class CEmfFile {
public:
    // A metafile for a device of `dpiX` x `dpiY` units per inch; false from IsOpen when
    // the file cannot be created.
    CEmfFile(const char* path, int dpiX, int dpiY, const char* description);
    ~CEmfFile();
    CEmfFile(const CEmfFile&) = delete;
    CEmfFile& operator=(const CEmfFile&) = delete;

    bool IsOpen() const;
    // Writes the file out; false when it could not be written.
    bool Close();

    // ---- attributes (each emitted only when it changes)
    void SetFont(const char* face, int height, int weight, bool italic, bool underline, bool strikeOut,
                 int escapement, int charSet);
    void SetTextColor(unsigned color);
    void SetBkColor(unsigned color);
    void SetBkOpaque(bool opaque);
    void SetTextAlign(unsigned align);
    // style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null.
    void SetPen(int style, int width, unsigned color);
    // style: 0 solid, 1 null, 2 hatched (hatch 0-5).
    void SetBrush(int style, int hatch, unsigned color);
    // The clip: none, or a rectangle less the excluded ones (left, top, right, bottom).
    void SetClip(const int* rect, const std::vector<int>& excluded);

    // ---- output
    // dx: one advance per character (may be null); rect: the opaque or clip box (null).
    void TextOut(int x, int y, unsigned options, const int* rect, const char* text, int count, const int* dx);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    // points: x, y pairs.
    void Polygon(const int* points, int count);
    void Polyline(const int* points, int count);
    void FillRect(int left, int top, int right, int bottom, unsigned color);

private:
    struct STATE;
    std::unique_ptr<STATE> m_s;
};
