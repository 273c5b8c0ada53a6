// Print Preview of the outline views and the strip board: each hands the document's
// frame its own report (the step outline, the chronological outline, the shooting
// schedule), and the report built from that choice holds the view's rows.
#include "app/outline/CChronoView.h"
#include "app/outline/CStepView.h"
#include "app/schedule/CScheduleView.h"
#include "document/DocWindows.h"
#include "production/CUnit.h"
#include "reports/CReport.h"
#include "resources/CommandIds.h"
#include "tests/app/outline/OutlineFixture.h"
#include "tests/reports/ReportFixture.h"

#include <string>

using namespace storytest;
using namespace outlinetest;

namespace {

struct PreviewFrame : IDocFrame {
    bool IsClosing() const override { return false; }
    void DropDocumentState() override {}
    void EnableOverwritePane(bool) override {}
    IResourceSheet* CreateResourceSheet(CTaviDoc*, int) override { return nullptr; }
    IBudgetWindow* CreateBudgetWindow(CTaviDoc*) override { return nullptr; }
    bool PreviewReport(int kind, int subtype) override
    {
        shown.push_back({kind, subtype});
        return true;
    }
    std::vector<std::pair<int, int>> shown;
};

class OutlinePrintTest : public StoryTest {
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0))->SetStartDate(COleDateTime(2026, 3, 16));
        CTaviDoc::SetFrame(&frame);
    }
    void TearDown() override { CTaviDoc::SetFrame(nullptr); }
    // The view's Print Preview: the report it asked for, and that report's pages as text.
    template <class V>
    std::string Previewed(std::pair<int, int>& asked)
    {
        ViewUnderTest<V> view(doc);
        frame.shown.clear();
        EXPECT_TRUE(view->RunCommand(ID_FILE_PRINT_PREVIEW));
        if (frame.shown.size() != 1)
            return "<no preview>";
        asked = frame.shown[0];
        reporttest::BuiltReport built = reporttest::BuildReport(doc, asked.first, asked.second);
        std::string text;
        for (const std::string& page : reporttest::PageTexts(*built.report, built.caps))
            text += page + "\n";
        return text;
    }
    PreviewFrame frame;
    ScopedOutlineDialogs outlineDialogs;
};

} // namespace

TEST_F(OutlinePrintTest, EachViewPreviewsItsOwnReport)
{
    std::pair<int, int> asked;
    std::string text = Previewed<CStepView>(asked);
    EXPECT_EQ(asked, std::make_pair(10, 2));
    EXPECT_NE(text.find("KITCHEN"), std::string::npos) << text;
    text = Previewed<CChronoView>(asked);
    EXPECT_EQ(asked, std::make_pair(10, 3));
    EXPECT_NE(text.find("Later"), std::string::npos) << "the chronological divider\n" << text;
    text = Previewed<CScheduleView>(asked);
    EXPECT_EQ(asked.first, 0);
    EXPECT_NE(text.find("KITCHEN"), std::string::npos) << text;
}
