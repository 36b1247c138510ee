/*
 * Checks that actPrintSet hands the page setup view the very setup object of the current sheet,
 * both in the first workbook and in one made by actFileNew. A counting view records the address of
 * each setup it is given, so the test compares addresses, not values.
 */
#include "CellFormFixture.h"
#include "workbook/VelaPageSetupView.h"

namespace {

// Takes the place of the dialog: it records each setup it is passed and accepts at once, so
// nothing is shown and nothing is changed.
class TCountingPageSetupView final : public IVelaPageSetupView {
public:
    bool RunPageSetup(TGdCustomPageSetup& Setup) override
    {
        Shown.push_back(&Setup);
        return true;
    }
    std::vector<const TGdCustomPageSetup*> Shown;
};

// "页面设置" opens the dialog on the current sheet's page setup, also in a workbook made later.
TEST(PageSetupAction, OpensTheCurrentSheetsSetup)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TFakeWorkbookFiles files;
    TCountingPageSetupView view;
    TVelaCellForm form(manager, {.Prompts = &prompts, .TextMetrics = &TestTextMetrics(), .PageSetupView = &view}, files, {u"1.0", "", "", ""});
    ASSERT_TRUE(form.Action("actPrintSet")->IsEnabled());
    form.SheetControl().ActivateSheetIndex(1);
    form.Run("actPrintSet");
    ASSERT_EQ(view.Shown.size(), 1u);
    EXPECT_EQ(view.Shown[0], &form.SheetControl().Sheets(1).GetPageSetup());

    form.Run("actFileNew");
    form.Run("actPrintSet");
    ASSERT_EQ(view.Shown.size(), 2u);
    EXPECT_EQ(view.Shown[1], &form.CurrentSheet()->GetPageSetup());
}

} // namespace
