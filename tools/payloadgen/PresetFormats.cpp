/*
 * Holds the shipped page setups as a table of small adjusters, each listing only how a preset
 * differs from the factory defaults. Making a preset resets the setup, runs its adjuster, sets the
 * description and clamps the margins. Some adjusters assign values outright, while others add to
 * margins or set extra flags, so their result depends on the defaults they start from.
 */
#include "tools/payloadgen/PresetFormats.h"

#include "format/CPrintSetup.h"

namespace {

// Every text column moves right by `inches` (a binding edge, a narrower page).
void Shift(CPrintSetup& s, float inches)
{
    // The two unused slots keep their margins; Widen skips the same ones, so the two can be
    // combined freely.
    for (int slot = 0; slot < FORMAT_SLOTS; ++slot) {
        if (slot == FMT_UNUSED5 || slot == FMT_UNUSED8)
            continue;
        s.m_leftMargins[slot] += inches;
        s.m_rightMargins[slot] += inches;
    }
    // Scene numbers, page number, revision marks and the \"more\" position move along, which keeps
    // their distance from the left margins.
    s.m_leftSceneAt += inches;
    s.m_rightSceneAt += inches;
    s.m_pageNumberAcross += inches;
    s.m_revisionMarkAt += inches;
    s.m_moreAt += inches;
}

// Every right margin moves by `inches` (wider or narrower columns).
void Widen(CPrintSetup& s, float inches)
{
    for (int slot = 0; slot < FORMAT_SLOTS; ++slot)
        if (slot != FMT_UNUSED5 && slot != FMT_UNUSED8)
            s.m_rightMargins[slot] += inches;
}

void BlankLinesBefore(CPrintSetup& s, int slot, int lines) { s.m_types[slot].blankBefore = lines; }

// Paper of A4 size is taller and narrower than Letter: the columns keep their width and
// the right edge stays 0.3 in from where Letter's was.
void A4(CPrintSetup& s)
{
    // Right margins take both steps, -0.1 and -0.2, which makes the 0.3 in; left margins and the
    // scene number positions move by 0.1 in only.
    Shift(s, -0.1f);
    Widen(s, -0.2f);
}

// Shared base of the tape and three-camera presets. Flags are or-ed in, so those the defaults
// already set stay on. It leaves the act and sequence indicators alone, and the callers set them
// afterwards.
void TvMultiCamera(CPrintSetup& s)
{
    // Tape and three-camera shows: action in capitals, dialogue double spaced, scene
    // headings underlined and starting new pages.
    s.m_types[FMT_ACTION].flags |= TF_CAPS;
    s.m_types[FMT_DIALOGUE].blankWithin = 1;
    s.m_types[FMT_SCENE].flags |= TF_UNDERLINE | TF_NEW_PAGE;
    s.m_types[FMT_ACT].flags |= TF_CENTRED | TF_NEW_PAGE;
    s.m_leftMargins[FMT_DIALOGUE] = 2.5f;
    s.m_rightMargins[FMT_DIALOGUE] = 6.5f;
    s.m_leftMargins[FMT_CUE] = 3.5f;
}

// An empty adjuster means the factory defaults as they are: AMPAS.stp and Feature.stp differ only
// in name and description.
const std::vector<PRESET_FORMAT> kPresets = {
    {"AMPAS_L.stp", "Academy screenplay format, left-aligned scene numbers",
     [](CPrintSetup& s) { s.m_rightSceneNumbers = 0; }},
    {"AMPAS.stp", "Academy screenplay format", [](CPrintSetup&) {}},
    {"Brenlow.stp", "Feature film, wide dialogue",
     [](CPrintSetup& s) {
         s.m_leftMargins[FMT_DIALOGUE] = 2.3f;
         s.m_rightMargins[FMT_DIALOGUE] = 6.3f;
     }},
    {"Feature A4.stp", "Feature film on A4 paper", [](CPrintSetup& s) { A4(s); }},
    {"Feature A4 (tall).stp", "Feature film on A4 paper, using its full height",
     [](CPrintSetup& s) {
         // A4 changes horizontal positions only, so the top and bottom margins set here are
         // independent of it.
         A4(s);
         s.m_topMargin = 0.8f;
         s.m_bottomMargin = 0.6f;
     }},
    {"Feature_Loose.stp", "Feature film, generous spacing (runs long)",
     [](CPrintSetup& s) {
         s.m_topMargin = 1.2f;
         s.m_bottomMargin = 1.2f;
         BlankLinesBefore(s, FMT_SCENE, 2);
     }},
    {"Feature.stp", "Standard setup for feature film", [](CPrintSetup&) {}},
    {"Feature_Tight.stp", "Feature film, tight spacing (runs short)",
     [](CPrintSetup& s) {
         s.m_topMargin = 0.7f;
         s.m_bottomMargin = 0.6f;
         s.m_lineSpacing = 228;
     }},
    {"Play_Alternate.stp", "Stage play, cues centred",
     [](CPrintSetup& s) {
         s.m_dialogueStyle = 2;
         s.m_types[FMT_CUE].flags |= TF_CENTRED;
         s.m_leftMargins[FMT_DIALOGUE] = 1.5f;
         s.m_rightMargins[FMT_DIALOGUE] = 7.5f;
     }},
    {"Play.stp", "Stage play",
     [](CPrintSetup& s) {
         s.m_dialogueStyle = 2;
         s.m_leftMargins[FMT_CUE] = 1.5f;
         s.m_leftMargins[FMT_DIALOGUE] = 2.5f;
         s.m_rightMargins[FMT_DIALOGUE] = 7.5f;
         s.m_leftMargins[FMT_ACTION] = 3.0f;
     }},
    {"Proof_DblSpc.stp", "Proofreading copy, double spaced",
     [](CPrintSetup& s) {
         // Only these three types are double spaced; scene headings and cues keep their default
         // spacing within.
         for (int slot : {FMT_ACTION, FMT_DIALOGUE, FMT_PAREN})
             s.m_types[slot].blankWithin = 1;
     }},
    {"Proof_Left.stp", "Proofreading copy, notes margin on the left",
     [](CPrintSetup& s) {
         // The columns move right and narrow, so the right edge stays on the paper.
         Shift(s, 0.5f);
         // On the right margins the two steps cancel out, +0.5 and -0.5, while the left ones end
         // 0.5 in further in: a column from 1.5 to 7.5 becomes 2.0 to 7.5.
         Widen(s, -0.5f);
     }},
    {"Proof_Right.stp", "Proofreading copy, notes margin on the right",
     [](CPrintSetup& s) {
         Shift(s, -0.4f);
         // Right margins move by -0.4 and -0.6, 1.0 in altogether, and left ones by -0.4, so each
         // column loses 0.6 in of width.
         Widen(s, -0.6f);
     }},
    {"Ostrade.stp", "Feature film, bold scene headings",
     [](CPrintSetup& s) {
         s.m_types[FMT_SCENE].flags |= TF_BOLD;
         s.m_boldSceneNumbers = 1;
     }},
    {"TV-Filmed.stp", "Filmed television drama",
     [](CPrintSetup& s) {
         s.m_types[FMT_ACT].flags |= TF_CENTRED | TF_UNDERLINE | TF_NEW_PAGE;
         s.m_actIndicator = 4;
     }},
    {"TV-TapeLive.stp", "Television, tape or live", [](CPrintSetup& s) { TvMultiCamera(s); }},
    {"TV-ThreeCamera.stp", "Television, three-camera comedy",
     [](CPrintSetup& s) {
         TvMultiCamera(s);
         s.m_actIndicator = 4;
         s.m_sequenceIndicator = 2;
     }},
    {"TV-ThreeCamera2.stp", "Television, three-camera comedy, scene letters in the page numbers",
     [](CPrintSetup& s) {
         TvMultiCamera(s);
         s.m_actIndicator = 3;
         s.m_sequenceIndicator = 2;
         s.m_combineIndicators = 1;
     }},
};

} // namespace

const std::vector<PRESET_FORMAT>& PresetFormats() { return kPresets; }

void MakePresetFormat(const PRESET_FORMAT& preset, CPrintSetup& setup)
{
    // The reset has to come first because adjusters add to what they find: A4 run twice on one
    // setup would pull the right margins in by 0.6 in instead of 0.3.
    setup.SetFactoryDefaults();
    preset.adjust(setup);
    setup.m_description = preset.description;
    // Clamping comes last, since adjusters move margins without checking any limits.
    setup.ClampMargins();
}
