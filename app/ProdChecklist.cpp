/*
 * Keeps the checklist's wording in a fixed table and answers questions about a step from its
 * zero-based index: its texts, whether a check mark may change, and where the main frame should
 * go. Nothing here remembers progress or touches a window. The caller passes in the number of
 * steps done, stores the result and carries out the returned target. The table rows and the cases
 * in ChecklistTarget share the same numbering, so moving, adding or removing a step means changing
 * both together with ChecklistStepCount.
 */
#include "app/ProdChecklist.h"

namespace {

// Both pointers refer to string literals, so a row owns nothing and the table needs no set-up or
// release.
struct STEP {
    const char* item;
    const char* description;
};

// A row's position is its step number: row 0 activates tracking, row 18 prints the draft. One row
// too many fails to compile, but one too few would leave null pointers in the last row.
const STEP kSteps[ChecklistStepCount] = {
    {"  Activate revision tracking", "Revision tracking handles scene numbering and revision page generation."},
    {"  Proofread the script",
     "After the first production draft has been printed, any changes to the script will generate revision pages. "
     "For this reason, it's important to proofread the script now."},
    {"  Number scenes",
     "Use the Number Paragraph command (F9) to assign numbers to any action paragraphs you feel should be numbered "
     "(shots, for instance).  Note that all scene paragraphs are numbered automatically."},
    {"  Enter scene synopses", "Use the General tab of the Breakdown View to enter a synopsis for every scene."},
    {"  Assign character aliases",
     "Use the Alias command (the AKA button inside the Character Explorer window) to ensure that every character "
     "has just a single entry in the cast list. For example, \"JOE\", \"JOEY\" and \"MR. KOWALSKI\" would all be "
     "aliases for \"JOSEPH KOWALSKI\".  Tip:  Inside the Alias dialog, use drag-and-drop to assign an alias to a "
     "primary name."},
    {"  Arrange characters into order",
     "Use the Sort button inside the Character Explorer window to sort the cast by repetitions. Use drag-and-drop "
     "to fine-tune the ordering. Many production reports identify character resources by order number (#1, #2, "
     "etc), so once you've decided on an ordering you should stick to it."},
    {"  Determine properties for each character",
     "In the Character Explorer window, use the Resource Properties command to specify properties for each "
     "character. Under the General tab of the property sheet, enter the actor's name (if the part has been cast), "
     "the role type & description, and any casting notes.  If the actor will only be available within a limited "
     "time-frame, add one or more windows of availability under the Availability tab.  If the actor has a "
     "run-of-show deal, indicate this fact on the Idle Days tab."},
    {"  Make scene headers consistent",
     "Edit your scene headers to make them as consistent as possible. If a header reads INT. RICK'S PLACE - MAIN "
     "ROOM - NIGHT, for instance, then all scenes shot in the main room should use the same wording.  Also, all "
     "scene headers should include a DAY or NIGHT indicator (or DAWN, DUSK, etc). If an interior night scene can "
     "be shot during the day, use DAY FOR NIGHT as the indicator."},
    {"  Arrange locations",
     "Use the Location Explorer window to create a hierarchy of shooting locations.  Assign each set to a "
     "location.  Note that these are shooting locations rather than story locations; if a scene is shot in space, "
     "for example, the location would be a studio rather than outer space."},
    {"  Determine properties for each location",
     "Use the Resource Properties command to specify properties for the locations and sets. Under the General tab "
     "of the property sheet, enter the location's locale, description, and any notes (keep in mind that a location "
     "inherits the locale of its parent location). If necessary, windows of availability can be added from the "
     "Availability tab."},
    {"  Assign characters to scenes",
     "Any character who appears in a scene without speaking must be added to the scene manually (characters who "
     "speak are added automatically).  Use the Cast Breakdown tab of the Breakdown View to accomplish this."},
    {"  Assign other resources to scenes",
     "Use the Resource Breakdown tab of the Breakdown View to specify the resources required for each scene.  "
     "These include extras, props, special equipment, and so forth."},
    {"  Determine properties for each resource",
     "Use the Resource Properties command to specify properties for each resource created in the prior step."},
    {"  Assign each scene to a unit",
     "Use the General Breakdown tab of the Breakdown View to assign each scene to an appropriate production unit. "
     "Use the Production Units command to add or remove units. Now would also be a good time to write production "
     "notes for the scenes. "},
    {"  Determine the start date for each unit",
     "Use the date-selector at the top of the Schedule View to specify a start date for each production unit. The "
     "start date can be changed at any time, but it's a good idea to set it now, before you arrange a shooting "
     "schedule."},
    {"  Arrange a schedule for each unit",
     "Use the Auto Schedule command to generate a preliminary shooting schedule for each unit.  Use a deep search "
     "if the script contains many availability constraints or locations, or if a shallow search gives poor "
     "results.  Use drag-and-drop to fine-tune the schedule."},
    {"  Enter report strings",
     "Use the Report Strings Dialog to enter the assorted text strings that appear in the production reports, such "
     "as production title, producer, director, and so on."},
    {"  Create a budget",
     "Use the Budget Sheet to enter cost values for resources and budget accounts. Repeat the process for each "
     "production unit."},
    {"  Print and distribute the first production draft",
     "This is the draft that will be distributed to every production entity. Before printing it, it's a good idea "
     "to perform one last proof from inside the print-preview window."},
};

// Marks a column of the arrangement that stays as it is. It lies well above the tab and split
// numbers used below, so it can't be mistaken for one of them.
constexpr int KEEP = 0x80;

// Explorer tab, lower explorer tab, explorer split, primary tab, lower tab, split mode.
VIEW_PRESET Arrangement(int explorerTab, int lowerExplorerTab, int explorerSplit, int primaryTab, int lowerTab,
                        int splitMode)
{
    VIEW_PRESET p;
    p.explorerTab = BYTE(explorerTab);
    p.lowerExplorerTab = BYTE(lowerExplorerTab);
    // KEEP is 128 as an int, while this field takes it as -128. The two have the same low eight
    // bits, 0x80. The other columns get there through the BYTE casts.
    p.explorerSplit = explorerSplit == KEEP ? -128 : explorerSplit;
    p.primaryTab = BYTE(primaryTab);
    p.lowerTab = BYTE(lowerTab);
    p.splitMode = BYTE(splitMode);
    return p;
}

} // namespace

// The range is tested before the table is read, so a list selection of -1 gives an empty text and
// not a read outside the array.
CString ChecklistItemText(int step)
{
    return step >= 0 && step < ChecklistStepCount ? CString(kSteps[step].item) : CString();
}

CString ChecklistDescription(int step)
{
    return step >= 0 && step < ChecklistStepCount ? CString(kSteps[step].description) : CString();
}

// Progress is a count, so steps 0 to progress - 1 are checked and step `progress` is the next one
// due. With 5 done, checking step 5 gives 6, unchecking step 4 gives 4, and any other change gives
// -1. The step is not compared with the number of rows, so the caller must pass a real one.
int ChecklistCheckChange(int progress, int step, bool checked)
{
    if (checked && step == progress)
        return progress + 1;
    if (!checked && step == progress - 1)
        return progress - 1;
    // Refusal has to be -1 because 0 is a valid answer: unchecking step 0 with one step done
    // leaves none done.
    return -1;
}

// Each case sets just the fields that differ from the defaults in CHECKLIST_TARGET. A case that
// leaves out firstScene therefore doesn't move the current paragraph, and one that leaves out
// sheetKind asks for an open property sheet to be closed.
CHECKLIST_TARGET ChecklistTarget(int step)
{
    // The four sets number different columns and overlap: 0 is SCENES, SCRIPT, GENERAL or
    // NOT_SPLIT depending on the argument it is passed for. The order of the arguments to
    // Arrangement is what gives a number its meaning.
    enum { SCENES = 0, CHARACTERS = 1, LOCATIONS = 2, RESOURCES = 4 };
    enum { SCRIPT = 0, SCHEDULE = 3 };
    enum { GENERAL = 0, CAST = 1, OTHER = 2 };
    enum { NOT_SPLIT = 0, BREAKDOWN = 3 };
    CHECKLIST_TARGET t;
    // Set up front for all the real arrangements; the default case alone takes it back.
    t.arrange = true;
    switch (step) {
    case 1:
    case 2:
        t.preset = Arrangement(SCENES, 0, 0, SCRIPT, 0, NOT_SPLIT);
        t.firstScene = true;
        break;
    // Synopses and production units are both entered on the General tab, so these two distant
    // steps share one arrangement.
    case 3:
    case 13:
        t.preset = Arrangement(SCENES, 0, 0, SCRIPT, GENERAL, BREAKDOWN);
        t.firstScene = true;
        break;
    // The three character steps share the explorer tab and differ in what opens with it: step 4
    // posts a command, step 6 opens a sheet, step 5 does neither. The split mode alone is KEEP;
    // the plain zeros select tab 0.
    case 4:
    case 5:
    case 6:
        t.preset = Arrangement(CHARACTERS, 0, 0, 0, 0, KEEP);
        t.command = step == 4 ? 33138u : 0u;
        t.sheetKind = step == 6 ? 14 : 0;
        break;
    case 7:
    case 8:
        t.preset = Arrangement(LOCATIONS, 0, 0, SCRIPT, 0, NOT_SPLIT);
        t.firstScene = true;
        break;
    // Works on the explorer and a property sheet, not on the script, so the split mode is kept and
    // no scene is selected.
    case 9:
        t.preset = Arrangement(LOCATIONS, 0, 0, 0, 0, KEEP);
        t.sheetKind = 12;
        break;
    // This step and the next pair an explorer tab with the matching breakdown tab: characters with
    // the cast, resources with the others. Both resources and scene are then in view for
    // assigning.
    case 10:
        t.preset = Arrangement(CHARACTERS, 0, 0, SCRIPT, CAST, BREAKDOWN);
        t.firstScene = true;
        break;
    case 11:
        t.preset = Arrangement(RESOURCES, 0, 0, SCRIPT, OTHER, BREAKDOWN);
        t.firstScene = true;
        break;
    case 12:
        t.preset = Arrangement(RESOURCES, 0, 0, 0, 0, KEEP);
        t.sheetKind = 11;
        break;
    // The one arrangement that splits the explorer, with locations in the main tab and resources
    // in the lower one, and the one that shows the schedule in place of the script.
    case 14:
    case 15:
        t.preset = Arrangement(LOCATIONS, RESOURCES, 1, SCHEDULE, GENERAL, BREAKDOWN);
        t.firstScene = true;
        break;
    // These steps are done in windows opened by a command, so both split columns are kept. The tab
    // columns are 0, which is a tab number and not KEEP.
    case 16:
    case 17:
    case 18:
        t.preset = Arrangement(0, 0, KEEP, 0, 0, KEEP);
        t.command = step == 16 ? 33135u : step == 17 ? 33209u : 33187u;
        break;
    // Reached by step 0 and by any index outside 1 to 18. The preset is not filled in here, so a
    // caller must look at `arrange` before using it.
    default:
        t.arrange = false;
        break;
    }
    return t;
}

// The text follows the document's present tracking state, not the check mark of step 0, so the two
// may differ.
CString ChecklistTrackingMessage(bool tracking)
{
    return tracking ? "Revision tracking is already active." : "To activate revision tracking, go to the 'Production' menu.";
}
