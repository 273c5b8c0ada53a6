/*
 * Builds budget accounts and fills a budget with a default set of fringes and a default chart of
 * accounts. The chart is written as static tables of GROUP rows, some of which point to LINE rows;
 * AddGroups and AddLine walk them and pick a factory by the row's kind letter. Lines are placed by
 * number inside their group, while groups are appended in table order, so the tables fix where the
 * totals stand. The factories share m_unitsText, which supplies the units label of quantity and
 * rate lines and has to be set before such a line is created. Fringes and percent bases are tied
 * to their targets by name, so spellings must agree across the tables.
 */
#include "budget/CBudgetChart.h"

#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "budget/CBudgetFlatComponent.h"
#include "budget/CBudgetFringeAcct.h"
#include "budget/CBudgetLeafAcct.h"
#include "budget/CBudgetPSWComponent.h"
#include "budget/CBudgetParentAcct.h"
#include "budget/CBudgetPcntAcct.h"
#include "budget/CBudgetQtyRateComponent.h"
#include "budget/CBudgetResourceAcct.h"
#include "budget/CBudgetSumAcct.h"
#include "budget/CBudgetUnitAcct.h"
#include "budget/IBudgetDocument.h"

#include <iterator>

// ---- factories

CBudgetLeafAcct* CBudgetChart::CreateLeafAcct(const char* number, const char* description, int kind,
                                              const char* formula)
{
    auto* account = new CBudgetLeafAcct(&m_budget);
    account->SetNumber(number);
    account->SetDescription(description);
    // The units text carries over from one quantity and rate line to the next, until a line of
    // another kind sets it back to QTY. A caller that creates a LINE_QTYRATE account without
    // setting m_unitsText first therefore gets the label of whatever came before.
    if (kind != LINE_QTYRATE)
        m_unitsText = "QTY";
    CBudgetComponentList& parts = account->Components();
    switch (kind) {
    // The formula serves as the amount here and as the quantity in the LINE_QTYRATE case; LINE_PSW
    // ignores it. Null becomes an empty text in both cases that use it.
    case LINE_FLAT: {
        auto* flat = new CBudgetFlatComponent(&m_budget);
        flat->m_amount = formula ? formula : "";
        parts.Insert(flat);
        break;
    }
    case LINE_PSW: {
        // This kind starts with two components, studio days before location days, whose m_shoot
        // formulas refer to the names @StudioDays and @LocDays. A change to either name has to be
        // matched wherever those names are defined.
        auto* studio = new CBudgetPSWComponent(&m_budget);
        studio->SetName("STUDIO ZONE DAYS");
        studio->m_shoot = "@StudioDays";
        auto* location = new CBudgetPSWComponent(&m_budget);
        location->SetName("LOCATION DAYS");
        location->m_shoot = "@LocDays";
        parts.Insert(studio);
        parts.Insert(location);
        break;
    }
    case LINE_QTYRATE: {
        auto* qr = new CBudgetQtyRateComponent(&m_budget);
        qr->m_quantity = formula ? formula : "";
        qr->m_unitsLabel = m_unitsText;
        parts.Insert(qr);
        break;
    }
    // An unknown kind still yields an account, just one without components.
    default:
        break;
    }
    return account;
}

CBudgetResourceAcct* CBudgetChart::CreateResourceAcct(const char* number, int category, int subtype,
                                                      const char* assocName)
{
    auto* account = new CBudgetResourceAcct(&m_budget);
    account->SetNumber(number);
    IBudgetDocument* document = m_budget.GetDocument();
    // With a document the name comes from its own category list. Without one the predefined names
    // serve, and the range test keeps an index outside 0 to 19 from reading past that table,
    // giving an empty name instead.
    account->SetCategoryName(document ? document->GetCategoryName(category)
                                      : CString(category >= 0 && category < 20
                                                    ? IBudgetDocument::PredefinedCategories[category]
                                                    : ""));
    account->m_subtype = subtype;
    // A named associated cost, such as Security under a location category, becomes the description
    // and is marked by m_assocCost. Null and empty names are treated alike: the account is then
    // described by its category, so this step has to stay after the category name is set.
    if (assocName && *assocName) {
        account->SetDescription(assocName);
        account->m_assocCost = 1;
    } else {
        account->SetDescription(account->m_category);
    }
    // These are the props, set dressing, hair, makeup and location categories, numbered as in the
    // enum further down. Wardrobe (5) and vehicles (3) are not among them, so their accounts keep
    // the constructor's value of the flag. Renumbering a category means changing this test as
    // well.
    if (category == 0 || category == 1 || category == 6 || category == 7 || category == 17)
        account->m_excludeNoCost = 1;
    return account;
}

CBudgetParentAcct* CBudgetChart::CreateParentAcct(const char* number, const char* description)
{
    auto* account = new CBudgetParentAcct(&m_budget);
    account->SetNumber(number);
    account->SetDescription(description);
    return account;
}

CBudgetSumAcct* CBudgetChart::CreateSumAcct(const char* description, int mode)
{
    // No number is set, so number searches and order checks pass over a sum account and its
    // position in the list is all that says where it belongs.
    auto* account = new CBudgetSumAcct(&m_budget);
    account->SetDescription(description);
    account->m_mode = mode;
    return account;
}

CBudgetPcntAcct* CBudgetChart::CreatePcntAcct(const char* number, const char* description, const char* baseName,
                                              double percent)
{
    auto* account = new CBudgetPcntAcct(&m_budget);
    account->SetNumber(number);
    account->SetDescription(description);
    // The base is kept as a name, not as a pointer, so the account can be created before the
    // account it refers to. The percent is a fraction: the chart passes 0.1 and 0.035.
    account->m_baseName = baseName ? baseName : "";
    account->m_percent = percent;
    return account;
}

CBudgetFringeAcct* CBudgetChart::CreateFringeAcct(const char* number, const char* description)
{
    auto* account = new CBudgetFringeAcct(&m_budget);
    account->SetNumber(number);
    account->SetDescription(description);
    return account;
}

CBudgetUnitAcct* CBudgetChart::CreateUnitAcct(const char* number, const char* description)
{
    auto* account = new CBudgetUnitAcct(&m_budget);
    account->SetNumber(number);
    account->SetDescription(description);
    return account;
}

void CBudgetChart::InsertAcctByNumber(CBudgetAcct* parent, CBudgetAcct* account)
{
    // Does nothing when the parent is null or has no child list, and the Add functions still
    // return the account in that case, with no list holding a reference on it. An account numbered
    // 15 goes between 10 and 20; one without a number goes to the end, because FindInsertPoint
    // answers null for it.
    CBudgetAcctList* list = parent ? parent->GetChildList() : nullptr;
    if (!list || !account)
        return;
    list->Insert(account, list->FindInsertPoint(account->GetNumber()));
}

CBudgetLeafAcct* CBudgetChart::AddDetailAcct(CBudgetAcct* parent, const char* number, const char* description,
                                             int kind, const char* formula)
{
    // The returned pointer is for further set-up, such as adding fringes. Once the account is
    // inserted, the list's reference is what keeps it, so the caller must not delete it.
    CBudgetLeafAcct* account = CreateLeafAcct(number, description, kind, formula);
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetResourceAcct* CBudgetChart::AddResourceAcct(CBudgetAcct* parent, const char* number, int category,
                                                   int subtype, const char* assocName)
{
    CBudgetResourceAcct* account = CreateResourceAcct(number, category, subtype, assocName);
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetParentAcct* CBudgetChart::AddParentAcct(CBudgetAcct* parent, const char* number, const char* description)
{
    CBudgetParentAcct* account = CreateParentAcct(number, description);
    InsertAcctByNumber(parent, account);
    return account;
}

CBudgetPcntAcct* CBudgetChart::AddPcntAcct(CBudgetAcct* parent, const char* number, const char* description,
                                           const char* baseName, double percent)
{
    CBudgetPcntAcct* account = CreatePcntAcct(number, description, baseName, percent);
    InsertAcctByNumber(parent, account);
    return account;
}

// ---- fringes

void CBudgetChart::AddDefaultFringes()
{
    // Percents are fractions, FICA's 0.0765 being 7.65 percent. AddUnionFringes attaches fringes
    // by these names, so a row renamed or dropped here needs the same change in its two name
    // arrays.
    static const struct {
        const char* name;
        double percent;
        int ceiling;
    } defaults[] = {
        {"FICA", 0.0765, 64500}, {"FUI", 0.008, 7000},       {"SUI", 0.054, 7000},    {"Worker's Comp", 0.0398, 0},
        {"Medicare", 0.0145, 135000}, {"Payroll Srvc", 0.0145, 0}, {"WGA", 0.125, 202000}, {"DGA", 0.132, 250000},
        {"SAG", 0.133, 200000},  {"IATSE", 0.1172, 0},      {"AFM", 0.13, 0},        {"Teamsters", 0.13, 0},
    };
    for (const auto& d : defaults)
        m_budget.InsertFringe(m_budget.CreateFringe(d.name, nullptr, d.percent, d.ceiling));
}

void CBudgetChart::AddUnionFringes(CBudgetAcct* account, int unionCode)
{
    // Every name in both arrays also appears in the default fringe table. The six general ones go
    // to an account whatever its union code is.
    static const char* const general[] = {"FICA", "FUI", "SUI", "Worker's Comp", "Payroll Srvc", "Medicare"};
    static const char* const unions[] = {"WGA", "DGA", "SAG", "IATSE", "AFM", "Teamsters"};
    if (!account)
        return;
    for (const char* name : general)
        account->AddFringeName(name);
    // Codes count from 1 while the array counts from 0, so 1 gives WGA and 6 gives Teamsters; the
    // array has to stay in the order of the UNION_ codes. Any other code adds no union fringe,
    // leaving the account with the general six.
    if (unionCode >= 1 && unionCode <= 6)
        account->AddFringeName(unions[unionCode - 1]);
}

// ---- the default chart

namespace {
// Short names that keep the tables below readable. N and G differ: N leaves a line without any
// fringes, while G still gives it the six general ones. N must not equal a union code, since
// AddLine tests for it before asking for fringes.
enum { N = -1, G = CBudgetChart::UNION_NONE, WGA = CBudgetChart::UNION_WGA, DGA = CBudgetChart::UNION_DGA,
       SAG = CBudgetChart::UNION_SAG, IATSE = CBudgetChart::UNION_IATSE, AFM = CBudgetChart::UNION_AFM,
       TEAM = CBudgetChart::UNION_TEAMSTERS };
// Resource categories and subtypes.
enum { PROPS = 0, SETDRESS = 1, STUNTS = 2, VEHICLES = 3, ANIMALS = 4, WARDROBE = 5, HAIR = 6, MAKEUP = 7,
       // These values index the category names and are compared as plain numbers in
       // CreateResourceAcct, so they cannot be reordered freely.
       SPECIALEQ = 8, MECHFX = 12, STANDINS = 13, ATMOS = 14, SILENT = 15, SPECIAL = 16, LOCATION = 17, CAST = 19 };
// A subtype has meaning only together with its category: 1 is PRINCIPAL for cast lines but STAGE
// for location lines. ALL is used for the categories that the tables do not divide.
enum { ALL = 0, PRINCIPAL = 1, SUPPORTING = 2, DAYPLAYERS = 3, STAGE = 1, LOCAL = 2, REMOTE = 3 };
} // namespace

// One line under a group: F, P and Q detail lines, R resource accounts, V a parent of the
// vehicle lines.
struct CBudgetChart::LINE {
    // Numbers are compared as text, byte by byte, so they need their leading zero: "5" would sort
    // after "10", while "05" sorts before it. They are relative to the group, which is why 05 and
    // 95 can occur in one group after another.
    const char* number;
    const char* text; // description; for R the associated-cost name or null
    char kind;
    int fringes;          // N none, else the union code of AddUnionFringes
    const char* units;    // Q: the units label
    // Null gives the first component an empty quantity.
    const char* formula;  // Q: the first formula
    int category;         // R
    int subtype;          // R
};

// One top-level account: A parent with lines, X fringe account, S subtotal, T running
// total, C percent, D flat detail, U unit account.
struct CBudgetChart::GROUP {
    // Null for the sum rows, whose factory takes no number.
    const char* number;
    const char* description;
    char kind;
    // Read for kind A alone; the other kinds leave it null with a count of 0.
    const LINE* lines;
    int count;
    const char* base; // C: the base name
    double percent;   // C
};

// The row macros fill LINE by position, so a field added to or moved in the struct has to be
// followed in each of them. A G at the end of a name marks the variant that takes a fringe code; V
// takes one in its plain form. They stay defined to the end of the file, so nothing below can use
// these names as function calls.
#define F(n, d) {n, d, 'F', N, nullptr, nullptr, 0, 0}
#define FG(n, d, u) {n, d, 'F', u, nullptr, nullptr, 0, 0}
#define P(n, d) {n, d, 'P', N, nullptr, nullptr, 0, 0}
#define PG(n, d, u) {n, d, 'P', u, nullptr, nullptr, 0, 0}
#define Q(n, d, units) {n, d, 'Q', N, units, nullptr, 0, 0}
#define QG(n, d, units, u) {n, d, 'Q', u, units, nullptr, 0, 0}
// Differs from Q in giving the first component a quantity formula, so the line starts out with a
// quantity instead of a blank one.
#define QF(n, d, units, f) {n, d, 'Q', N, units, f, 0, 0}
// The associated-cost name travels in the text field, since a resource line has no description of
// its own. Passing nullptr makes CreateResourceAcct describe the account by its category.
#define R(n, cat, sub, assoc) {n, assoc, 'R', N, nullptr, nullptr, cat, sub}
#define RG(n, cat, sub, assoc, u) {n, assoc, 'R', u, nullptr, nullptr, cat, sub}
#define V(n, d, u) {n, d, 'V', u, nullptr, nullptr, 0, 0}
// The count comes from sizeof, so the argument has to be the array itself; a pointer would compile
// and give a wrong count. Lines can be added to a table without touching its group row.
#define GRP(n, d, lines) {n, d, 'A', lines, int(sizeof(lines) / sizeof(lines[0])), nullptr, 0.0}

void CBudgetChart::AddDefaultChart()
{
    // The tables are static because the GROUP rows keep pointers into them; they are read while
    // the accounts are built. Script Writing shows a union code at work: it receives the six
    // general fringes and WGA, while its neighbours receive none.
    static const CBudgetChart::LINE g10[] = {F("05", "Story Rights"), F("10", "Screenplay & Treatment"),
                               FG("15", "Script Writing", WGA), F("20", "Script Duplication"),
                               F("25", "Script Timing"), F("30", "Title & Script Clearance"),
                               F("35", "Title Search"), F("40", "Other Research"), F("45", "Storyboards"),
                               F("95", "Miscellaneous")};
    // The first three rows carry no fringes at all, whereas the staff rows marked G get the
    // general six without a union one. The choice is made row by row and not taken from the group.
    static const CBudgetChart::LINE g11[] = {P("05", "Executive Producer"), P("10", "Producer"), P("15", "Associate Producers"),
                               PG("20", "Line Producer", G), PG("25", "Production Executive", G),
                               PG("30", "Production Supervisor", G), PG("35", "Assistant to Producers", G),
                               PG("40", "Secretaries", G), FG("45", "Research & Technical Advisors", G),
                               F("50", "Packaging Fees"), F("95", "Miscellaneous")};
    static const CBudgetChart::GROUP first[] = {GRP("10", "Screenplay, Story & Rights", g10), GRP("11", "Producers & Staff", g11)};

    // Labour and services are mixed here: P rows start with the two day components, Q rows with
    // one quantity and rate component, F rows with a flat amount left empty for the user.
    static const CBudgetChart::LINE g50[] = {PG("05", "Post Production Supervisor", G), PG("10", "Editor", IATSE),
                               PG("15", "Asst Editors", IATSE), PG("20", "Apprentice Editor", IATSE),
                               PG("25", "Secretary", G), Q("30", "Negative Cutting", "QTY"),
                               Q("35", "Cutting Room", "QTY"), Q("40", "Projection Room", "QTY"),
                               Q("45", "Video Transfer", "QTY"), F("50", "Purchases & Rentals"),
                               F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g51[] = {PG("05", "Sound Editor", IATSE), PG("10", "Music Editor", IATSE),
                               PG("15", "Music Mixer", IATSE), PG("20", "Looping Editor", IATSE),
                               PG("25", "Asst Looping Editor", IATSE), Q("30", "Sound Transfers", "QTY"),
                               Q("35", "Magnetic Film", "QTY"), Q("40", "Dolby", "QTY"), Q("45", "Foley", "QTY"),
                               F("50", "License Fees"), F("55", "Purchases & Rentals"), F("95", "Miscellaneous")};
    // The units label goes into the component as plain text, so the x100 in it scales nothing
    // here; the quantity is what has to be given in that unit.
    static const CBudgetChart::LINE g52[] = {Q("05", "Reprints", "FEET x100"), Q("10", "Silent Timing Print", "FEET x100"),
                               Q("15", "Composite Answer Print", "FEET x100"),
                               Q("20", "Release Prints", "FEET x100"), Q("25", "Interpositive", "FEET x100"),
                               Q("30", "Internegative", "FEET x100"), Q("35", "Sound Negative", "FEET x100"),
                               Q("40", "Stock Footage", "FEET x100"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g53[] = {Q("05", "Consultants", "QTY"), Q("10", "CGI Effects", "QTY"),
                               QG("15", "Title Artists", "QTY", IATSE), QG("20", "Matte Artists", "QTY", IATSE),
                               Q("25", "Opticals", "QTY"), Q("30", "Inserts", "QTY"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g54[] = {Q("05", "Composer", "DAYS"), Q("10", "Music Coordinator", "DAYS"),
                               Q("15", "Conductor", "DAYS"), Q("20", "Copyists & Proofreaders", "DAYS"),
                               QG("25", "Musicians", "DAYS", AFM), QG("30", "Singers", "DAYS", AFM),
                               Q("35", "Recording Studio", "DAYS"), Q("40", "Rehearsal Studio", "DAYS"),
                               Q("45", "Sync Rights", "DAYS"), Q("50", "License Fees", "DAYS"),
                               F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g60[] = {PG("05", "Publicist", IATSE), PG("10", "Still Photographer", IATSE),
                               PG("15", "Special Photographer", IATSE), PG("20", "Trailer Supervisor", IATSE),
                               PG("25", "Jr. Trailer Supervisor", IATSE), F("30", "Publicity Firm"),
                               F("35", "Consulting Fees"), F("40", "Entertainment"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g61[] = {F("05", "Insurance Package"), F("10", "Cast Insurance"),
                               F("15", "Negative Insurance"), F("20", "Liability Insurance"),
                               F("25", "Errors & Omissions"), F("30", "Faulty Rawstock, Camera, & Processing"),
                               F("35", "Sets, Props, & Wardrobe"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g62[] = {F("05", "Accounting Service"), F("10", "Messenger Service"),
                               F("15", "Entertainment, Wrap Party"), F("20", "Bank, Currency Exchange Costs"),
                               F("25", "MPAA Seal"), F("30", "Previews & Screenings"), F("35", "Legal Fees"),
                               Q("40", "Office Space", "QTY"), Q("45", "Office Equipment", "QTY"),
                               Q("50", "Office Furniture", "QTY"), Q("55", "Office Supplies", "QTY")};
    // Row order is chart order, so a total has to stand after the groups it is meant to close. The
    // base names of the C rows repeat the descriptions of sum rows: TOTAL DIRECT COSTS stands a
    // few rows above, TOTAL BELOW THE LINE in the table of AddDefaultChartPart2. Rewording a total
    // means rewording the base as well. The numbers rise from 50 to 80 across the unnumbered rows,
    // as the list's order check demands.
    static const CBudgetChart::GROUP last[] = {
        GRP("50", "Film Editing", g50),
        GRP("51", "Post Production Sound", g51),
        GRP("52", "Post Production Film", g52),
        GRP("53", "Visual Effects", g53),
        GRP("54", "Music", g54),
        {"59", "Post Production Fringes", 'X', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL POST PRODUCTION", 'S', nullptr, 0, nullptr, 0.0},
        GRP("60", "Publicity", g60),
        GRP("61", "Insurance", g61),
        GRP("62", "General Expense", g62),
        {"69", "Other Fringes", 'X', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL OTHER COSTS", 'S', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL DIRECT COSTS", 'T', nullptr, 0, nullptr, 0.0},
        {"70", "Contingency", 'C', nullptr, 0, "TOTAL BELOW THE LINE", 0.1},
        {"71", "Completion Bond", 'C', nullptr, 0, "TOTAL DIRECT COSTS", 0.035},
        {"72", "Overhead", 'D', nullptr, 0, nullptr, 0.0},
        {"73", "Interest", 'D', nullptr, 0, nullptr, 0.0},
        {"74", "Deferments", 'D', nullptr, 0, nullptr, 0.0},
        {"80", "Second Unit", 'U', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL NEGATIVE COSTS", 'T', nullptr, 0, nullptr, 0.0},
    };
    // The three calls must keep this order, because AddGroups appends: 10 and 11 come first, then
    // 12 to 49 from the second part, then 50 to 80. Swapping them would break the rising numbers
    // and put the totals after the wrong groups.
    AddGroups(first, int(std::size(first)));
    AddDefaultChartPart2();
    AddGroups(last, int(std::size(last)));
}

void CBudgetChart::AddDefaultChartPart2()
{
    static const CBudgetChart::LINE g12[] = {PG("10", "Director", DGA), PG("20", "Secretaries", G),
                               PG("30", "Assistant to Director", G), F("95", "Miscellaneous")};
    // The three cast rows have no text, so they share the category's name as their description and
    // differ by number and subtype alone. The stunt row takes no fringes, while the stunt lines
    // below it carry SAG.
    static const CBudgetChart::LINE g13[] = {RG("05", CAST, PRINCIPAL, nullptr, SAG), RG("10", CAST, SUPPORTING, nullptr, SAG),
                               RG("15", CAST, DAYPLAYERS, nullptr, SAG), R("20", STUNTS, ALL, nullptr),
                               QG("25", "Stunt Coordinator", "DAYS", SAG), QG("30", "Stunt Players", "DAYS", SAG),
                               QG("35", "Stunt Doubles", "DAYS", SAG), QG("40", "Looping", "DAYS", SAG),
                               QG("45", "Casting Director", "DAYS", G), QG("50", "Casting Assistant", "DAYS", G),
                               Q("55", "Casting Expenses", "DAYS"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g14[] = {Q("10", "Airfare", "QTY"), Q("20", "Lodging", "QTY"), Q("30", "Meals", "QTY"),
                               Q("95", "Miscellaneous", "QTY")};
    static const CBudgetChart::LINE g20[] = {PG("05", "Production Manager", DGA), PG("10", "First Asst Director", DGA),
                               PG("15", "Second Asst Director", DGA), PG("20", "Production Coordinator", G),
                               PG("25", "Asst Prod Coordinator", G), PG("30", "Production Assistants", G),
                               PG("35", "Production Secretary", G), PG("40", "Script Supervisor", IATSE),
                               PG("45", "Location Manager", G), PG("50", "Asst Location Mngr", G),
                               PG("55", "DGA Trainees", DGA), PG("60", "Production Accountant", IATSE),
                               PG("65", "Asst Prod Accountant", IATSE), PG("70", "Technical Advisors", G),
                               PG("75", "Interpreters", G), F("80", "Office Expenses"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g21[] = {RG("05", STANDINS, ALL, nullptr, SAG), RG("10", ATMOS, ALL, nullptr, SAG),
                               RG("15", SILENT, ALL, nullptr, SAG), RG("20", SPECIAL, ALL, nullptr, SAG),
                               Q("25", "Extra Casting Fee", "QTY"), Q("30", "Extra Casting Expenses", "QTY"),
                               Q("35", "Interviews", "QTY"), Q("40", "Fittings", "QTY"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g22[] = {PG("05", "Production Designer", IATSE), PG("10", "Art Director", IATSE),
                               PG("15", "Asst Art Director", IATSE), PG("20", "Art Dept Coordinator", IATSE),
                               PG("25", "Illustrators", IATSE), PG("30", "Set Designer", IATSE),
                               PG("35", "Visual Consultant", IATSE), PG("40", "Secretaries", G),
                               F("45", "Office Expenses"), F("50", "Research"), F("95", "Miscellaneous")};
    // The location rows here are all associated costs, so they are described as Labor, Backings
    // and so on rather than by the category name. With ALL as subtype they are not tied to stage,
    // local or remote sites, unlike the rows of groups 37 to 39.
    static const CBudgetChart::LINE g23[] = {PG("05", "Construction Coordinator", IATSE), PG("10", "Construction Foreman", IATSE),
                               PG("15", "Scenic Artist", IATSE), R("20", LOCATION, ALL, "Labor"),
                               R("25", LOCATION, ALL, "Construction Materials"), R("30", LOCATION, ALL, "Backings"),
                               R("35", LOCATION, ALL, "Rigging"), R("40", LOCATION, ALL, "Striking"),
                               R("45", LOCATION, ALL, "Maintenance"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g24[] = {PG("05", "Set Decorator", IATSE), PG("10", "Lead Person", IATSE),
                               PG("15", "Swing Gang", IATSE), PG("20", "Greensman", IATSE),
                               PG("25", "Drapers", IATSE), PG("30", "Upholsterers", IATSE),
                               PG("35", "Production Painter", IATSE), PG("40", "Local Labor", G),
                               R("45", SETDRESS, ALL, nullptr), F("50", "Box Rental"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g25[] = {PG("10", "Property Master", IATSE), PG("20", "Asst Propmaster", IATSE),
                               PG("30", "Prop Makers", IATSE), PG("40", "Prop Buyer", G), R("50", PROPS, ALL, nullptr),
                               F("95", "Miscellaneous")};
    // Both resource rows use the vehicle category: the first stands for the category itself, the
    // second for its associated cost named Alterations.
    static const CBudgetChart::LINE g26[] = {R("10", VEHICLES, ALL, nullptr), R("20", VEHICLES, ALL, "Alterations"),
                               F("30", "Storage"), F("40", "Permits & Fees"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g27[] = {PG("10", "Head Wrangler", G), PG("20", "Additonal Wrangler", G),
                               PG("30", "Trainers", G), PG("40", "Handlers", G), R("50", ANIMALS, ALL, nullptr),
                               F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g28[] = {PG("05", "Effects Supervisor", G), PG("10", "Effects Assistant", G),
                               R("15", MECHFX, ALL, "Equipment"), R("20", MECHFX, ALL, "Rigging"),
                               R("25", MECHFX, ALL, "Striking"), R("30", MECHFX, ALL, "Manufacturing - Equipment"),
                               R("35", MECHFX, ALL, "Manufacturing - Labor"), R("40", MECHFX, ALL, "Permits & Fees"),
                               F("95", "Miscellaneous")};
    // The first camera and video-assist packages start with @ShootDays as their quantity, so it is
    // a formula and not a fixed number. The second camera and Steadicam packages start with a
    // blank quantity.
    static const CBudgetChart::LINE g29[] = {PG("05", "Director of Photography", IATSE), PG("10", "Camera Operator", IATSE),
                               PG("15", "1st Camera Assistant", IATSE), PG("20", "2nd Camera Assistant", IATSE),
                               PG("25", "Additional Operator", IATSE), PG("30", "Steadicam Operator", IATSE),
                               PG("35", "Additional 1st AC", IATSE), PG("40", "Additional 2nd AC", IATSE),
                               PG("45", "Video Assist Operator", IATSE),
                               QF("50", "1st Camera Package", "DAYS", "@ShootDays"),
                               Q("55", "2nd Camera Package", "DAYS"),
                               QF("60", "Video-Assist Package", "DAYS", "@ShootDays"),
                               Q("65", "Steadicam Package", "DAYS"), F("70", "Purchases"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g30[] = {R("10", SPECIALEQ, ALL, nullptr), RG("20", SPECIALEQ, ALL, "Labor", G),
                               R("30", SPECIALEQ, ALL, "Fuel / Materials"),
                               R("40", SPECIALEQ, ALL, "Pick-Up & Delivery"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g31[] = {PG("05", "Production Sound Mixer", IATSE), PG("10", "Boom Operator", IATSE),
                               PG("15", "Cable Operator", IATSE), PG("20", "Playback Operator", IATSE),
                               QF("25", "Sound Package", "DAYS", "@ShootDays"),
                               QF("30", "Communication Package", "DAYS", "@ShootDays"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g32[] = {PG("05", "Key Grip", IATSE), PG("10", "Second Grip", IATSE),
                               PG("15", "Dolly Grip", IATSE), PG("20", "Crane Grip", IATSE),
                               PG("25", "Crane Driver", TEAM), PG("30", "Company Grips", IATSE),
                               QF("35", "Grip Package", "QTY", "@ShootDays"), Q("40", "Car Mounts", "QTY"),
                               Q("45", "Remote Mounts", "QTY"), Q("50", "Dollies", "QTY"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g33[] = {PG("05", "Chief Lighting Technician", IATSE),
                               PG("10", "Asst Lighting Technician", IATSE), PG("15", "Electricians", IATSE),
                               PG("20", "Generator Operator", IATSE), PG("25", "Repairmen", IATSE),
                               QF("30", "Lighting Package", "DAYS", "@ShootDays"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g34[] = {PG("05", "Costume Designer", IATSE), PG("10", "Assistant Designer", IATSE),
                               PG("15", "Wardrobe Supervisor", IATSE), PG("20", "Sketch Artist", IATSE),
                               PG("25", "Pattern Maker & Fitter", IATSE), PG("30", "Women's Tailor", IATSE),
                               PG("35", "Men's Tailor", IATSE), PG("40", "Alteration Fitter", IATSE),
                               PG("45", "Alteration Tailor", IATSE), PG("50", "Mfg. Foreperson", IATSE),
                               PG("55", "Table Person", IATSE), PG("60", "Apprentices", IATSE),
                               PG("65", "Cleaners", IATSE), R("70", WARDROBE, ALL, nullptr), F("95", "Miscellaneous")};
    // The supplies are quantity lines entered by hand, while the last two resource rows draw on
    // the makeup and hair categories, both among those that get m_excludeNoCost.
    static const CBudgetChart::LINE g35[] = {PG("05", "Key Makeup Artist", IATSE), PG("10", "Asst Makeup Artists", IATSE),
                               PG("15", "Body Makeup Artists", IATSE), PG("20", "Hairstylist", IATSE),
                               PG("25", "Asst Hairstylist", IATSE), PG("30", "Apprentices", IATSE),
                               Q("35", "Makeup supplies & equipment", "QTY"),
                               Q("40", "Hairdressing supplies & equipment", "QTY"), R("45", MAKEUP, ALL, nullptr),
                               R("50", HAIR, ALL, nullptr), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g36[] = {PG("05", "Caterer", G), PG("10", "Caterer's Assistants", G),
                               PG("15", "Craft Service", IATSE), PG("20", "Nurse", IATSE),
                               PG("25", "Fire Safety Officer", G), Q("30", "Breakfast", "MEALS"),
                               Q("35", "Lunch", "MEALS"), Q("40", "Dinner", "MEALS"), F("95", "Miscellaneous")};
    // Groups 37, 38 and 39 use the same location category and are told apart by the subtype: STAGE
    // here, then LOCAL and REMOTE. A row copied from one group to another needs its subtype
    // changed, or it would stand for the wrong kind of site.
    static const CBudgetChart::LINE g37[] = {R("10", LOCATION, STAGE, nullptr), R("20", LOCATION, STAGE, "Security"),
                               R("30", LOCATION, STAGE, "Power"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g38[] = {R("05", LOCATION, LOCAL, nullptr), R("10", LOCATION, LOCAL, "Scouting"),
                               R("15", LOCATION, LOCAL, "Parking"), R("20", LOCATION, LOCAL, "Permits & Fees"),
                               R("25", LOCATION, LOCAL, "Police"), R("30", LOCATION, LOCAL, "Firemen"),
                               R("35", LOCATION, LOCAL, "Janitorial"), R("40", LOCATION, LOCAL, "Security"),
                               R("45", LOCATION, LOCAL, "Courtesy Payments"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g39[] = {R("05", LOCATION, REMOTE, nullptr), R("10", LOCATION, REMOTE, "Scouting"),
                               R("15", LOCATION, REMOTE, "Parking"), R("20", LOCATION, REMOTE, "Permits & Fees"),
                               R("25", LOCATION, REMOTE, "Police"), R("30", LOCATION, REMOTE, "Firemen"),
                               R("35", LOCATION, REMOTE, "Janitorial"), R("40", LOCATION, REMOTE, "Security"),
                               R("45", LOCATION, REMOTE, "Courtesy Payments"), Q("50", "Airfare", "QTY"),
                               Q("55", "Lodging", "QTY"), Q("60", "Shipping", "QTY"),
                               Q("65", "Projection Service", "QTY"), Q("70", "Storage Space", "QTY"),
                               F("95", "Miscellaneous")};
    // Both V rows build their own parent with the full list of vehicles beneath it. The fringe
    // code applies to that parent: Vehicles gets none, Drivers gets the general six and Teamsters,
    // and the vehicle lines inside get none from here.
    static const CBudgetChart::LINE g40[] = {PG("05", "Transportation Captain", TEAM), PG("10", "Dispatcher", TEAM),
                               V("15", "Vehicles", N), V("20", "Drivers", TEAM), Q("25", "Gas & Oil", "QTY"),
                               Q("30", "Car Allowances", "QTY"), Q("35", "Taxis & Limos", "QTY"),
                               Q("40", "Vehicle Mileage", "QTY"), Q("45", "Vehicle Maintenance", "QTY"),
                               Q("50", "Mechanic", "QTY"), F("95", "Miscellaneous")};
    static const CBudgetChart::LINE g41[] = {Q("05", "Picture Negative Rawstock", "FEET x100"),
                               Q("10", "2nd Camera Rawstock", "FEET x100"),
                               Q("15", "Picture Negative Developing", "FEET x100"),
                               Q("20", "Picture Negative Print", "FEET x100"),
                               Q("25", "Audio Tape Rawstock", "FEET x100"), Q("30", "Video Dailies", "FEET x100"),
                               Q("35", "Daily Projection", "FEET x100"), F("95", "Miscellaneous")};
    // Numbers rise from 12 to 49, between those of the two tables in AddDefaultChart. The fringe
    // account of each half stands before that half's total, so it belongs to the accounts the
    // total follows. TOTAL BELOW THE LINE is also the base name of the Contingency row, so its
    // spelling is shared.
    static const CBudgetChart::GROUP middle[] = {
        GRP("12", "Director & Staff", g12),
        GRP("13", "Cast", g13),
        GRP("14", "Above-the-Line Travel & Living", g14),
        {"19", "Above-the-Line Fringes", 'X', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL ABOVE THE LINE", 'S', nullptr, 0, nullptr, 0.0},
        GRP("20", "Production Department", g20),
        GRP("21", "Extra Talent", g21),
        GRP("22", "Production Design", g22),
        GRP("23", "Set Construction", g23),
        GRP("24", "Set Dressing", g24),
        GRP("25", "Property", g25),
        GRP("26", "Picture Vehicles", g26),
        GRP("27", "Animals", g27),
        GRP("28", "Mechanical Effects", g28),
        GRP("29", "Camera Department", g29),
        GRP("30", "Special Equipment", g30),
        GRP("31", "Production Sound", g31),
        GRP("32", "Grip Department", g32),
        GRP("33", "Electrical Department", g33),
        GRP("34", "Wardrobe Department", g34),
        GRP("35", "Makeup and Hair", g35),
        GRP("36", "Set Operations", g36),
        GRP("37", "Stage Expense", g37),
        GRP("38", "Local Site Expense", g38),
        GRP("39", "Location Expense", g39),
        GRP("40", "Transportation", g40),
        GRP("41", "Rawstock and Lab", g41),
        {"49", "Below-the-Line Fringes", 'X', nullptr, 0, nullptr, 0.0},
        {nullptr, "TOTAL BELOW THE LINE", 'S', nullptr, 0, nullptr, 0.0},
    };
    AddGroups(middle, int(std::size(middle)));
}

void CBudgetChart::AddDefaultVehicleItems(CBudgetAcct* parent)
{
    // The order of the array is the order in the budget, because these lines have no numbers to
    // sort by.
    static const char* const vehicles[] = {
        "Production Van",      "Camera/Sound Truck",    "Prop Truck",         "Special Effects Truck",
        "Wardrobe Truck",      "Wardrobe Trailer",      "Makeup/Hair Truck",  "Makeup/Hair Trailer",
        "Set Dressing Truck",  "Set Dressing Crew Cab", "Construction Truck", "Construction Crew Cab",
        "Star Wagons",         "Honeywagons",           "Station Wagons",     "Motor Homes",
        "Crew Cabs",           "Crew Bus",              "Extra Bus",          "Camera Car",
        "Car Carrier",         "Water Wagon",           "Fuel Truck",         "Director's Car",
    };
    // With an empty number FindInsertPoint answers null, so each line is appended and the 24
    // vehicles keep their sequence. They also stay out of the duplicate number check, which skips
    // accounts without a number.
    for (const char* vehicle : vehicles)
        AddDetailAcct(parent, "", vehicle, LINE_PSW);
}

void CBudgetChart::AddLine(CBudgetAcct* parent, const LINE& line)
{
    CBudgetAcct* account = nullptr;
    switch (line.kind) {
    case 'F':
        account = AddDetailAcct(parent, line.number, line.text, LINE_FLAT);
        break;
    case 'P':
        account = AddDetailAcct(parent, line.number, line.text, LINE_PSW);
        break;
    case 'Q':
        // Has to come before the call, since CreateLeafAcct copies m_unitsText into the label.
        // Each Q row names its units, so the text left behind by an earlier row does not matter; a
        // following F or P row puts it back to QTY.
        m_unitsText = line.units;
        account = AddDetailAcct(parent, line.number, line.text, LINE_QTYRATE, line.formula);
        break;
    case 'R':
        // The text is passed as the associated-cost name here, not as a description, and may be
        // null.
        account = AddResourceAcct(parent, line.number, line.category, line.subtype, line.text);
        break;
    case 'V': {
        // Filled before it is inserted.
        CBudgetParentAcct* vehicles = CreateParentAcct(line.number, line.text);
        AddDefaultVehicleItems(vehicles);
        InsertAcctByNumber(parent, vehicles);
        account = vehicles;
        break;
    }
    // A row with an unknown kind adds nothing, and the null account also keeps the fringe step
    // below from running.
    default:
        break;
    }
    // Fringes can be added after insertion, because the pointer stays valid while the list holds
    // its reference. G passes this test and yields the general fringes; N is the one value that
    // leaves the account without any.
    if (account && line.fringes != N)
        AddUnionFringes(account, line.fringes);
}

void CBudgetChart::AddGroups(const GROUP* groups, int count)
{
    // The budget must already have its top-level list, as the pointer is used without a test.
    // Being the root's list, it also gives the accounts their top-level flag on insertion.
    CBudgetAcctList* top = m_budget.GetTopLevel();
    for (int i = 0; i < count; ++i) {
        const GROUP& g = groups[i];
        CBudgetAcct* account = nullptr;
        switch (g.kind) {
        case 'A': {
            // The parent gets its lines before it joins the budget. Each line is placed by number
            // within it, so the rows of a LINE table could stand in any order, unlike those of a
            // GROUP table.
            CBudgetParentAcct* parent = CreateParentAcct(g.number, g.description);
            for (int k = 0; k < g.count; ++k)
                AddLine(parent, g.lines[k]);
            account = parent;
            break;
        }
        case 'X':
            account = CreateFringeAcct(g.number, g.description);
            break;
        case 'S':
            account = CreateSumAcct(g.description, CBudgetSumAcct::MODE_SUBTOTAL);
            break;
        case 'T':
            account = CreateSumAcct(g.description, CBudgetSumAcct::MODE_RUNNING);
            break;
        case 'C':
            account = CreatePcntAcct(g.number, g.description, g.base, g.percent);
            break;
        case 'D':
            // No formula is passed, so the flat amount starts empty; D rows such as Overhead wait
            // for the user to fill them in.
            account = CreateLeafAcct(g.number, g.description, LINE_FLAT);
            break;
        case 'U':
            account = CreateUnitAcct(g.number, g.description);
            break;
        default:
            break;
        }
        // Called without a position, so the account goes to the end and the table alone decides
        // the order. This is what holds the unnumbered sum accounts between their groups. A kind
        // that matched no case leaves a null account, which Insert ignores.
        top->Insert(account);
    }
}

void CBudgetChart::AddDefaultBudget(bool first)
{
    // Fringes come first so that the names which AddUnionFringes puts on the accounts are already
    // defined in the budget.
    AddDefaultFringes();
    // Without the flag the budget receives just the middle part, groups 12 to 49 with their two
    // subtotals. Story and producers, post production, the percent accounts and the running totals
    // are then left out.
    if (first)
        AddDefaultChart();
    else
        AddDefaultChartPart2();
}
