// What the breakdown forms' lists show: the quantity rule, a page's resources by category,
// the cast's three check states and texts, and the categories of the form of other
// resources.
#include "app/production/BreakdownLists.h"

#include "production/CBreakdownPage.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "tests/document/StoryFixture.h"

#include <gtest/gtest.h>

namespace {

class BreakdownLists : public storytest::StoryTest {
public:
    void SetUp() override
    {
        storytest::StoryTest::SetUp();
        doc.UpdateCurrentPara(nullptr, Para(1));
        page = static_cast<CBreakdownPage*>(doc.GetCurrentBreakdownPage());
        ASSERT_NE(page, nullptr);
    }
    static std::string Texts(const std::vector<BREAKDOWN_LINE>& lines)
    {
        std::string out;
        for (const BREAKDOWN_LINE& l : lines)
            out += l.text.Str() + (l.check ? "=" + std::to_string(l.check) : "") + "|";
        return out;
    }
    CBreakdownPage* page = nullptr;
};

} // namespace

TEST(BreakdownQuantity, ClampsToTheSpinsRange)
{
    const struct {
        int in, out;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {250, 250}, {9999, 9999}, {12000, 9999}, {32766, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(breakdown::ClampQuantity(c.in), c.out) << c.in;
}

TEST_F(BreakdownLists, PageResources_ByCategoryWithCounts)
{
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_VEHICLES, "CAR", 1));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "GUN", 3));
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_PROPS, "KNIFE", 1));
    EXPECT_EQ(Texts(breakdown::PageResourceLines(doc, page)),
              "-- PROPS --|  3\tGUN|    \tKNIFE|-- VEHICLES --|    \tCAR|");
    EXPECT_TRUE(breakdown::PageResourceLines(doc, nullptr).empty());
    // The form's categories: those with resources, not the cast or the places.
    EXPECT_EQ(breakdown::UsedOtherCategories(doc), (std::vector<int>{CAT_PROPS, CAT_VEHICLES}));
    EXPECT_EQ(Texts(breakdown::CategoryCheckLines(doc, page, CAT_PROPS)), "GUN=1|KNIFE=1|");
    EXPECT_TRUE(breakdown::CategoryCheckLines(doc, page, CAT_CAST).empty());
}

TEST_F(BreakdownLists, Cast_ThreeStatesAndTexts)
{
    // JOE speaks in the kitchen; ANNA is ticked without lines; BOB is not in the scene.
    ASSERT_TRUE(doc.DoCmdAddSceneResource(CAT_CAST, "ANNA", 0));
    const CString bob = "BOB";
    ASSERT_NE(doc.DoCmdInsertResource(CAT_CAST, &bob, nullptr), nullptr);
    const std::string checks = Texts(breakdown::CastCheckLines(doc, page));
    EXPECT_NE(checks.find("JOE=2|"), std::string::npos) << checks;
    EXPECT_NE(checks.find("ANNA=1|"), std::string::npos) << checks;
    EXPECT_NE(checks.find("BOB|"), std::string::npos) << checks;
    const std::string cast = Texts(breakdown::PageCastLines(doc, page));
    EXPECT_NE(cast.find("#1 JOE|"), std::string::npos) << cast;
    EXPECT_NE(cast.find(" ANNA (no lines)|"), std::string::npos) << cast;
    EXPECT_EQ(cast.find("BOB"), std::string::npos) << cast;
    // Speaking characters cannot be taken off the scene: the state stays.
    EXPECT_FALSE(doc.DoCmdRemoveSceneResource(CAT_CAST, "JOE"));
    EXPECT_EQ(breakdown::CastCheckState(page, *doc.FindResource(CAT_CAST, "JOE")), 2);
}
