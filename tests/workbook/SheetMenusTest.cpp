/*
 * Checks which popup menu each sheet of a workbook shows as the workbook's control gains, loses or
 * swaps menus, and as sheets are added or moved between workbooks. The fixture builds three named
 * menus and a two-sheet workbook on one sheet manager. Shown reduces each sheet's menu to a label,
 * so a whole workbook's state compares as one vector.
 */
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What a right click on each sheet shows: "own" for the sheet's own menu, "none", or the name of
// a workbook menu.
class SheetMenusTest : public ::testing::Test {
protected:
    // These names are what Shown reports for a menu that is neither null nor the sheet's own
    // default.
    SheetMenusTest()
    {
        workbookMenu.Name = "workbook";
        defaultMenu.Name = "default";
        otherMenu.Name = "other";
    }
    // Visits sheets by index from 0 to SheetCount. A sheet's default menu is recognised by
    // address, so two untouched sheets give {"own", "own"} even though that menu has no name set
    // here.
    std::vector<std::string> Shown(TTestWorkbook& Book)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < Book.Control.SheetCount(); ++i) {
            TVelaGridSheet& sheet = Book.Sheet(i);
            const TGdPopupMenu* menu = sheet.GetPopupMenu();
            shown.push_back(menu == nullptr                        ? "none"
                            : menu == &sheet.GetDefaultPopupMenu() ? "own"
                                                                   : menu->Name);
        }
        return shown;
    }

    // Members are destroyed in reverse order, so these menus outlive the workbook whose sheets
    // point at them.
    TGdPopupMenu workbookMenu;
    TGdPopupMenu defaultMenu;
    TGdPopupMenu otherMenu;
    // Declared before the workbook so it is built first, can be handed to the workbook's
    // initializer, and is destroyed last.
    TGdGlobalSheetManager manager;
    TTestWorkbook book{manager, 2};
};

TEST_F(SheetMenusTest, TheWorkbooksMenuReplacesTheSheetsOwnNowAndLater)
{
    using S = std::vector<std::string>;
    EXPECT_EQ(Shown(book), (S{"own", "own"}));
    book.Control.SetPopupMenu(&workbookMenu);
    // The sheet added after the control's menu was set still gets it, which gives the third
    // "workbook" below.
    book.Control.AddSheet();
    EXPECT_EQ(Shown(book), (S{"workbook", "workbook", "workbook"}));
    // A sheet showing the control's menu has its own show-default flag off.
    EXPECT_FALSE(book.Sheet(2).GetShowDefaultPopupMenu());
    book.Sheet(1).SetPopupMenu(&otherMenu); // a sheet given a menu of its own choosing keeps it
    book.Control.SetPopupMenu(nullptr);
    EXPECT_EQ(Shown(book), (S{"own", "other", "own"}));
}

// Each step on the control, then what it holds as its menu and what the sheets show.
TEST_F(SheetMenusTest, ShowDefaultPopupMenuPutsTheDefaultMenuInPlaceAndTakesItBack)
{
    struct TStep {
        const char* Label;
        std::function<void(TVelaSheetControl&)> Act;
        const TGdPopupMenu* Menu;
        std::string Sheets;
    };
    // The steps share one fixture and run in order, each starting from the menus the previous step
    // left. For example, the default menu given while the flag is on becomes the control's menu at
    // once. Turning the flag off only takes it back while it is still the control's menu, so
    // "other" survives the second "off".
    const std::vector<TStep> steps{
        {"on without a default menu", [](TVelaSheetControl& c) { c.SetShowDefaultPopupMenu(true); }, nullptr, "own"},
        {"the default menu given while on", [this](TVelaSheetControl& c) { c.SetDefaultPopupMenu(&defaultMenu); }, &defaultMenu, "default"},
        {"off takes the default menu back", [](TVelaSheetControl& c) { c.SetShowDefaultPopupMenu(false); }, nullptr, "own"},
        {"another menu", [this](TVelaSheetControl& c) { c.SetPopupMenu(&otherMenu); }, &otherMenu, "other"},
        {"off keeps another menu", [](TVelaSheetControl& c) { c.SetShowDefaultPopupMenu(false); }, &otherMenu, "other"},
        {"on replaces it", [](TVelaSheetControl& c) { c.SetShowDefaultPopupMenu(true); }, &defaultMenu, "default"},
        {"the default menu changed while shown", [this](TVelaSheetControl& c) { c.SetDefaultPopupMenu(&workbookMenu); },
         &workbookMenu, "workbook"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Label);
        step.Act(book.Control);
        // Compared by address: the control must hold that very menu object, or none.
        EXPECT_EQ(book.Control.GetPopupMenu(), step.Menu);
        EXPECT_EQ(Shown(book), (std::vector<std::string>{step.Sheets, step.Sheets}));
    }
}

TEST_F(SheetMenusTest, AMovedSheetTakesTheMenuOfItsNewWorkbook)
{
    using S = std::vector<std::string>;
    TTestWorkbook other(manager, 1);
    book.Control.SetPopupMenu(&workbookMenu);
    // The sheet arrives from a workbook whose control has a menu, yet it shows its own menu
    // because the target control has none.
    ASSERT_TRUE(book.Control.MoveSheetToControl(book.Sheet(1), other.Control));
    EXPECT_EQ(Shown(other), (S{"own", "own"}));
    other.Control.SetPopupMenu(&otherMenu);
    // Going back into the first workbook, the sheet drops the target's "other" and takes
    // "workbook".
    ASSERT_TRUE(other.Control.MoveSheetToControl(other.Sheet(1), book.Control));
    EXPECT_EQ(Shown(book), (S{"workbook", "workbook"}));
}

} // namespace
