/*
 * Checks that the sheet control hands the active sheet's own page setup to its page setup view and
 * returns the view's answer. The fake view records each setup it receives and, when told to
 * confirm, sets that setup's zoom to 75, so the test can tell which sheet's setup was changed.
 */
#include "support/TestWorkbook.h"
#include "workbook/VelaPageSetupView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Remembers the setups it was shown and answers as told.
class TFakePageSetupView final : public IVelaPageSetupView {
public:
    bool RunPageSetup(TGdCustomPageSetup& Setup) override
    {
        Shown.push_back(&Setup);
        if (Confirm) Setup.SetZoom(75);
        return Confirm;
    }

    std::vector<const TGdCustomPageSetup*> Shown;
    bool Confirm = true;
};

TEST(SheetControlPageSetup, RunsTheDialogOnTheActiveSheetsSetup)
{
    TGdGlobalSheetManager manager;
    TFakePageSetupView view;
    TScriptedPrompts prompts;
    TVelaSheetControl control(manager, {.Prompts = &prompts, .TextMetrics = &TestTextMetrics(), .PageSetupView = &view});
    // With no sheet there is no active setup, so the view is never run and the call returns false.
    EXPECT_FALSE(control.ShowPageSetup()) << "no sheet, no dialog";
    EXPECT_TRUE(view.Shown.empty());

    control.AddSheet();
    control.AddSheet();
    control.ActivateSheetIndex(1);
    EXPECT_TRUE(control.ShowPageSetup());
    ASSERT_EQ(view.Shown.size(), 1u);
    // The view gets the second sheet's setup object itself, so the zoom it sets lands on that
    // sheet only.
    EXPECT_EQ(view.Shown[0], &control.Sheets(1).GetPageSetup());
    EXPECT_EQ(control.Sheets(1).GetPageSetup().GetZoom(), 75);
    EXPECT_EQ(control.Sheets(0).GetPageSetup().GetZoom(), 100);

    view.Confirm = false;
    EXPECT_FALSE(control.ShowPageSetup());

    // A workbook built without a page setup view cannot show the dialog at all.
    TTestWorkbook withoutView(manager, 1);
    EXPECT_FALSE(withoutView.Control.ShowPageSetup());
}

} // namespace
