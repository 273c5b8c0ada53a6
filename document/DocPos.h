// DocPos: a position in the script: a paragraph, a character offset in it (0 .. text
// length - 1; the closing blank is the end of the paragraph) and, cached with it, the
// laid-out line that holds the character, the line base (laid-out lines of all paragraphs
// before it) and the paragraph index. Positions move by characters, words, lines and
// horizontal offsets over the paragraphs' line tables; the document's sentinel (the
// paragraph before the first) is never entered.
//
// With the line lock set, a character on a line boundary keeps the line it has, so a
// caret at the end of a wrapped line stays on that line.
#pragma once

#include "platform/base/Types.h"

class CParagraph;
struct PARA_LINE;

// The width tables horizontal positions are measured with: regular and bold widths per
// byte, and per paragraph type whether its format is bold (format flag 0x002).
struct LINE_METRICS {
    const int* regular = nullptr;
    const int* bold = nullptr;
    const bool* boldType = nullptr; // indexed by paragraph type 0..10; null: none bold
};

class DocPos {
public:
    DocPos() = default;
    explicit DocPos(CParagraph* para);
    DocPos(CParagraph* para, int ch);
    virtual ~DocPos() = default;
    DocPos(const DocPos& other) { *this = other; }
    // Copies paragraph and character; the line numbers too when both line locks agree,
    // otherwise they are recomputed.
    DocPos& operator=(const DocPos& other);

    // Reports and answers true when an invariant does not hold.
    virtual bool IsCorrupt() const;

    // ---- setting
    void Clear();
    // Without cont the character is cut to the paragraph; with cont an offset past the end
    // runs on into the following paragraphs.
    void Set(CParagraph* para, int ch, bool cont = false);
    void SetToParagraph(CParagraph* para, bool atEnd);
    void SetChar(int ch);
    void MoveToParaStart() { SetChar(0); }
    void Normalize();
    void SetLineLocked(bool locked) { m_lineLock = locked ? 1 : 0; }
    bool IsLineLocked() const { return m_lineLock != 0; }

    // ---- fields
    CParagraph* GetParagraph() const { return m_para; }
    int GetCharIndex() const { return m_char; }
    int GetLineIndex() const { return m_line; }
    int GetLineBase() const { return m_lineBase; }
    int GetParaIndex() const { return m_paraIndex; }
    bool IsEmpty() const { return m_para == nullptr; }

    // ---- queries
    PARA_LINE* GetLineRecord() const;
    int GetLine();
    int GetScriptLine();
    char GetChar() const;
    bool IsWordChar() const;
    bool IsAtParaStart() const { return m_char == 0; }
    bool IsAtParaEnd() const;
    bool IsAtLineStart() const;
    bool IsAtLineEnd() const;
    int GetCharClass() const;
    int GetParenDepth() const;
    bool IsInsidePair(char open, char close) const;
    bool IsInsidePairIncluding(char open, char close) const;
    int GetCharOffsetFrom(const CParagraph* para) const;
    // Line base and index of the paragraph; -1 and -1 for an empty position or the
    // sentinel. Kept on the paragraph while the script's order stands (see
    // CParagraph::GetOrderStamp), so that a run of positions near one place costs one walk.
    void ComputeParaOffsets(int& lineBase, int& paraIndex) const;
    bool IsBefore(const DocPos& other, bool ifEqual) const;
    bool operator<(const DocPos& other) const { return IsBefore(other, false); }
    bool operator>(const DocPos& other) const { return other.IsBefore(*this, false); }
    bool operator>=(const DocPos& other) const { return other.IsBefore(*this, true); }
    bool operator==(const DocPos& other) const { return m_para == other.m_para && m_char == other.m_char; }
    bool operator!=(const DocPos& other) const { return !(*this == other); }
    int GetLineX(const LINE_METRICS& metrics) const;

    // ---- movement
    void MoveLeft();
    void MoveRight();
    bool MoveNextChar();
    bool MovePrevChar();
    bool MoveToNextPara();
    bool MoveToPrevParaEnd();
    void MoveToLineStart();
    void MoveToLineEnd();
    // Answer the number of lines actually moved.
    int MoveLinesUp(int n);
    int MoveLinesDown(int n);
    void MoveToScriptLine(int scriptLine);
    int MoveToLineAndX(int scriptLine, int x, const LINE_METRICS& metrics);
    // Answers the x of the chosen position.
    int MoveToX(int x, const LINE_METRICS& metrics);
    bool MoveWordLeft();
    bool MoveWordRight();
    char SkipBackOverCodes();
    void SkipBlankLines();
    void UpdateLine();

    // ---- keeping step with edits
    int AdjustForEdit(const DocPos& other, int lineDelta);
    void OnParagraphRemoved(const CParagraph* para, int lineBaseLimit);

private:
    CParagraph* PrevParagraph() const;
    int TextEnd() const;

    CParagraph* m_para = nullptr;
    int m_char = 0;
    int m_line = 0;
    int m_lineBase = 0;
    int m_paraIndex = 0;
    int m_lineLock = 0;
};
