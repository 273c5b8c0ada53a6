// The data files the installer ships, as the build's generator made them: each reads back
// through the model's own readers, whole and sound.
#include "budget/BudgetFiles.h"
#include "budget/CBudget.h"
#include "budget/CBudgetAcctList.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "production/CUnit.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Runs the shipped presets, sample scripts and budgets through the program's own loading code, and
// the help book through outside tools, python3 and xmllint, which must be on the machine. The
// tests share only this path helper, which joins a bare file name to the folder the build supplies
// in TAVI_PAYLOAD_DATA.
std::string Shipped(const std::string& name) { return std::string(TAVI_PAYLOAD_DATA) + "/" + name; }

const char* const kFormats[] = {"AMPAS_L.stp", "AMPAS.stp", "Brenlow.stp", "Feature A4.stp", "Feature A4 (tall).stp",
                                "Feature_Loose.stp", "Feature.stp", "Feature_Tight.stp", "Play_Alternate.stp",
                                "Play.stp", "Proof_DblSpc.stp", "Proof_Left.stp", "Proof_Right.stp", "Ostrade.stp",
                                "TV-Filmed.stp", "TV-TapeLive.stp", "TV-ThreeCamera.stp", "TV-ThreeCamera2.stp"};

} // namespace

TEST(ShippedDataFiles, EveryPresetFormatReadsBackAndEachIsItsOwn)
{
    // Sets drop duplicates, so their sizes match the list only if no two presets share a
    // description or the same bytes. With 18 names, one repeated description leaves 17 and fails.
    std::set<std::vector<unsigned char>> distinct;
    std::set<std::string> descriptions;
    for (const char* name : kFormats) {
        SCOPED_TRACE(name);
        CPrintSetup setup;
        CString damage;
        // A preset that fails to read ends the whole test here, so the ones after it in the list
        // go unchecked in that run.
        ASSERT_EQ(ReadFormatFile(Shipped(name).c_str(), setup, &damage), FORMAT_FILE_OK) << damage.GetString();
        descriptions.insert(setup.m_description.GetString());
        for (int slot = 0; slot < FORMAT_SLOTS; ++slot)
            if (slot != FMT_UNUSED5 && slot != FMT_UNUSED8) {
                // The comparison is strict, so a slot whose margins coincide, leaving no room for
                // text, fails too.
                EXPECT_LT(setup.m_leftMargins[slot], setup.m_rightMargins[slot]) << slot;
                EXPECT_LE(setup.m_rightMargins[slot], 8.5f) << slot;
            }
        distinct.insert(testenv::ReadFile(Shipped(name)));
    }
    EXPECT_EQ(descriptions.size(), std::size(kFormats));
    EXPECT_EQ(distinct.size(), std::size(kFormats));
}

TEST(ShippedDataFiles, TheSampleScriptsOpenAsSoundDocumentsInTheirFormats)
{
    const struct {
        const char* file;
        int dialogueStyle;
        bool actionInCapitals;
    } samples[] = {{"Sample Script.scp", 1, false}, {"TV Three Cam Sample.scp", 1, true}, {"TV Tape Live Sample.scp", 1, true}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.file);
        // Declared before the document so that it outlives it; it must also exist before the open,
        // whose messages it collects.
        testsupport::MessageRecorder messages;
        CTaviDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Shipped(s.file).c_str())) << messages.Last();
        // True means a fault was found, so a sound document gives false.
        EXPECT_FALSE(doc.CheckIntegrity(true));
        int paragraphs = 0, scenes = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
            ++paragraphs;
            scenes += p->GetType() == PT_SCENE;
        }
        // These are floors, not exact counts: a sample that opens without error but comes back
        // nearly empty, say with 19 paragraphs, still fails.
        EXPECT_GE(paragraphs, 20);
        EXPECT_GE(scenes, 3);
        EXPECT_EQ(doc.GetPrintSetup().m_dialogueStyle, s.dialogueStyle);
        EXPECT_EQ((doc.GetPrintSetup().m_types[FMT_ACTION].flags & TF_CAPS) != 0, s.actionInCapitals);
        // An open can succeed and still put up a message; that counts as a failure here.
        EXPECT_TRUE(messages.texts.empty()) << messages.Last();
    }
}

TEST(ShippedDataFiles, TheSampleBudgetsLoadWithTheirCharts)
{
    for (const char* name : {"Default.bgt", "Low Budget Digital.bgt"}) {
        SCOPED_TRACE(name);
        CTaviDoc doc;
        // Must come before the budget is made, since the budget is built on this document's first
        // unit.
        doc.OnNewDocument();
        CBudget fresh(doc.GetUnit(0), &doc);
        CString damage;
        // Starts as a failure, so the assertion below can pass only if the callback ran and stored
        // a good result.
        BudgetFileResult result = BUDGET_FILE_DAMAGED;
        testsupport::LoadWith(testenv::ReadFile(Shipped(name)),
                              [&](CArchive& ar) { result = LoadBudgetFile(ar, fresh, &damage); });
        ASSERT_EQ(result, BUDGET_FILE_OK) << damage.GetString();
        EXPECT_GE(fresh.GetTopLevel()->GetCount(true), 3) << "no chart of accounts";
        EXPECT_FALSE(fresh.GetFringes().empty());
    }
}

TEST(ShippedDataFiles, TheHelpBookIsAnArchiveOfValidPagesWithItsProjectContentsAndIndex)
{
    const std::string book = Shipped("tavistrel.htb");
    int status = 0;
    // The archive as Python's zip reader sees it: every member's CRC good, the names listed.
    const std::string names = testsupport::RunCommand(
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None; "
        "print(' '.join(z.namelist()))\" '" + book + "' 2>&1", status);
    // The Python assert turns a bad member into a nonzero exit, and its traceback, merged into the
    // output, becomes the failure text.
    ASSERT_EQ(status, 0) << names;
    for (const char* member : {"tavistrel.hhp", "contents.hhc", "index.hhk", "index.html", "formats.html"})
        EXPECT_NE(names.find(member), std::string::npos) << member;
    // Each page is well-formed HTML.
    const std::string pages = testsupport::RunCommand(
        "d=$(mktemp -d) && cd \"$d\" && python3 -c \"import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall()\" '" +
            book + "' && xmllint --html --noout *.html contents.hhc index.hhk 2>&1; r=$?; cd / && rm -rf \"$d\"; exit $r",
        status);
    // The shell keeps the exit code in r before it deletes the temporary folder, so the cleanup
    // can't mask a failed unpacking or page check.
    EXPECT_EQ(status, 0) << pages;
    // Error output is merged in, so a complaint from xmllint fails the test even when its exit
    // code is zero.
    EXPECT_EQ(pages, "");
}
