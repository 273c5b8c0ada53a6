/*
 * Turns short scripts held as marked-up text into documents. Each line of a text becomes one
 * paragraph whose type comes from the line's first letter, and the paragraphs are linked in text
 * order behind the document's sentinel. The preset format goes into the document's print setup
 * before the first paragraph is added; the conversion of headings, the layout and the integrity
 * check follow once the last one is linked. The table of samples is constant, and the caller
 * supplies the document and saves the result.
 */
#include "tools/payloadgen/SampleScripts.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "tools/payloadgen/PresetFormats.h"

#include <cstring>
#include <string>

namespace {

// The raw string opens directly before the first type letter, because a line break there would
// give an empty first line. A parenthetical such as "(yawning)" stays at the front of its D line
// and has no paragraph of its own. The other two texts are laid out the same way.
const char* const kFeature = R"(I FADE IN:
S EXT. HARBOUR ROAD - DAWN
A Fog rolls off the water. A delivery van idles at the kerb, its back doors open. NORA BELL (40s, oilskin coat, a clipboard she trusts more than people) counts crates.
C NORA
D Eleven. There should be twelve.
A TOMAS (20s), the driver, leans out of the cab.
C TOMAS
D (yawning) The twelfth is coming on the ferry.
C NORA
D The ferry doesn't run on Sundays.
A Tomas checks his phone. Checks it again.
C TOMAS
D Then the twelfth is not coming.
T CUT TO:
S INT. BELL'S FISH MARKET - CONTINUOUS
A A long tiled room, cold enough to see your breath. Ice in steel trays. Nora pushes through the plastic curtain with the first crate.
A Behind the counter, her father ARTHUR (70s) is asleep on a stool, a radio murmuring the shipping forecast.
C NORA
D Dad. We're one short.
C ARTHUR
D (without opening his eyes) Then sell eleven.
A She sets the crate down hard enough to wake him properly.
C NORA
D It's the Hendry order. They pay for twelve or they pay for none.
A Arthur opens one eye, then the other.
C ARTHUR
D Then we go and get the twelfth.
T DISSOLVE TO:
S EXT. FERRY SLIPWAY - DAY
A The slipway is empty but for gulls. Across the water, the island sits in the fog like a rumour. Nora and Arthur stand at the edge.
C ARTHUR
D Your mother rowed this once. In worse than this.
C NORA
D Mum was mad.
C ARTHUR
D (smiling) She was right, though.
A Nora looks at the rowing boat tied below them. Then at the fog. Then at her father.
T FADE OUT.
)";

const char* const kThreeCamera = R"(N ACT ONE
Q SCENE A
S INT. THE CORNER FLAT - LIVING ROOM - NIGHT
A The flat is mid-move: boxes everywhere, one lamp, no lampshade. PRIYA (30) sits on a box labelled FRAGILE. Her flatmate DEV (30) enters with a pizza.
C DEV
D I got the last pizza in the city.
C PRIYA
D You're sitting on my grandmother's china.
A Dev looks down. He is not sitting. She is.
C DEV
D You're sitting on your grandmother's china.
A Priya stands. A small crunch. They both freeze.
C PRIYA
D That was the pizza.
C DEV
D That was not the pizza.
T CUT TO:
Q SCENE B
S INT. THE CORNER FLAT - KITCHEN - CONTINUOUS
A Dev puts the pizza in the empty fridge, for safety. The fridge light is the only light.
C DEV
D We agreed. Nothing breakable until the shelves are up.
C PRIYA
D The shelves are a concept, Dev.
T FADE OUT.
N ACT TWO
Q SCENE C
S INT. THE CORNER FLAT - LIVING ROOM - LATER
A The shelves are up. They lean. A single teacup sits on the top shelf like a trophy.
C PRIYA
D One survivor.
C DEV
D To Grandma.
A They raise pizza slices. The shelf creaks. They lower the slices, very slowly.
)";

const char* const kTapeLive = R"(N ACT ONE
S INT. STUDIO ONE - THE MORNING DESK - DAY
A Lights up on the morning show set. Two presenters, JUNE (50s, unflappable) and RICKY (20s, very flappable), at the desk.
C JUNE
D Good morning, and welcome back. If you're just joining us, our cooking segment has been cancelled.
C RICKY
D Because of the fire.
C JUNE
D Because of the schedule.
A A FLOOR MANAGER crosses behind them carrying a fire extinguisher.
C RICKY
D Coming up after the break: the weather, and the weather again, in case it changed.
S INT. STUDIO ONE - THE WEATHER WALL - CONTINUOUS
A Ricky stands at a green wall. On the monitor he is in front of a map. He points confidently at the wrong country.
C JUNE (V.O.)
D Ricky, that's Portugal.
C RICKY
D And it's lovely there today.
T CUT TO:
S INT. STUDIO ONE - THE MORNING DESK - DAY
A June alone at the desk. She smiles into camera one.
C JUNE
D That's all from us. Tomorrow: the cooking segment. We hope.
T FADE OUT.
)";

// The second name in an entry is compared character by character with the presets' file names, so
// the two must be spelled alike, extension included.
const std::vector<SAMPLE_SCRIPT> kSamples = {
    {"Sample Script.scp", "Feature.stp", kFeature},
    {"TV Three Cam Sample.scp", "TV-ThreeCamera.stp", kThreeCamera},
    {"TV Tape Live Sample.scp", "TV-TapeLive.stp", kTapeLive},
};

// 'A' has no case of its own: it reaches PT_ACTION through the default, and so does a letter that
// is not in the list.
BYTE TypeOf(char letter)
{
    switch (letter) {
    case 'I': return PT_TRANS_IN;
    case 'S': return PT_SCENE;
    case 'C': return PT_CUE;
    case 'D': return PT_DIALOGUE;
    case 'T': return PT_TRANS_OUT;
    case 'N': return PT_ACT;
    case 'Q': return PT_SEQUENCE;
    default: return PT_ACTION;
    }
}

} // namespace

const std::vector<SAMPLE_SCRIPT>& SampleScripts() { return kSamples; }

// Expects a document that is already set up as new, since paragraphs go in directly after the
// sentinel. When no preset has the sample's format name, the print setup keeps what it held and
// the build goes on.
bool BuildSampleScript(CTaviDoc& doc, const SAMPLE_SCRIPT& sample)
{
    for (const PRESET_FORMAT& preset : PresetFormats())
        if (std::strcmp(preset.file, sample.format) == 0)
            MakePresetFormat(preset, doc.GetPrintSetup());
    // The paragraphs are the document's starting content, so linking them is kept out of undo;
    // ResumeUndo must follow on the way out of the loop.
    doc.SuspendUndo();
    CParagraph* last = doc.GetSentinel();
    // A last line without a line break ends at the terminator: end is null, the rest of the text
    // is taken, and line lands on the zero that stops the loop.
    for (const char* line = sample.text; *line;) {
        const char* end = std::strchr(line, '\n');
        const std::string text(line, end ? size_t(end - line) : std::strlen(line));
        line = end ? end + 1 : line + text.size();
        // A letter and a space with nothing behind them make two characters, so blank lines and
        // lines without text add no paragraph.
        if (text.size() < 3)
            continue;
        // Skips the letter and the space: "C NORA" gives the text "NORA" and the type PT_CUE.
        auto* para = new CParagraph(CString(text.c_str() + 2), TypeOf(text[0]));
        doc.LinkParagraphAfter(para, last);
        // Done once the paragraph is linked, and for dialogue alone, where parentheticals occur.
        if (para->GetType() == PT_DIALOGUE)
            doc.SpaceDialogueParensOf(para);
        // Moving the anchor keeps the text's order; linking after the sentinel again would reverse
        // it.
        last = para;
    }
    doc.ResumeUndo();
    // Headings get their details and breakdown pages as a document read from a file does.
    doc.ConvertVersion1();
    doc.LayoutAllParagraphs();
    // Building the sample is not an edit, so the document is handed over as unmodified.
    doc.SetModifiedFlag(FALSE);
    // CheckIntegrity reports true for a damaged document, hence the negation.
    return !doc.CheckIntegrity(true);
}
