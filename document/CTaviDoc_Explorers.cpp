// What the explorer trees ask of the document: an element's summary for the hover tips,
// the Insert and Delete Header gates, the Sort By question, the names of new resources.
#include "document/CTaviDoc.h"

#include "document/IStoryDialogs.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "story/CStep.h"
#include "story/CThread.h"

namespace {

// Tips are built up in one string through AddLine, which drops empty lines, so a caller can hand
// over optional text without testing it. GetElementSummary takes resources first, by their flag,
// and returns from that branch; threads, steps and detail elements go through the switch after it.
// The other methods are short answers drawn from the current paragraph, the current outline, the
// dialogs interface or the resource list.
constexpr int kSceneListLength = 60;

// The break goes in front of a line, not after it, so the text never ends in an empty row.
void AddLine(CString& out, const CString& line)
{
    if (line.IsEmpty())
        return;
    if (!out.IsEmpty())
        out += "\n";
    out += line;
}

CString Trimmed(const CString& text)
{
    CString t = text;
    t.Trim();
    return t;
}

} // namespace

// A null element, or a type no branch handles, gives an empty string. The casts are unchecked and
// rely on the flag and type tested before them.
CString CTaviDoc::GetElementSummary(const CElement* element) const
{
    CString out;
    if (!element)
        return out;
    const BYTE type = element->GetType();
    if (element->HasFlag(ELF_RESOURCE)) {
        const auto* resource = static_cast<const CResource*>(element);
        int scenes = 0;
        // A page adds at most one, however often the resource occurs on it.
        for (CElement* e : m_breakdownPages)
            scenes += static_cast<CBreakdownPage*>(e)->HasResource(resource) ? 1 : 0;
        if (type == ET_RESOURCE)
            AddLine(out, "Category: " + GetCategoryName(resource->GetCategory()));
        if (type == ET_LOCATION) {
            // Only direct children count. If location A holds set S1 and location B, and B holds
            // set S2, the tip for A says one set and one location within.
            int sets = 0, places = 0;
            for (CElement* e : m_resources)
                if ((e->GetType() == ET_SET || e->GetType() == ET_LOCATION) &&
                    static_cast<CLocationResource*>(e)->GetParent() == element)
                    (e->GetType() == ET_SET ? sets : places)++;
            AddLine(out, CString::Formatted("Sets: %d", sets));
            if (places)
                AddLine(out, CString::Formatted("Locations within: %d", places));
        } else {
            // The scene numbers while they are a few; a long list is cut at a comma.
            CString list = FormatSceneList(element, nullptr);
            // With the last comma of the first 60 characters at index 57, 57 characters are kept
            // and ", ..." follows. Without a comma ReverseFind gives -1, and the cut falls at 60.
            if (list.GetLength() > kSceneListLength) {
                const int cut = list.Left(kSceneListLength).ReverseFind(',');
                list = list.Left(cut > 0 ? cut : kSceneListLength) + ", ...";
            }
            AddLine(out, CString::Formatted("Scenes: %d", scenes) + (list.IsEmpty() ? CString() : "  (" + list + ")"));
        }
        // Sets and locations share CLocationResource, so one cast serves both; one without a
        // parent gets no line.
        if (type == ET_SET || type == ET_LOCATION)
            if (const CLocationResource* parent = static_cast<const CLocationResource*>(element)->GetParent())
                AddLine(out, "Location: " + parent->GetName());
        if (type == ET_CHARACTER) {
            const auto* character = static_cast<const CCharacterResource*>(element);
            AddLine(out, CString::Formatted("Cues: %d", GetTotalSceneQuantity(element)));
            CString aliases;
            const CStringList& list = character->GetAliases();
            for (int i = 0; i < list.GetCount(); i++)
                aliases += (aliases.IsEmpty() ? "" : ", ") + list.GetAt(i);
            if (!aliases.IsEmpty())
                AddLine(out, "Aliases: " + aliases);
        }
        // Text of nothing but blanks is trimmed to empty, and AddLine then leaves it out.
        AddLine(out, Trimmed(element->GetName(4)));
        return out;
    }
    switch (type) {
    case ET_THREAD: {
        const auto* thread = static_cast<const CThread*>(element);
        int steps = 0;
        // The type test must come first: m_chrono is not limited to steps here, and the cast holds
        // only for ET_STEP.
        for (CElement* e : m_chrono)
            steps += e->GetType() == ET_STEP && static_cast<CStep*>(e)->GetThread() == thread ? 1 : 0;
        AddLine(out, Trimmed(thread->GetLabel(false)));
        AddLine(out, CString::Formatted("Steps: %d", steps));
        if (thread->GetParent())
            AddLine(out, "Part of: " + thread->GetParent()->GetName());
        break;
    }
    case ET_STEP: {
        const auto* step = static_cast<const CStep*>(element);
        AddLine(out, "Thread: " + (step->GetThread() ? step->GetThread()->GetName() : CString("none")));
        if (step->GetImplemented())
            AddLine(out, "Implemented");
        if (step->GetOffScreen())
            AddLine(out, "Off screen (O.S.)");
        if (const CElement* scene = FindStepSceneDetail(step))
            AddLine(out, "Scene: " + scene->GetName());
        break;
    }
    case ET_SCENE_DETAIL:
    case ET_SEQUENCE_DETAIL:
    case ET_ACT_DETAIL: AddLine(out, Trimmed(element->GetName(1))); break;
    default: break;
    }
    return out;
}

bool CTaviDoc::CanDeleteHeader() const { return m_curOutline && m_curOutline->HasFlag(ELF_OUTLINE_MARK); }

// Pass null to ask only whether the command applies. On false the text is left untouched, and a
// type other than act or sequence gets the scene wording.
bool CTaviDoc::UpdateInsertHeaderText(CString* text) const
{
    if (!IsParagraphInScript(m_curPara) || m_curPara->GetOutlineLevel() < 2)
        return false;
    if (text) {
        const BYTE type = m_curPara->GetType();
        *text = type == PT_ACT        ? "Insert Act Header\tIns"
                : type == PT_SEQUENCE ? "Insert Sequence Header\tIns"
                                      : "Insert Scene Header\tIns";
    }
    return true;
}

// Without a dialogs interface the answer is -1, so callers must handle it.
int CTaviDoc::AskSortOrder()
{
    IStoryDialogs* dialogs = GetStoryDialogs();
    return dialogs ? dialogs->AskSortOrder() : -1;
}

CString CTaviDoc::MakeUntitledResourceName(int category)
{
    const char* pattern = category == CAT_CAST       ? "UNTITLED CHARACTER %d"
                          : category == CAT_LOCATION ? "untitled location %d"
                                                     : "untitled resource %d";
    // The first number no resource, character, location, set or alias uses.
    const int limit = m_resources.GetCount() + 1;
    // A false result from ValidateResourceName ends the search. With 3 resources the loop tries 1,
    // 2 and 3, and falls through to 4 if each is taken.
    int n = 1;
    for (; n < limit; n++)
        if (!ValidateResourceName(CString::Formatted(pattern, n), nullptr, -1, false))
            break;
    return CString::Formatted(pattern, n);
}
