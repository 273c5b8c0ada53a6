// ScriptImporter: turns a screenplay saved by another program as plain text, RTF or HTML
// into typed paragraphs of a new document. It reads the file into a list of line records,
// cleans them (page furniture, scene numbers, revision marks, double spacing), guesses
// each line's paragraph type from its layout and words, merges the lines of a paragraph
// and builds the document, bookmarking the paragraphs it is unsure of.
//
// The result never depends on the clock: where a time limit would end the guessing, a
// bound on the passes does, so the same file always gives the same document.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CTaviDoc;
class CParagraph;

// Line types besides the paragraph types: a parenthetical line of dialogue and a line not
// yet classified.
enum : BYTE {
    IMPORT_PAREN = 17,
    IMPORT_UNCLASSIFIED = 255,
    IMPORT_HEAD = 254,
    IMPORT_TAIL = 253,
};

// Line flags.
enum : BYTE {
    IL_CAPITALS = 0x01,
    IL_OPENS_PAREN = 0x02,
    IL_CLOSES_PAREN = 0x04,
    IL_TROUBLE = 0x08,
    IL_IN_PAREN = 0x10,
    IL_CUE_CANDIDATE = 0x20,
};

// One line of the input.
struct IMPORT_LINE {
    CString text;
    BYTE type = IMPORT_UNCLASSIFIED;
    BYTE startsParagraph = 0;
    BYTE flags = 0;
    int indent = 0;
    int trailingBlanks = 0;
    int repetitions = 0; // identical lines at the same indent; 0 while not counted
    // A blank record stands for this many blank lines in a row (reading keeps one record
    // per run, so that a file of blank lines takes no memory per line); 1 for text.
    int blankCount = 1;
    IMPORT_LINE* next = nullptr;
    IMPORT_LINE* previous = nullptr;

    bool Is(BYTE flag) const { return (flags & flag) != 0; }
    bool IsCapitals() const { return Is(IL_CAPITALS); }
};

// Indentation histogram of one paragraph type, learnt from the lines already classified.
class CImportMarginData {
public:
    static constexpr int Columns = 2048;

    virtual ~CImportMarginData() = default;
    void Add(int column);
    void AddLine(const IMPORT_LINE& line);
    int Peak() const;
    double Score(const IMPORT_LINE& line) const;

private:
    int m_counts[Columns] = {};
    int m_weightTotal = 0;
    int m_samples = 0;
    int m_capitalSamples = 0;
};

// The import's feedback: a text for each stage and the progress within it.
class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    virtual void SetText(const char* text) = 0;
    virtual void SetRange(int n) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void Step() = 0;
};

class ScriptImporter {
public:
    enum Format : BYTE { FormatHtml = 1, FormatRtf = 2, FormatText = 3 };
    // Files above this size are refused: no screenplay comes near it, and the line
    // records of a larger file would take memory without bound.
    static constexpr ULONGLONG MaxFileSize = 16u << 20;
    // Passes of the greedy classification; lines left after them become action and are
    // bookmarked. Stands in for a time limit so that results are reproducible.
    static constexpr int MaxClassifyPasses = 64;

    explicit ScriptImporter(CTaviDoc* document, IImportProgress* progress = nullptr);
    ~ScriptImporter();
    ScriptImporter(const ScriptImporter&) = delete;
    ScriptImporter& operator=(const ScriptImporter&) = delete;

    // The format by the file's extension: RTF, HTM and HTML, anything else plain text.
    static Format FormatOfPath(const char* path);

    // The whole import of a file into the document, with its questions and messages.
    void ImportFile(const char* path, Format format);

    // The stages, public so that each can be shown on its own.
    void ReadAllLines(const BYTE* data, size_t size, Format format);
    void CleanLines();
    // Classifies, merges and makes paragraphs; true when more than half are trouble spots.
    void Analyse();
    bool CreateParagraphs();

    IMPORT_LINE* FirstLine() const { return m_head.next != &m_tail ? m_head.next : nullptr; }
    static IMPORT_LINE* NextLine(const IMPORT_LINE* line)
    {
        return line->next && line->next->type != IMPORT_TAIL ? line->next : nullptr;
    }
    int GetLineCount() const;
    int GetUnmappedCount() const { return m_unmapped; }

    // Reading.
    bool ReadTextLine(IMPORT_LINE& line);
    bool ReadRtfLine(IMPORT_LINE& line);
    bool ReadHtmlLine(IMPORT_LINE& line);
    // Cleaning.
    void MarkCapitals(IMPORT_LINE& line);
    void TrimLeading();
    void TrimTrailing();
    int StripSceneNumbers(bool strip);
    void DropContinuedLines();
    void DropPageNumberLines();
    void DropRevisionLines();
    void CollapseBlanks();
    void CountSpacing();
    bool RemoveDoubleSpacing();
    void MarkBlankLineStarts();
    void RemoveEmptyLines();
    void NormalizeIndents();
    void MarkParagraphStarts();
    // Classifying.
    void PrepareAnalysis();
    void ClassifyCapsLines();
    void FindCues();
    void ClassifyAll();
    void RemoveMoreLines();
    void MergeParagraphLines();
    void FixSceneHeaders();

private:
    struct Classification {
        BYTE best = 0;
        double bestScore = 0;
        double margin = 0;
        double confidence = 0;
    };
    enum Direction { Both = 0, Forward = 1, Backward = 2 };

    // Characters.
    int ReadChar();
    void UnreadChar() { m_pos--; }
    bool AtEnd() const { return m_pos >= m_size; }
    void PutChar(IMPORT_LINE& line, int ch, bool& leading);
    CString ReadRtfControlWord();
    CString ReadHtmlTag();
    CString ReadHtmlEntity();

    // The list.
    void Append(IMPORT_LINE* line);
    // Appends a line read; a blank one joins the blank record before it when there is one
    // (and is freed: the answer is then null).
    IMPORT_LINE* AppendRead(IMPORT_LINE* line);
    void InsertBefore(IMPORT_LINE* line, IMPORT_LINE* before);
    IMPORT_LINE* Remove(IMPORT_LINE* line); // frees it, gives the next line
    void RemoveLinesWhere(const std::function<bool(const IMPORT_LINE&)>& unwanted);
    static bool IsReal(const IMPORT_LINE* line) { return line && line->type != IMPORT_HEAD && line->type != IMPORT_TAIL; }

    // Classifying.
    void AssignType(IMPORT_LINE* line, BYTE type);
    CImportMarginData* HistogramOf(BYTE type);
    double OwnScore(const IMPORT_LINE* line, BYTE type) const;
    Classification ClassifyLine(IMPORT_LINE* line);
    double ActionScore(IMPORT_LINE* line);
    double DialogueScore(IMPORT_LINE* line, int depth, Direction mode);
    double CueScore(IMPORT_LINE* line, int depth, Direction mode);
    double ParenScore(IMPORT_LINE* line, int depth, Direction mode);
    double CueCandidateScore(IMPORT_LINE* line, int& layout);
    int CountRepetitions(IMPORT_LINE* line);
    bool PickBestCue(int layout);
    void PropagateCue(IMPORT_LINE* line);
    void ColonDialogue();
    static bool IsLabelLine(const IMPORT_LINE* line);
    void MarkParenthetical(IMPORT_LINE* line);
    static void MarkCueCandidate(IMPORT_LINE* line);
    void JoinWithPrevious(IMPORT_LINE* line);
    static void JoinTexts(IMPORT_LINE& first, const IMPORT_LINE& second);
    static bool IsWordSplit(const CString& first, const CString& second);

    void ResetForImport();
    void KeepLastOfBookmarkRuns();

    CTaviDoc* m_document;
    IImportProgress* m_progress;
    IMPORT_LINE m_head;
    IMPORT_LINE m_tail;

    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    Format m_format = FormatText;

    // Markup state while reading.
    int m_htmlDepth = 0;
    bool m_inCenter = false;
    bool m_inBlockquote = false;
    bool m_endedAtTag = false;
    int m_htmlHidden = 0; // inside the head, a script or a style sheet
    int m_rtfDepth = 0;
    int m_rtfLeftIndent = 0;
    int m_rtfRightIndent = 0;
    int m_rtfSkipDepth = 0; // the depth of the skipped destination group; 0 when none

    int m_characters = 0;
    int m_lines = 0;
    int m_topRepetition = 0;
    int m_blankLines = 0;
    int m_paragraphStarts = 0;
    int m_blankRuns = 0;
    int m_textLines = 0;
    int m_unmapped = 0;
    bool m_cuesNeedCapitals = true;
    // For cues, dialogue, parentheticals, action and transitions out.
    CImportMarginData m_margins[5];
};
