// Classifying imported lines: fixed rules for headings, transitions and acts, cue names
// found by repetition or by "NAME: speech", then a greedy labelling that fixes the most
// certain lines first and lets each decision inform its neighbours through indentation
// histograms per paragraph type.
#include "reports/import/ScriptImporter.h"

#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "platform/base/CharClass.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// How many neighbours a score may look through before it settles for a neutral value; this bounds
// the recursion along a long run of unclassified lines.
constexpr int ScoreDepth = 32;

bool IsLower(char ch) { return IsCharClass(ch, CC_LOWER); }

CString Upper(const CString& text)
{
    CString t(text);
    return t.MakeUpper();
}

bool Contains(const CString& text, const char* word) { return text.Find(word) >= 0; }

bool EndsWith(const CString& text, char ch) { return text.GetLength() > 0 && text[text.GetLength() - 1] == ch; }

// The name of a cue line: the text before a "(" after its third character, trimmed.
CString NamePart(const CString& text)
{
    // "BOB (V.O.)" and "BOB" give the same name, so the variants of a cue can be matched with each
    // other.
    const int paren = text.Find('(', 3);
    CString name = paren > 3 ? text.Left(paren) : text;
    return name.Trim();
}

// The closing words the fixed rules make action.
bool IsTheEnd(const IMPORT_LINE& line) { return line.text.GetLength() <= 8 && Contains(Upper(line.text), "THE END"); }

} // namespace

// ---- the margin histograms

void CImportMarginData::Add(int column)
{
    m_samples++;
    // Each sample is spread as a triangle, 16 at its own column down to 1 at 15 columns away, so
    // that lines a few columns off still support each other.
    for (int d = -15; d <= 15; d++) {
        const int c = column + d;
        if (c >= 0 && c < Columns)
            m_counts[c] += 16 - std::abs(d);
    }
    // Only the height of the triangle is added, not its area: when all samples share one column,
    // the count there equals this total and the column scores full marks.
    m_weightTotal += 16;
}

void CImportMarginData::AddLine(const IMPORT_LINE& line)
{
    // Samples given to Add directly count as not in capitals, since only this path records the
    // case.
    if (line.IsCapitals())
        m_capitalSamples++;
    Add(line.indent);
}

int CImportMarginData::Peak() const
{
    // Equal counts keep the leftmost column, and an empty histogram answers 0.
    int best = 0;
    for (int c = 1; c < Columns; c++)
        if (m_counts[c] > m_counts[best])
            best = c;
    return best;
}

double CImportMarginData::Score(const IMPORT_LINE& line) const
{
    // The 800 acts as 50 samples that fit everywhere, so an empty histogram gives 1 at every
    // column and trust in the indent grows with evidence. After 50 samples at column 20, a line
    // there still gets 1 and one at column 60 gets 800 / 1600 = 0.5. An indent outside the table
    // gives 0.
    const double p = line.indent >= 0 && line.indent < Columns
                         ? (m_counts[line.indent] + 800.0) / (m_weightTotal + 800.0)
                         : 0.0;
    // The share of capitals starts from 50 imagined capital samples and weighs a tenth of the
    // indent. With no samples, a line in capitals scores 1.1 / 1.1 = 1 and a plain one 1 / 1.1,
    // about 0.91.
    const double c = (m_capitalSamples + 50.0) / (m_samples + 50.0);
    return (p + 0.1 * (line.IsCapitals() ? c : 1 - c)) / 1.1;
}

// ---- assigning

CImportMarginData* ScriptImporter::HistogramOf(BYTE type)
{
    // Types without a histogram, such as scenes and acts, give null. AssignType then learns
    // nothing from the line, while OwnScore must not be asked about them.
    switch (type) {
    case PT_CUE:
        return &m_margins[0];
    case PT_DIALOGUE:
        return &m_margins[1];
    case IMPORT_PAREN:
        return &m_margins[2];
    case PT_ACTION:
        return &m_margins[3];
    case PT_TRANS_OUT:
        return &m_margins[4];
    default:
        return nullptr;
    }
}

double ScriptImporter::OwnScore(const IMPORT_LINE* line, BYTE type) const
{
    return const_cast<ScriptImporter*>(this)->HistogramOf(type)->Score(*line);
}

void ScriptImporter::AssignType(IMPORT_LINE* line, BYTE type)
{
    // The histogram learns at once, so an assignment already shifts the scores of lines looked at
    // later in the same pass.
    line->type = type;
    if (CImportMarginData* margins = HistogramOf(type))
        margins->AddLine(*line);
    if (m_progress)
        m_progress->Step();
    // The line after a cue speaks: a parenthetical when it opens one, else dialogue.
    if (type == PT_CUE && IsReal(line->next) && line->next->type == IMPORT_UNCLASSIFIED) {
        // The nested call goes one level deep, because only a cue assigns its follower. After a
        // parenthetical, the line that comes next is left to the scoring.
        IMPORT_LINE* next = line->next;
        AssignType(next, next->Is(IL_OPENS_PAREN) && next->Is(IL_IN_PAREN) ? BYTE(IMPORT_PAREN) : BYTE(PT_DIALOGUE));
    }
}

// ---- preparing

void ScriptImporter::MarkParenthetical(IMPORT_LINE* line)
{
    if (!line->Is(IL_OPENS_PAREN))
        return;
    IMPORT_LINE* last = line;
    // The closing bracket may be at most 30 lines down, the opening line included; a bracket never
    // closed marks nothing.
    for (int n = 1; !last->Is(IL_CLOSES_PAREN); n++) {
        last = NextLine(last);
        if (!last || n >= 30)
            return;
    }
    for (IMPORT_LINE* l = line;; l = l->next) {
        const CString& text = l->text;
        // The outer brackets are skipped and any other bracket cancels the whole run. Flags are
        // set only in the loop after this check, so a rejected run is never half marked.
        const int from = l == line ? 1 : 0;
        const int to = l == last ? text.GetLength() - 1 : text.GetLength();
        for (int i = from; i < to; i++)
            if (text[i] == '(' || text[i] == ')')
                return;
        if (l == last)
            break;
    }
    for (IMPORT_LINE* l = line;; l = l->next) {
        l->flags |= IL_IN_PAREN;
        if (l == last)
            break;
    }
}

void ScriptImporter::MarkCueCandidate(IMPORT_LINE* line)
{
    // The parenthetical flag must already be decided for this line, which is why PrepareAnalysis
    // calls MarkParenthetical first; that call also marks the run's later lines in advance.
    if (line->text.IsEmpty() || line->type != IMPORT_UNCLASSIFIED || line->Is(IL_IN_PAREN))
        return;
    const CString& text = line->text;
    int punctuation = 0;
    int blankRuns = 0;
    int i = 0;
    // Only the text before the first "(" is judged, so "JOHN (angry!)" still qualifies.
    for (; i < text.GetLength() && text[i] != '('; i++) {
        const char ch = text[i];
        if (ch == '!' || ch == ')' || ch == ':' || ch == '?')
            return;
        // Up to three lighter marks are allowed: "DR. J.R." has three and passes, a fourth rules
        // the line out.
        if (ch == '"' || ch == ',' || ch == '-' || ch == '.' || ch == ';')
            if (++punctuation > 3)
                return;
        if (ch == ' ' && (i == 0 || text[i - 1] != ' ')) {
            // The run of blanks just before a "(" does not count.
            int end = i;
            while (end < text.GetLength() && text[end] == ' ')
                end++;
            if (!(end < text.GetLength() && text[end] == '('))
                blankRuns++;
        }
    }
    // Three runs of blanks allow a name of four words. In "OLD MAN (O.S.)" just one run counts,
    // since the blank before the bracket is left out.
    if (blankRuns <= 3 && i <= 29)
        line->flags |= IL_CUE_CANDIDATE;
}

int ScriptImporter::CountRepetitions(IMPORT_LINE* line)
{
    // Zero means not counted, as in records made or joined after PrepareAnalysis. One count serves
    // the whole group of equal lines, so the list is not walked again for each of them.
    if (line->repetitions == 0) {
        int n = 0;
        for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
            n += l->indent == line->indent && l->text == line->text;
        for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
            if (l->indent == line->indent && l->text == line->text)
                l->repetitions = n;
    }
    return line->repetitions;
}

void ScriptImporter::PrepareAnalysis()
{
    int lines = 0, unclassified = 0;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        MarkParenthetical(l);
        MarkCueCandidate(l);
        lines++;
        unclassified += l->type == IMPORT_UNCLASSIFIED;
    }
    if (m_progress) {
        m_progress->SetRange(lines + unclassified);
        m_progress->SetText("Analyzing format...");
    }
    // Identical lines at one indent, counted per group in one pass.
    std::unordered_map<std::string_view, std::vector<IMPORT_LINE*>> groups;
    // The keys are views into the lines' own texts, so no text may change and no line may be freed
    // while the map is in use.
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        groups[l->text.View()].push_back(l);
    for (auto& [text, lines] : groups) {
        if (lines.size() == 1) {
            lines[0]->repetitions = 1;
            continue;
        }
        // The same text at one indent.
        std::unordered_map<int, int> byIndent;
        for (const IMPORT_LINE* l : lines)
            byIndent[l->indent]++;
        for (IMPORT_LINE* l : lines)
            l->repetitions = byIndent[l->indent];
    }
    // Only cue candidates set the top, so a repeated heading or page line does not make the names
    // look rare.
    m_topRepetition = 1;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->Is(IL_CUE_CANDIDATE))
            m_topRepetition = std::max(m_topRepetition, l->repetitions);
    }
}

// ---- fixed rules

void ScriptImporter::ClassifyCapsLines()
{
    std::vector<const IMPORT_LINE*> acts;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->type != IMPORT_UNCLASSIFIED)
            continue;
        const CString& text = l->text;
        const int n = text.GetLength();
        // Every rule but the heading's looks at short lines only.
        const CString t = Upper(n <= 35 ? text : text.Left(32));
        // Headings are tested first, so a heading that also contains words of a later rule stays a
        // heading. For a line over 35 characters the test sees just its first 32.
        if (n > 6 && IsIntExtHeader(t, t.GetLength(), TRUE)) {
            AssignType(l, PT_SCENE);
            // A heading on two lines.
            IMPORT_LINE* next = NextLine(l);
            // The second line must be in capitals and end its paragraph. If more text follows in
            // the same paragraph, it is left for the later rules.
            if (next && next->IsCapitals() && !next->startsParagraph && next->type == IMPORT_UNCLASSIFIED) {
                const IMPORT_LINE* after = NextLine(next);
                if (!after || after->startsParagraph)
                    AssignType(next, PT_SCENE);
            }
        } else if ((n >= 4 && n < 20 && l->indent > 30 && EndsWith(t, ':')) || (Contains(t, "CUT TO") && n <= 9) ||
                   (Contains(t, "FADE OUT") && n <= 11) || (Contains(t, "DISSOLVE TO") && n <= 14) ||
                   (Contains(t, "DISSOLVE TO BLACK") && n <= 20) ||
                   ((Contains(t, "CUT TO BLACK") || Contains(t, "CUT BACK TO")) && n <= 14) ||
                   (Contains(t, "FADE TO BLACK") && n <= 16)) {
            // The length limits leave room for a colon and little more: "CUT TO:" has 7 of the 9
            // characters allowed, so a sentence that merely contains the words is not taken. The
            // texts are compared in capitals, so the case in the file does not matter.
            AssignType(l, PT_TRANS_OUT);
        } else if (n <= 9 && (Contains(t, "FADE IN") || Contains(t, "FADE UP"))) {
            AssignType(l, PT_TRANS_IN);
        } else if (IsTheEnd(*l)) {
            AssignType(l, PT_ACTION);
        } else {
            // These rules read the text as written, except for "TEASER", so prose starting with
            // "Act " is no heading. "ACT ONE" gives an act and "ACT ONE SCENE 2" a sequence.
            BYTE type = IMPORT_UNCLASSIFIED;
            if (Contains(text, "SCENE") &&
                ((text.Left(4) == "ACT " && n < 35) || (text.Left(5) == "SCENE" && n < 25)))
                type = PT_SEQUENCE;
            else if (text.Left(4) == "ACT " && n < 23)
                type = PT_ACT;
            else if (l->indent > 15 &&
                     ((n == 3 && text[0] == '(' && IsCharClass(text[1], CC_UPPER) && text[2] == ')') || t == "TEASER"))
                type = PT_SEQUENCE;
            if (type == PT_ACT) {
                // An act heading seen before is a sequence the writer should check.
                for (const IMPORT_LINE* act : acts)
                    if (act->text == text) {
                        type = PT_SEQUENCE;
                        l->flags |= IL_TROUBLE;
                        break;
                    }
                if (type == PT_ACT)
                    acts.push_back(l);
            }
            if (type != IMPORT_UNCLASSIFIED) {
                AssignType(l, type);
                // Heading and following line both start a paragraph, or MergeParagraphLines could
                // join a neighbour of the same type to the heading.
                l->startsParagraph = 1;
                if (IMPORT_LINE* next = NextLine(l))
                    next->startsParagraph = 1;
            }
        }
    }
}

// ---- cues

double ScriptImporter::CueCandidateScore(IMPORT_LINE* line, int& layout)
{
    // Six layout clues give 100 each and repetition up to 400 more. The divisor is at least 10, so
    // in a short script whose commonest candidate occurs 3 times that one earns 120, not the full
    // 400. The layout part is handed back separately because PickBestCue sets a minimum on it.
    layout = 0;
    if (!line->Is(IL_CUE_CANDIDATE) || line->text.IsEmpty() || EndsWith(line->text, ':'))
        return 0;
    const IMPORT_LINE* next = line->next; // the tail counts as a line at indent 0
    layout += next->indent != line->indent ? 100 : 0;
    layout += next->indent < line->indent ? 100 : 0;
    layout += next->indent > 0 ? 100 : 0;
    layout += line->IsCapitals() ? 100 : 0;
    layout += line->startsParagraph ? 100 : 0;
    layout += line->text.GetLength() < 10 ? 100 : 0;
    return layout + double(CountRepetitions(line)) / std::max(m_topRepetition, 10) * 400;
}

void ScriptImporter::PropagateCue(IMPORT_LINE* line)
{
    const CString name = NamePart(line->text);
    const int indent = line->indent;
    // One chosen name in mixed case shows that this script does not capitalise its cues, and
    // CueScore then stops requiring capitals.
    if (!line->IsCapitals())
        m_cuesNeedCapitals = false;
    AssignType(line, PT_CUE);
    // Every unclassified line with this name at the same indent becomes a cue, and through
    // AssignType the line after it becomes speech. "JOHN (V.O.)" is thus found from "JOHN".
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        if (l->type == IMPORT_UNCLASSIFIED && l->indent == indent && (l->text == line->text || NamePart(l->text) == name))
            AssignType(l, PT_CUE);
}

bool ScriptImporter::PickBestCue(int layout)
{
    IMPORT_LINE* best = nullptr;
    // The margin sits just under the 40 points of a single occurrence when the top count is 10 or
    // less. With a top count of 20 one occurrence gives 20, so at the same layout a name must
    // appear twice.
    double bestScore = layout + 39.9;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->type != IMPORT_UNCLASSIFIED)
            continue;
        int part = 0;
        const double score = CueCandidateScore(l, part);
        if (score > bestScore && part >= layout) {
            best = l;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    PropagateCue(best);
    return true;
}

bool ScriptImporter::IsLabelLine(const IMPORT_LINE* line)
{
    const int colon = line->text.Find(':');
    // At least two characters must precede the colon, none in lower case: "MARY: Hello" is a
    // label, "Note: hello" is not.
    if (colon < 2)
        return false;
    for (int i = 0; i < colon; i++)
        if (IsLower(line->text[i]))
            return false;
    return true;
}

void ScriptImporter::ColonDialogue()
{
    CImportMarginData& dialogue = *HistogramOf(PT_DIALOGUE);
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        // Cues come from labels alone in such a script. Without this flag CueScore gives 0 to
        // every line not already a cue, so the scoring cannot invent others.
        l->flags &= BYTE(~IL_CUE_CANDIDATE);
        // A label's continuation lines show where speech is indented, as the label line itself
        // starts at the name.
        if (l->type == IMPORT_UNCLASSIFIED && IsLabelLine(l))
            if (IMPORT_LINE* next = NextLine(l); next && !next->startsParagraph)
                dialogue.Add(next->indent);
    }
    // The peak is taken before the second loop, whose assignments add to the same histogram.
    // Without continuation lines it is 0.
    const int speech = dialogue.Peak();
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->type != IMPORT_UNCLASSIFIED || !IsLabelLine(l))
            continue;
        const int colon = l->text.Find(':');
        auto* name = new IMPORT_LINE;
        name->text = l->text.Left(colon);
        name->text.TrimRight();
        name->startsParagraph = 1;
        name->flags = l->flags & IL_CAPITALS;
        // "MARY: Hello" becomes two records, "MARY" and "Hello". The new one goes in before the
        // current line, so the walk does not meet it again.
        InsertBefore(name, l);
        l->text = l->text.Mid(colon + 1);
        l->text.TrimLeft();
        l->indent = speech;
        l->startsParagraph = 1;
        // The speech is typed before its cue. In the other order AssignType would classify it as
        // the cue's follower, and this call would then count it twice in the histogram.
        AssignType(l, PT_DIALOGUE);
        AssignType(name, PT_CUE);
    }
}

void ScriptImporter::FindCues()
{
    double best = 0;
    int bestLayout = 0;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->type != IMPORT_UNCLASSIFIED)
            continue;
        int layout = 0;
        const double score = CueCandidateScore(l, layout);
        // Four layout clues and 2 occurrences against a divisor of 10 give 400 + 80 = 480 and
        // pass; a single occurrence gives 440 and does not. If no line passes, the script is read
        // as "NAME: speech".
        if (score > 450 && score > best) {
            best = score;
            bestLayout = layout;
        }
    }
    if (best > 450) {
        // At most four names are settled here, each with a layout at least as good as the best
        // line's. They seed the histograms from which ClassifyAll finds the rest.
        for (int i = 0; i < 4 && PickBestCue(bestLayout); i++) {
        }
    } else {
        ColonDialogue();
    }
}

// ---- scores

double ScriptImporter::ActionScore(IMPORT_LINE* line)
{
    if (line->type == PT_ACTION)
        return 1;
    const IMPORT_LINE* prev = line->previous;
    const IMPORT_LINE* next = line->next;
    // A line right after a cue or right before speech cannot be action, however well its indent
    // fits.
    if (line->type != IMPORT_UNCLASSIFIED || prev->type == PT_CUE || next->type == PT_DIALOGUE ||
        next->type == IMPORT_PAREN || line->indent > 60)
        return 0;
    double s = OwnScore(line, PT_ACTION);
    if (!line->startsParagraph && prev->type != PT_ACTION)
        s *= 0.8;
    // Action keeps a floor of 0.2 / 1.2, about 0.17, so it remains a possible answer where the
    // indent fits nothing.
    return (s + 0.2) / 1.2;
}

double ScriptImporter::DialogueScore(IMPORT_LINE* line, int depth, Direction mode)
{
    if (line->type == PT_DIALOGUE)
        return 1;
    if (line->type != IMPORT_UNCLASSIFIED || line->Is(IL_IN_PAREN))
        return 0;
    IMPORT_LINE* prev = line->previous;
    double s = OwnScore(line, PT_DIALOGUE);
    // A line that continues a paragraph of another type is less likely to be speech, so its own
    // score is cut by a fifth.
    if (!line->startsParagraph && prev->type != PT_DIALOGUE)
        s *= 0.8;
    // At the depth limit the neighbour counts as an even 0.5.
    if (depth <= 0)
        return (s + 0.5) / 2;
    if (mode == Forward)
        return s;
    // Speech has to lead back to a cue: the first line of a paragraph wants a cue before it, a
    // later line wants speech. A parenthetical before it serves in both cases.
    const double before = line->startsParagraph ? CueScore(prev, depth - 1, Backward)
                                                : DialogueScore(prev, depth - 1, Backward);
    return (s + std::max(ParenScore(prev, depth - 1, Backward), before)) / 2;
}

double ScriptImporter::CueScore(IMPORT_LINE* line, int depth, Direction mode)
{
    if (line->type == PT_CUE)
        return 1;
    IMPORT_LINE* prev = line->previous;
    IMPORT_LINE* next = line->next;
    // The type test must stay first. The recursion can reach a sentinel, which has no neighbour on
    // its outer side, and its own type ends the test before prev or next is used.
    if (line->type != IMPORT_UNCLASSIFIED || !line->Is(IL_CUE_CANDIDATE) ||
        (m_cuesNeedCapitals && !line->IsCapitals()) || prev->type == PT_CUE || next->type == PT_CUE ||
        line->Is(IL_OPENS_PAREN) || line->text.GetLength() > 70)
        return 0;
    const double s = OwnScore(line, PT_CUE);
    if (depth <= 0)
        return (s + 0.5) / 2;
    // A cue needs no cue before it and speech or a parenthetical after it; the weaker of the two
    // decides. A call with a direction looks only that way, so the recursion does not turn back on
    // itself.
    const double b = mode == Forward ? 1 : 1 - CueScore(prev, depth - 1, Backward);
    const double f = mode == Backward ? 1
                                      : std::max(DialogueScore(next, depth - 1, Forward),
                                                 ParenScore(next, depth - 1, Forward));
    return (s + std::min(f, b)) / 2;
}

double ScriptImporter::ParenScore(IMPORT_LINE* line, int depth, Direction mode)
{
    if (line->type == IMPORT_PAREN)
        return 1;
    if (line->type != IMPORT_UNCLASSIFIED || !line->Is(IL_IN_PAREN))
        return 0;
    IMPORT_LINE* prev = line->previous;
    IMPORT_LINE* next = line->next;
    double s = OwnScore(line, IMPORT_PAREN);
    if (!line->startsParagraph && prev->type != IMPORT_PAREN)
        s *= 0.8;
    if (depth <= 0)
        return (s + 0.5) / 2;
    double e = 0;
    // Looking ahead, an open parenthetical should go on in the next line and a closed one should
    // not, hence the reversal. Otherwise the line is judged by what leads up to it.
    if (mode == Forward) {
        e = ParenScore(next, depth - 1, Forward);
        if (line->Is(IL_CLOSES_PAREN))
            e = 1 - e;
    } else {
        e = std::max({DialogueScore(prev, depth - 1, Backward), CueScore(prev, depth - 1, Backward),
                      ParenScore(prev, depth - 1, Backward)});
    }
    return (e + s) / 2;
}

ScriptImporter::Classification ScriptImporter::ClassifyLine(IMPORT_LINE* line)
{
    const BYTE types[4] = {PT_ACTION, PT_DIALOGUE, PT_CUE, IMPORT_PAREN};
    const double scores[4] = {ActionScore(line), DialogueScore(line, ScoreDepth, Both),
                              CueScore(line, ScoreDepth, Both), ParenScore(line, ScoreDepth, Both)};
    // Equal scores go to the earlier type in the table, action before the others.
    int best = 0;
    for (int i = 1; i < 4; i++)
        if (scores[i] > scores[best])
            best = i;
    double runnerUp = 0;
    for (int i = 0; i < 4; i++)
        if (i != best && scores[i] > 0 && scores[i] < scores[best])
            runnerUp = std::max(runnerUp, scores[i]);
    Classification c;
    c.best = types[best];
    c.bestScore = scores[best];
    c.margin = scores[best] - runnerUp;
    // A best score of 0.9 with a runner-up of 0.5 has a margin of 0.4 and a confidence of 0.65.
    // With no rival above 0, the confidence is the score itself.
    c.confidence = (c.margin + c.bestScore) / 2;
    return c;
}

void ScriptImporter::ClassifyAll()
{
    // Each pass accepts lines at or above the highest confidence the pass before left over, so the
    // surest are fixed first and the rest are scored again with what those taught. It ends once
    // that confidence is 0.4 or less.
    double threshold = 1.0;
    for (int pass = 0; threshold > 0.4 && pass < MaxClassifyPasses; pass++) {
        double highestLeft = -1;
        bool any = false;
        for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
            if (l->type != IMPORT_UNCLASSIFIED)
                continue;
            any = true;
            const Classification c = ClassifyLine(l);
            if (c.confidence >= threshold) {
                AssignType(l, c.best);
                // A weak choice is kept but marked: a score of 0.8 with a margin of 0.3 is a
                // trouble spot, the same score with a margin of 0.4 is not.
                if ((c.confidence < 0.55 && c.bestScore < 0.99) || (c.bestScore < 0.85 && c.margin < 0.35))
                    l->flags |= IL_TROUBLE;
            } else {
                highestLeft = std::max(highestLeft, c.confidence);
            }
        }
        if (!any)
            break;
        // When a pass leaves nothing over, this is -1 and ends the loop.
        threshold = highestLeft;
    }
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        const int n = l->text.GetLength();
        if (l->IsCapitals() && n >= 5 && n <= 19 && EndsWith(l->text, ':') && l->type != PT_TRANS_IN &&
            l->type != PT_TRANS_OUT) {
            // A short line in capitals ending in a colon becomes a transition out if it was
            // doubtful, a transition in if it was firmly action. The types are set directly
            // because no more scoring follows to use the histograms.
            if (l->type == IMPORT_UNCLASSIFIED || l->Is(IL_TROUBLE))
                l->type = PT_TRANS_OUT;
            else if (l->type == PT_ACTION)
                l->type = PT_TRANS_IN;
        }
    }
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        if (l->type == IMPORT_UNCLASSIFIED) {
            l->type = PT_ACTION;
            l->flags |= IL_TROUBLE;
        }
}

// ---- paragraphs

void ScriptImporter::RemoveMoreLines()
{
    for (IMPORT_LINE* l = FirstLine(); l;) {
        IMPORT_LINE* next = NextLine(l);
        // The "(MORE)" and the line after it both go, whatever type that second line was given, so
        // that MergeParagraphLines can join the speech across the page break.
        if (l->text.CompareNoCase("(MORE)") == 0 && l->previous->type == PT_DIALOGUE && next &&
            (next->type == PT_DIALOGUE || next->type == PT_CUE || next->type == IMPORT_PAREN)) {
            Remove(l);
            l = Remove(next);
            // Remove can hand back the tail, which must not be treated as a line.
            l = IsReal(l) ? l : nullptr;
        } else {
            l = next;
        }
    }
}

bool ScriptImporter::IsWordSplit(const CString& first, const CString& second)
{
    // The hyphen goes only between two letters: "some-" and "thing" give "something", while "10-"
    // and "year" give "10-year".
    const int n = first.GetLength();
    return n >= 2 && IsLetterChar(first[n - 2]) && second.GetLength() > 0 && IsLetterChar(second[0]);
}

void ScriptImporter::JoinTexts(IMPORT_LINE& first, const IMPORT_LINE& second)
{
    if (first.text.IsEmpty()) {
        first.text = second.text;
    } else if (!EndsWith(first.text, '-')) {
        // Two or more blanks at the line's end are kept as two, preserving wide spacing between
        // sentences.
        first.text += first.trailingBlanks >= 2 ? "  " : " ";
        first.text += second.text;
    } else if (IsWordSplit(first.text, second.text)) {
        first.text = first.text.Left(first.text.GetLength() - 1) + second.text;
    } else {
        first.text += second.text;
    }
    // The joined text now ends as the second line did, which the next join relies on.
    first.trailingBlanks = second.trailingBlanks;
}

void ScriptImporter::JoinWithPrevious(IMPORT_LINE* line)
{
    IMPORT_LINE* prev = line->previous;
    JoinTexts(*prev, *line);
    // The result counts as capitals only if both parts do, whereas one doubtful part makes the
    // whole paragraph doubtful.
    if (!(prev->IsCapitals() && line->IsCapitals()))
        prev->flags &= BYTE(~IL_CAPITALS);
    prev->flags |= line->flags & IL_TROUBLE;
    prev->repetitions = 0;
    // This frees the line, so a caller walking the list must have fetched the next one beforehand.
    Remove(line);
}

void ScriptImporter::MergeParagraphLines()
{
    // Parentheticals become speech first, so that a cue's brackets and words form one run and end
    // up in one paragraph.
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        if (l->type == IMPORT_PAREN)
            l->type = PT_DIALOGUE;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->type != PT_DIALOGUE)
            continue;
        const BYTE prev = l->previous->type;
        // The pass runs forward, so speech without a cue turns to action and takes the speech
        // lines directly after it along.
        if (prev != PT_DIALOGUE && prev != PT_CUE)
            l->type = PT_ACTION;
        else if (prev == PT_DIALOGUE)
            l->startsParagraph = 0;
    }
    for (IMPORT_LINE* l = FirstLine(); l;) {
        IMPORT_LINE* next = NextLine(l);
        if (IsReal(l->previous) && l->type == l->previous->type && !l->startsParagraph)
            JoinWithPrevious(l);
        else
            l->startsParagraph = 1;
        l = next;
    }
}

void ScriptImporter::FixSceneHeaders()
{
    int plain = 0, capitals = 0, headings = 0;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        // "THE END" after the last transition closes the script; it is no heading.
        if (l->type == PT_ACTION && l->IsCapitals() &&
            (l->previous->type == PT_TRANS_IN || l->previous->type == PT_TRANS_OUT) && !IsTheEnd(*l))
            l->type = PT_SCENE;
        if (l->type == PT_ACTION)
            (l->IsCapitals() ? capitals : plain)++;
        else if (l->type == PT_SCENE)
            headings++;
    }
    // With 100 plain paragraphs, 15 in capitals and 5 headings, 100 >= 75 and 110 >= 40 hold, so
    // the capitals are taken as headings. With 20 headings found, 95 >= 160 fails: the usual
    // heading form evidently works and the capitals stay action.
    const bool capitalsAreHeadings =
        plain >= 10 && plain >= 5 * capitals && plain + capitals - headings >= 8 * headings;
    bool seenHeading = false;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        // Nothing ahead of the first heading stays a cue or speech, which keeps title page lines
        // from becoming dialogue.
        if (!seenHeading && (l->type == PT_CUE || l->type == PT_DIALOGUE))
            l->type = PT_ACTION;
        if (capitalsAreHeadings && l->type == PT_ACTION && l->IsCapitals())
            l->type = PT_SCENE;
        // Updated after the promotion above, so a paragraph just made a heading already counts as
        // the first one.
        seenHeading |= l->type == PT_SCENE;
    }
}

void ScriptImporter::Analyse()
{
    // The order matters: the fixed rules and the cues fill the histograms that ClassifyAll scores
    // with, "(MORE)" must go while lines are still separate, and headings are judged on whole
    // paragraphs.
    PrepareAnalysis();
    ClassifyCapsLines();
    FindCues();
    ClassifyAll();
    RemoveMoreLines();
    MergeParagraphLines();
    FixSceneHeaders();
}
