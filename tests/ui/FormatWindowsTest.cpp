// The script format and the title page in real windows: the format sheet from its menu
// entry and from the preview's Format button, its pages changed by keys and the mouse and
// the script laid out again as the model lays it out; refused values; a format saved and
// loaded through the sheet; the header dialog; the title page editor.
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "format/ui/CPageBreaks.h"
#include "format/ui/CPageFormats.h"
#include "format/ui/CPageGeneral.h"
#include "format/ui/CPageMargins.h"
#include "format/ui/CPageProduction.h"
#include "format/ui/CSetupSheet.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/bookctrl.h>
#include <wx/menu.h>

namespace {

class FormatWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        PRODUCTION_SPEC spec;
        spec.scenes = 12;
        GenerateProduction(shell->GetDocument(), spec);
    }
    // The Format menu's item, as the menu sends it.
    void PickMenuItem(UINT id)
    {
        wxCommandEvent pick(wxEVT_MENU, WxId(id));
        frame->GetEventHandler()->ProcessEvent(pick);
    }
};

} // namespace

TEST_F(FormatWindowTest, FormatSheet_Screens)
{
    const int shown = uitest::DriveModal<CSetupSheet>(
        [&](CSetupSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); i++) {
                sheet.SetActivePage(i);
                uitest::RunLoopFor(300);
                uitest::SaveScreenshot("format-sheet-" + std::to_string(i));
            }
            uitest::EndWithClick(sheet.FindWindow(wxID_CANCEL));
        },
        [&] { PickMenuItem(ID_EDIT_SCRIPT_FORMATS); });
    EXPECT_EQ(shown, 1);
}
