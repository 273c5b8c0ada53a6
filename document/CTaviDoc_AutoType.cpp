// The statistics the document keeps about its own script for the completions offered while
// cues, transitions and scene headers are typed, and the completion functions themselves.
#include "document/CTaviDoc.h"

#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "platform/base/CharClass.h"
#include "production/CCharacterResource.h"

#include <cstring>

namespace {

// Keeps weighted lists of cue names, cue extensions, transitions and scene header words, drawn
// from the script and the resources, and picks from them the text to offer for what has been
// typed. The rebuild functions empty a list, seed it and walk the whole script, while
// LearnFromParagraph adds a single paragraph to what is there. Each completion function scores the
// entries that begin with the typed text and raises an offer count on the winner, so asking again
// moves on to the next best. Learning a paragraph sets the offer counts of its kind back to zero.
std::unique_ptr<char[]> CopyText(const char* text, int length)
{
    auto copy = std::make_unique<char[]>(size_t(length) + 1);
    std::memcpy(copy.get(), text, size_t(length));
    copy[size_t(length)] = '\0';
    return copy;
}

// A negative length means the text is null-terminated and has to be measured.
int TextLength(const char* text, int length) { return length < 0 ? int(std::strlen(text)) : length; }

// The comparison is by byte, so case matters. An empty prefix fits every text, which lets all
// entries compete when nothing has been typed.
bool BeginsWith(const char* text, int textLength, const char* prefix, int prefixLength)
{
    return textLength >= prefixLength && std::memcmp(text, prefix, size_t(prefixLength)) == 0;
}

// Character names and aliases enter the cue list trimmed and in capitals, 1-39 characters.
bool NormalizeCueName(CString& name)
{
    // Trimming comes before the length test so that a name of blanks counts as empty. The argument
    // is changed even when the result is false, so callers pass a copy.
    name.Trim();
    name.MakeUpper();
    return name.GetLength() >= 1 && name.GetLength() <= 39;
}

// These paragraphs bound the cue window: a character named beyond one of them does not count as
// nearby.
bool IsHeading(const CParagraph* para)
{
    const BYTE type = para->GetType();
    return type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE;
}

// Weight of a paragraph in the cue window walks.
int CueWindowWeight(const CParagraph* para) { return para->GetType() == PT_CUE ? 10 : 1; }

// The best entry of a frequency list for a typed prefix: count x 10 - mark x markWeight -
// length, plus exactBonus when the entry is just the prefix; the first in list order wins
// among equal scores, and nothing scores at or below the floor.
CStrFreqList::ENTRY* BestFreqEntry(const CStrFreqList& list, const char* typed, int typedLength, int markWeight,
                                   int exactBonus, int floor)
{
    CStrFreqList::ENTRY* best = nullptr;
    int bestScore = floor;
    for (CStrFreqList::ENTRY* e = list.GetHead(); e; e = e->next) {
        if (!BeginsWith(e->text.get(), e->length, typed, typedLength))
            continue;
        // With a markWeight of 1000, an entry of count 3 and length 5 scores 30 - 0 - 5 = 25, and
        // after one offer 25 - 1000 = -975.
        int score = e->count * 10 - e->mark * markWeight - e->length;
        if (e->length == typedLength)
            score += exactBonus;
        if (score > bestScore) {
            bestScore = score;
            best = e;
        }
    }
    // The entry comes back writable although the list is const, because the callers raise its
    // mark.
    return best;
}

// The text before the completed part, then the entry's whole text.
CString CompletedText(const char* text, int keep, const CStrFreqList::ENTRY& entry)
{
    CString result(text, keep);
    result += entry.text.get();
    return result;
}

// The seventeen characters that keep a separator run out of the separator statistics.
bool IsLearnableSeparator(const CString& run) { return run.FindOneOf(".;,#&$()!@%^*`~'\"") < 0; }

} // namespace

// ---- cue candidates

CUE_CANDIDATE* CTaviDoc::FindCueCandidate(const char* name, int length) const
{
    length = TextLength(name, length);
    for (CUE_CANDIDATE* c = m_cueHead.get(); c; c = c->next.get())
        if (c->length == length && std::memcmp(c->name.get(), name, size_t(length)) == 0)
            return c;
    return nullptr;
}

CUE_CANDIDATE* CTaviDoc::FindCueCandidateOfPara(const CParagraph* para) const
{
    const CString name = para->GetCueName();
    return FindCueCandidate(name, name.GetLength());
}

// A known name only gains weight, so a text that is one character's name and another's alias
// scores 2 + 1 = 3. New names go to the end, and that order settles ties in GuessCue.
void CTaviDoc::AddCueCandidate(const char* name, int length, int weight)
{
    length = TextLength(name, length);
    if (CUE_CANDIDATE* c = FindCueCandidate(name, length)) {
        c->score += weight;
        return;
    }
    auto entry = std::make_unique<CUE_CANDIDATE>();
    entry->name = CopyText(name, length);
    entry->length = length;
    entry->score = weight;
    // Taken before the move below, which leaves entry empty; the tail still needs the address.
    CUE_CANDIDATE* added = entry.get();
    if (m_cueTail)
        m_cueTail->next = std::move(entry);
    else
        m_cueHead = std::move(entry);
    m_cueTail = added;
}

// Takes weight off an entry and drops it once its score is zero or less. An entry at 3 that loses
// 1 stays with 2; an unknown name changes nothing.
void CTaviDoc::RemoveCueCandidate(const char* name, int length, int weight)
{
    length = TextLength(name, length);
    CUE_CANDIDATE* prev = nullptr;
    for (CUE_CANDIDATE* c = m_cueHead.get(); c; prev = c, c = c->next.get()) {
        if (c->length != length || std::memcmp(c->name.get(), name, size_t(length)) != 0)
            continue;
        c->score -= weight;
        if (c->score > 0)
            return;
        // The pointer that owns c: the previous entry's next, or the head when c is first.
        std::unique_ptr<CUE_CANDIDATE>& link = prev ? prev->next : m_cueHead;
        // The tail steps back before c is freed. For a lone entry it becomes null, which
        // AddCueCandidate reads as an empty list.
        if (m_cueTail == c)
            m_cueTail = prev;
        // This assignment frees c after taking over its successor, so c must not be touched again
        // and the loop cannot go on.
        link = std::move(c->next);
        return;
    }
}

// The character's own name weighs 2 and each alias 1, so a name leads an alias when all else is
// equal.
void CTaviDoc::RegisterCharacterCue(const CString& name, const CStringList& aliases)
{
    CString text = name;
    if (NormalizeCueName(text))
        AddCueCandidate(text, text.GetLength(), 2);
    for (const CString& alias : aliases) {
        text = alias;
        if (NormalizeCueName(text))
            AddCueCandidate(text, text.GetLength(), 1);
    }
}

// Names are normalized just as on registration; otherwise the byte comparison in
// RemoveCueCandidate would miss the entry.
void CTaviDoc::UnregisterCharacterCue(const CString& name, const CStringList& aliases)
{
    CString text = name;
    if (NormalizeCueName(text))
        RemoveCueCandidate(text, text.GetLength(), 10);
    for (const CString& alias : aliases) {
        text = alias;
        if (NormalizeCueName(text))
            RemoveCueCandidate(text, text.GetLength(), 1);
    }
}

void CTaviDoc::SetCueOfferCounts(int value)
{
    for (CUE_CANDIDATE* c = m_cueHead.get(); c; c = c->next.get())
        c->offers = value;
    // The extension marks go to zero whatever value is given for the names.
    m_wordStats[WS_CUE_EXTENSIONS].SetAllMarks(0);
}

void CTaviDoc::ClearCueCandidates()
{
    FreeCandidateChain(m_cueHead);
    // The tail owns nothing and would point into the freed chain, where the next AddCueCandidate
    // would write.
    m_cueTail = nullptr;
    m_wordStats[WS_CUE_EXTENSIONS].RemoveAll();
}

// ---- transition candidates

void CTaviDoc::AddTransitionCandidate(const char* text, int length)
{
    length = TextLength(text, length);
    // The length is stored as a WORD, so a longer text would be cut to a wrong length.
    if (length <= 0 || length > 0xFFFF)
        return;
    for (TRANSITION_CANDIDATE* t = m_transHead.get(); t; t = t->next.get()) {
        if (t->length == length && std::memcmp(t->text.get(), text, size_t(length)) == 0) {
            if (t->uses < 0xFFFF)
                t->uses++;
            return;
        }
    }
    auto entry = std::make_unique<TRANSITION_CANDIDATE>();
    entry->text = CopyText(text, length);
    entry->length = WORD(length);
    entry->uses = 1;
    // The old chain must move under the new entry before the head is replaced, or it would be
    // freed. Adding at the front also means that the latest of equal scores wins in
    // FindTransitionCompletion.
    entry->next = std::move(m_transHead);
    m_transHead = std::move(entry);
}

void CTaviDoc::SetTransitionOfferCounts(int value)
{
    for (TRANSITION_CANDIDATE* t = m_transHead.get(); t; t = t->next.get())
        t->offers = value;
}

void CTaviDoc::ClearTransitionCandidates() { FreeCandidateChain(m_transHead); }

void CTaviDoc::RebuildTransitionCandidates()
{
    ClearTransitionCandidates();
    // The -1 has each seed measured. Seeds start with one use, so a transition the script uses
    // often soon passes them.
    for (const char* seed : {"DISSOLVE TO:", "FADE OUT.", "CUT BACK TO:", "SLOW DISSOLVE TO:", "CUT TO:"})
        AddTransitionCandidate(seed, -1);
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_TRANS_OUT)
            AddTransitionCandidate(p->GetText(), p->GetLength() - 1);
}

// ---- learning

void CTaviDoc::LearnCueExtension(const CParagraph* cue)
{
    // The smallest text that can pass holds an opening parenthesis, one character, a closing one
    // and the paragraph's last character: four in all.
    const int length = cue->GetLength();
    if (length < 4)
        return;
    const char* text = cue->GetText();
    const int open = cue->FindOpenParen(0);
    if (open < 0 || open >= length - 3)
        return;
    const char* close = static_cast<const char*>(std::memchr(text + open, ')', size_t(length - open)));
    if (!close)
        return;
    // The distance between the parentheses, so 1 to 12 characters may stand inside. "(V.O.)" gives
    // 5, while "()" gives 1 and is refused.
    const int span = int(close - text) - open;
    if (span < 2 || span > 13)
        return;
    CString extension;
    // Control characters are dropped. The BYTE cast keeps characters above 127, which would
    // compare as negative where char is signed.
    for (int i = open; i <= open + span; i++)
        if (BYTE(text[i]) >= 32)
            extension += text[i];
    m_wordStats[WS_CUE_EXTENSIONS].Add(extension, extension.GetLength());
}

void CTaviDoc::RebuildCueStatistics()
{
    ClearCueCandidates();
    CStrFreqList& extensions = m_wordStats[WS_CUE_EXTENSIONS];
    // The doubled seeds count twice: for a typed "(V", "(VO)" scores 20 - 4 = 16 against 10 - 6 =
    // 4 for "(V.O.)".
    for (const char* seed : {"(V.O.)", "(O.S.)", "(VO)", "(VO)", "(OS)", "(OS)", "(OVER)", "(OFF)"})
        extensions.Add(seed);
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_CUE)
            LearnCueExtension(p);
    const CStringList noAliases;
    for (ELEMENT_NODE* n = m_resources.GetNextOfType(nullptr, ET_CHARACTER); n;
         n = m_resources.GetNextOfType(n, ET_CHARACTER)) {
        // An element that is not a CCharacterResource still registers its name, just without
        // aliases.
        const auto* character = dynamic_cast<const CCharacterResource*>(n->element);
        RegisterCharacterCue(n->element->GetName(), character ? character->GetAliases() : noAliases);
    }
}

// Walks the header after its prefix, taking a segment and a separator run in turn. In "INT. HOUSE
// - DAY", HOUSE goes to the first segments, " - " to the separators and DAY to the later segments.
void CTaviDoc::LearnHeaderWords(const CParagraph* header)
{
    const int end = header->GetLength() - 1;
    int offset = SkipSceneHeaderPrefix(header->GetText(), end);
    if (offset >= end)
        return;
    for (int segment = 0;; segment++) {
        const CString text = header->GetNextSegment(offset);
        if (text.IsEmpty())
            break;
        // A segment that reads as an INT/EXT prefix is not learned, but it still uses up its
        // number, so the next one counts as a later segment.
        if (!IsIntExtHeader(text, text.GetLength(), FALSE)) {
            CStrFreqList& list = m_wordStats[segment == 0 ? WS_FIRST_SEGMENTS : WS_LATER_SEGMENTS];
            const int paren = text.Find('(');
            // "KITCHEN (REAR)" is learned both as KITCHEN and in full. A segment that opens with
            // the parenthesis has no place before it and is learned only whole.
            if (paren > 0) {
                CString place = text.Left(paren);
                place.TrimRight(' ');
                if (!place.IsEmpty())
                    list.Add(place, place.GetLength());
            }
            list.Add(text, text.GetLength());
        }
        if (offset >= end)
            break;
        // An empty run ends the walk, since nothing would separate the next segment from this one.
        const CString run = header->GetSeparatorRun(offset);
        if (run.IsEmpty())
            break;
        // A refused run is only left out of the statistics; the segments after it are still
        // learned.
        if (IsLearnableSeparator(run))
            m_wordStats[WS_SEPARATORS].Add(run, run.GetLength());
    }
}

void CTaviDoc::ClearHeaderStatistics()
{
    m_wordStats[WS_FIRST_SEGMENTS].RemoveAll();
    m_wordStats[WS_LATER_SEGMENTS].RemoveAll();
    m_wordStats[WS_SEPARATORS].RemoveAll();
}

void CTaviDoc::RebuildHeaderStatistics()
{
    ClearHeaderStatistics();
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE)
            LearnHeaderWords(p);
    CStrFreqList& later = m_wordStats[WS_LATER_SEGMENTS];
    CStrFreqList& separators = m_wordStats[WS_SEPARATORS];
    // Two passes give the day and night words two counts each, " -- " two and " - " six, so the
    // single dash leads until the script shows another habit.
    for (int pass = 0; pass < 2; pass++) {
        later.AddAll(g_Settings.HeaderWords[HDR_DAY]);
        later.AddAll(g_Settings.HeaderWords[HDR_NIGHT]);
        separators.Add(" -- ");
        for (int i = 0; i < 3; i++)
            separators.Add(" - ");
    }
    later.AddAll(g_Settings.HeaderWords[HDR_CONTINUITY]);
    for (ELEMENT_NODE* n = m_resources.GetNextOfType(nullptr, ET_LOCATION); n;
         n = m_resources.GetNextOfType(n, ET_LOCATION)) {
        CString name = n->element->GetName();
        // Entries are matched by byte, so location names go in as capitals to fit headers typed in
        // capitals.
        name.MakeUpper();
        m_wordStats[WS_FIRST_SEGMENTS].Add(name, name.GetLength());
    }
}

// Learning only adds: a paragraph learned twice counts twice, and text since edited away stays
// until the next rebuild.
void CTaviDoc::LearnFromParagraph(CParagraph* para)
{
    if (!para || para == &m_sentinel || para->IsEmpty() || !IsParagraphInScript(para))
        return;
    switch (para->GetType()) {
    case PT_TRANS_OUT:
        AddTransitionCandidate(para->GetText(), para->GetLength() - 1);
        SetTransitionOfferCounts(0);
        break;
    case PT_SCENE:
        LearnHeaderWords(para);
        m_wordStats[WS_FIRST_SEGMENTS].SetAllMarks(0);
        m_wordStats[WS_LATER_SEGMENTS].SetAllMarks(0);
        break;
    case PT_CUE:
        LearnCueExtension(para);
        SetCueOfferCounts(0);
        break;
    default:
        break;
    }
}

int CTaviDoc::GetPredominantHeaderSpacing() const
{
    // The index is the number of blanks, 1 to 15; slot 0 stays unused.
    int counts[16] = {};
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        const int blanks = p->GetPrefixSpacing();
        if (blanks >= 1 && blanks <= 15)
            counts[blanks]++;
    }
    // Starting at 1 and replacing only on a higher count gives 1 for a script without scenes, and
    // the narrower spacing on a tie.
    int best = 1;
    for (int i = 2; i <= 15; i++)
        if (counts[i] > counts[best])
            best = i;
    return best;
}

// ---- walks of the cue guess

CParagraph* CTaviDoc::FindPreviousCue(const CParagraph* para) const
{
    for (CParagraph* p = para ? para->GetPrev() : nullptr; p && p != &m_sentinel; p = p->GetPrev()) {
        if (p->GetType() == PT_CUE)
            return p;
        // A scene prefix ends the search, so a cue from an earlier scene is not taken as part of
        // this conversation.
        if (p->HasIntExtPrefix())
            return nullptr;
    }
    return nullptr;
}

CParagraph* CTaviDoc::FindCueWindowStart(const CParagraph* para) const
{
    CParagraph* p = para->GetPrev();
    // A cue weighs 10 and other paragraphs 1. With cues and single speeches in turn, four pairs
    // make 44, the next speech 45 and its cue 55, which ends the window before that cue.
    for (int weight = 0; p && p != &m_sentinel && !IsHeading(p); p = p->GetPrev()) {
        weight += CueWindowWeight(p);
        if (weight > 50)
            break;
    }
    // p rests on the paragraph just before the window, so its successor starts it. That may be
    // para itself when a heading comes right before.
    return p ? p->GetNext() : GetFirstParagraph();
}

// Mirrors FindCueWindowStart going forward. The result is the first paragraph outside the window,
// or null when the script ends first.
CParagraph* CTaviDoc::FindCueWindowEnd(const CParagraph* para) const
{
    CParagraph* p = para->GetNext();
    for (int weight = 0; p && !IsHeading(p); p = p->GetNext()) {
        weight += CueWindowWeight(p);
        if (weight > 50)
            break;
    }
    return p;
}

// ---- completions

CString CTaviDoc::FindHeaderCompletion(const char* text, int length, int caret)
{
    if (caret <= 0 || caret > length)
        return CString();
    // The segment is looked up by the character left of the caret, the last one typed.
    const int segment = SceneHeaderSegmentAt(text, length, caret - 1);
    if (segment < 0)
        return CString();
    const int start = SceneHeaderSegmentStart(text, length, segment);
    // A segment at offset 0 has no prefix before it and gets no offer, nor does one without a
    // typed character.
    if (start <= 0 || start >= caret || start >= length)
        return CString();
    const CStrFreqList& list = m_wordStats[segment == 0 ? WS_FIRST_SEGMENTS : WS_LATER_SEGMENTS];
    // One offer costs as much as 100 uses. An entry of count 5 and length 5 scores 45, falls to
    // -2955 after three offers and passes below the floor after the fourth.
    CStrFreqList::ENTRY* best = BestFreqEntry(list, text + start, caret - start, 1000, 10000, -3000);
    if (!best)
        return CString();
    best->mark++;
    return CompletedText(text, start, *best);
}

CString CTaviDoc::FindTransitionCompletion(const char* typed, int length)
{
    length = TextLength(typed, length);
    TRANSITION_CANDIDATE* best = nullptr;
    int bestScore = -5000;
    for (TRANSITION_CANDIDATE* t = m_transHead.get(); t; t = t->next.get()) {
        if (!BeginsWith(t->text.get(), t->length, typed, length))
            continue;
        // For "CUT", "CUT TO:" with one use scores 10 - 7 = 3 and "CUT BACK TO:" 10 - 12 = -2.
        // Once offered, the first drops to -97 and the next call returns the second.
        int score = t->uses * 10 - t->offers * 100 - t->length;
        if (t->length == length)
            score += 1000;
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    if (!best)
        return CString();
    best->offers++;
    return CString(best->text.get(), best->length);
}

CString CTaviDoc::FindCueExtension(const char* text, int caret, int start)
{
    if (start < 0 || caret < start)
        return CString();
    // With the caret at start the typed part is empty, so every extension competes on its count
    // and length.
    CStrFreqList::ENTRY* best =
        BestFreqEntry(m_wordStats[WS_CUE_EXTENSIONS], text + start, caret - start, 100, 1000, -5000);
    if (!best)
        return CString();
    best->mark++;
    return CompletedText(text, start, *best);
}

CString CTaviDoc::GuessCue(const CParagraph* cue, int typed)
{
    // The paragraph's last character is never part of the typed text, and an empty paragraph gives
    // 0.
    typed = std::clamp(typed, 0, std::max(cue->GetLength() - 1, 0));
    CString prefix(cue->GetText(), typed);
    prefix.MakeUpper();
    // The last two speakers: dialogue tends to alternate, so p2's character is the likely next one
    // and p1's the unlikely one.
    const CParagraph* p1 = FindPreviousCue(cue);
    const CParagraph* p2 = p1 ? FindPreviousCue(p1) : nullptr;
    const CParagraph* windowStart = nullptr;
    const CParagraph* windowEnd = nullptr;
    bool windowKnown = false;

    CUE_CANDIDATE* best = nullptr;
    int bestScore = -100;
    for (CUE_CANDIDATE* c = m_cueHead.get(); c; c = c->next.get()) {
        if (!BeginsWith(c->name.get(), c->length, prefix, typed))
            continue;
        // Each earlier offer costs 25, until LearnFromParagraph resets the counts after a cue.
        int score = c->score - 25 * c->offers;
        if (c->length == typed)
            score += 100;
        const bool namedBy1 = p1 && p1->MatchesCueName(c->name.get());
        const bool namedBy2 = p2 && p2->MatchesCueName(c->name.get());
        if (p1 && !p2) {
            if (namedBy1)
                score -= 70;
        } else if (p1 && p2) {
            // p2 is tested first, so a character who spoke both of the last cues gains 40 instead
            // of losing 70. At a base score of 2 this is 42 against -68 for the last speaker.
            if (namedBy2)
                score += 40;
            else if (namedBy1)
                score -= 70;
        }
        // From here on a score can only fall, so a candidate already behind is dropped before the
        // costly window walk.
        if (score <= bestScore)
            continue;
        if (!namedBy1 && !namedBy2) {
            // The window depends only on the cue, so it is found once, at the first candidate that
            // needs it.
            if (!windowKnown) {
                windowStart = FindCueWindowStart(cue);
                windowEnd = FindCueWindowEnd(cue);
                windowKnown = true;
            }
            bool found = false;
            // The cue being typed lies inside the window and must not vouch for its own guess.
            for (const CParagraph* p = windowStart; p && p != windowEnd && !found; p = p->GetNext())
                found = p != cue && p->MatchesCueName(c->name.get());
            // A character absent from the window can still be offered: 2 - 50 = -48 is above the
            // starting -100.
            if (!found)
                score -= 50;
        }
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (!best)
        return CString();
    best->offers++;
    return CString(best->name.get(), best->length);
}
