// CXMLFileWriter: a simple XML file on CFileWriter: escaped text, tab-indented elements
// on lines of their own (CR LF), processing instructions, and numbers and date-times in
// the forms of the XML schema types.
//
// The text given to PutText (PutChar) and the element values are in code page 1252. Every byte
// outside ASCII is written as a character reference to the Unicode character that code
// page gives it (byte 128 becomes "&#8364;", the euro sign), so the file is pure ASCII and
// reads the same under any declared encoding. Control characters other than tab, line
// feed and carriage return, and the five bytes the code page leaves undefined, have no
// place in XML 1.0 and are dropped. Element names and attribute texts are written as
// given (they are the program's own).
//
// A writer destroyed while open closes (puts in place) its file, unless it is destroyed
// by an exception, which leaves the file it was replacing alone. Call Close to see a
// failure to put the file in place.
#pragma once

#include "platform/base/Time.h"
#include "writers/CFileWriter.h"

class CXMLFileWriter : public CFileWriter {
public:
    CXMLFileWriter();
    ~CXMLFileWriter() override;

    // One escaped byte of text (see above); PutText escapes through it.
    void PutChar(BYTE c) override;

    // "<name attributes>"; the blank and the attributes only when they are not empty.
    void WriteStartTag(const char* name, const char* attributes = nullptr);
    void WriteEndTag(const char* name);
    // Its own line at the current depth; the depth grows by one.
    void OpenElement(const char* name, const char* attributes = nullptr);
    // The depth shrinks by one; the end tag on its own line at that depth.
    void CloseElement(const char* name);
    // "<?target data?>" on its own line.
    void WriteDeclaration(const char* target, const char* data);
    // One line: the element with its escaped value, or "<name />" for an empty value.
    void WriteElement(const char* name, const char* value);
    // The value cut to at most maxLength bytes first.
    void WriteElementLimited(const char* name, const char* value, int maxLength);
    void WriteIntElement(const char* name, int value);
    void WriteUIntElement(const char* name, unsigned value);
    // "%Y-%m-%d", "%H:%M:%S" or both joined by "T"; nothing when neither part is wanted.
    void WriteDateTimeElement(const char* name, const COleDateTime& value, bool withDate, bool withTime);
    void WriteDateTime(const char* name, const COleDateTime& value);

    WORD GetDepth() const { return m_depth; }

    // The Unicode code point of a code page 1252 byte; 0 for a byte XML cannot hold
    // (control characters other than tab, LF, CR, and the undefined bytes).
    static unsigned CodePointOf(BYTE c);

private:
    void Indent();
    void EndLine();

    WORD m_depth = 0;
    int m_uncaught = 0; // exceptions in flight at construction
};
