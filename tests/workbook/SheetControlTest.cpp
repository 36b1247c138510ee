/*
 * Tests how the sheet control names sheets, maps sheets to tabs when some tabs are hidden, and
 * steps between sheets. They also cover what it reports when sheets are added, activated, deleted
 * or moved, and the settings and handlers it passes to every sheet. Further tests cover the
 * command history and picture list its sheets share, and how the global manager numbers sheets
 * across workbooks. Each test builds a fresh manager and workbook, so no state carries over
 * between tests.
 */
#include "support/TestWorkbook.h"

#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case adds sheets in order, hides the listed tabs just before the last addition, and then
// compares every caption in order.
struct TNamingCase {
    const char* Label;
    std::vector<WideString> Added; // "" adds with an automatic name
    std::vector<int> Hidden;       // sheets whose tab is hidden before the last addition
    std::vector<WideString> Expected;
};

class SheetNamingTest : public ::testing::TestWithParam<TNamingCase> {};

// An automatic name starts from the new sheet's count and skips any caption already taken,
// compared without case and hidden sheets included. In the case "clash in another case", the
// second sheet would be Sheet2, but SHEET2 is taken, so it becomes Sheet3. In "named ahead", the
// fifth sheet gets Sheet5 because only "sheet4" is taken.
TEST_P(SheetNamingTest, AutomaticNamesSkipEveryCaption)
{
    const TNamingCase& c = GetParam();
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager);
    for (std::size_t i = 0; i < c.Added.size(); ++i) {
        // Hiding just before the last addition shows that a hidden tab's caption still blocks that
        // automatic name.
        if (i + 1 == c.Added.size())
            for (int hidden : c.Hidden) book.Sheet(hidden).SetTabVisible(false);
        book.Control.AddSheet(c.Added[i]);
    }
    EXPECT_EQ(book.Captions(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetNamingTest,
    ::testing::Values(TNamingCase{"automatic", {u"", u"", u""}, {}, {u"Sheet1", u"Sheet2", u"Sheet3"}},
                      TNamingCase{"explicit then automatic", {u"A", u"B", u"C", u""}, {}, {u"A", u"B", u"C", u"Sheet4"}},
                      TNamingCase{"named ahead", {u"", u"", u"", u"sheet4", u""}, {}, {u"Sheet1", u"Sheet2", u"Sheet3", u"sheet4", u"Sheet5"}},
                      TNamingCase{"clash in another case", {u"SHEET2", u""}, {}, {u"SHEET2", u"Sheet3"}},
                      TNamingCase{"clash with a hidden sheet", {u"Sheet2", u""}, {0}, {u"Sheet2", u"Sheet3"}},
                      TNamingCase{"hidden sheet named ahead", {u"x", u"Sheet3", u""}, {1}, {u"x", u"Sheet3", u"Sheet4"}}),
    [](const ::testing::TestParamInfo<TNamingCase>& param) {
        std::string name = param.param.Label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Sheets 0..4 with sheet 1 and 3 hidden: tabs are Sheet1 Sheet3 Sheet5 "*".
class SheetTabsTest : public ::testing::Test {
protected:
    // Hiding the tabs in the constructor gives every test below the same tab layout.
    SheetTabsTest()
    {
        book.Sheet(1).SetTabVisible(false);
        book.Sheet(3).SetTabVisible(false);
    }
    TGdGlobalSheetManager manager;
    TTestWorkbook book{manager, 5};
};

// Three shown sheets plus the "*" tab make four tabs. Hidden sheets report -1, and the "*" tab has
// no sheet.
TEST_F(SheetTabsTest, TabPositionIsThePlaceAmongShownSheets)
{
    EXPECT_EQ(book.Control.TabCount(), 4);
    const std::vector<int> positions{0, -1, 1, -1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(book.Sheet(i).TabPosition(), positions[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(book.Control.SheetAtTab(1), &book.Sheet(2));
    EXPECT_EQ(book.Control.SheetAtTab(3), nullptr) << "the new-sheet tab";
}

TEST_F(SheetTabsTest, TabIndexActivatesTheSheetOfThatTab)
{
    struct TCase {
        int Written;
        int Read;
        TVelaGridSheet* Active;
    };
    // The cases run in order on one control. Writing 3, the "*" tab, reads back 3 but leaves sheet
    // 4 active. Writing 7, past the end, falls back to tab 0 and sheet 0. Writing -1 afterwards
    // also reads 0.
    const std::vector<TCase> cases{{1, 1, &book.Sheet(2)}, {2, 2, &book.Sheet(4)}, {3, 3, &book.Sheet(4)},
                                   {7, 0, &book.Sheet(0)}, {-1, 0, &book.Sheet(0)}};
    for (const TCase& c : cases) {
        book.Control.SetTabIndex(c.Written);
        EXPECT_EQ(book.Control.GetTabIndex(), c.Read) << c.Written;
        EXPECT_EQ(book.Control.GetActiveSheet(), c.Active) << c.Written;
    }
    // Activating a sheet directly sets the tab index to that sheet's place among the shown sheets,
    // not its sheet index.
    book.Control.SetActiveSheet(&book.Sheet(4));
    EXPECT_EQ(book.Control.GetTabIndex(), 2);
}

TEST_F(SheetTabsTest, FindNextSheetSkipsHiddenTabsAndWraps)
{
    struct TCase {
        int From; // -1: a sheet of another workbook
        bool Forward;
        bool CheckTab;
        int Found; // -1: none
    };
    TTestWorkbook other(manager, 1);
    // With CheckTab, hidden sheets 1 and 3 are skipped, and the search wraps past either end.
    // Starting from hidden sheet 1 still finds sheet 2 going forward. Without CheckTab, sheet 1
    // follows sheet 0. A start sheet from another workbook begins at the first sheet going forward
    // and at the last going backward.
    const std::vector<TCase> cases{{0, true, true, 2},   {2, true, true, 4},  {4, true, true, 0},  {0, false, true, 4},
                                   {1, true, true, 2},   {0, true, false, 1}, {4, true, false, 0}, {-1, true, true, 0},
                                   {-1, false, true, 4}, {-1, false, false, 4}};
    for (const TCase& c : cases) {
        const TVelaGridSheet* from = c.From < 0 ? &other.Sheet(0) : &book.Sheet(c.From);
        const TVelaGridSheet* found = book.Control.FindNextSheet(from, c.Forward, c.CheckTab);
        EXPECT_EQ(found, c.Found < 0 ? nullptr : &book.Sheet(c.Found)) << c.From << " " << c.Forward << " " << c.CheckTab;
    }
}

TEST(SheetControlTest, FindNextSheetComesBackToNothing)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 1);
    // A lone sheet wraps round to itself, which counts as finding nothing.
    EXPECT_EQ(book.Control.FindNextSheet(&book.Sheet(0), true, true), nullptr);
    book.Control.ClearSheets();
    EXPECT_EQ(book.Control.FindNextSheet(nullptr, true, false), nullptr);
}

// A new control has only the "*" tab and no active sheet, so its tab index is -1. Hiding the "*"
// tab leaves no tabs.
TEST(SheetControlTest, NewControlHasOnlyTheNewSheetTab)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager);
    EXPECT_EQ(book.Control.TabCount(), 1);
    EXPECT_EQ(book.Control.GetActiveSheet(), nullptr);
    EXPECT_EQ(book.Control.GetTabIndex(), -1);
    book.Control.SetShowNewTab(false);
    EXPECT_EQ(book.Control.TabCount(), 0);
}

// OnNewSheet runs after the new sheet is counted and placed on its tab. OnChange runs on
// activation, when the active sheet is deleted, and when the last sheet goes. Deleting an inactive
// sheet and deleting an index that does not exist log nothing, even when the active sheet's index
// shifts.
TEST(SheetControlTest, AttachAndDetachReportInOrder)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager);
    std::vector<std::string> log;
    book.Control.OnNewSheet = [&log](TVelaSheetControl& control, TVelaGridSheet& sheet) {
        log.push_back("new " + std::to_string(sheet.GetSheetIndex()) + " tab " + std::to_string(sheet.TabPosition()) +
                      " sheets " + std::to_string(control.SheetCount()));
    };
    book.Control.OnChange = [&log](TVelaSheetControl& control) {
        const TVelaGridSheet* active = control.GetActiveSheet();
        log.push_back("change " + std::to_string(active ? active->GetSheetIndex() : -1) + " tab " +
                      std::to_string(control.GetTabIndex()));
    };
    book.Control.AddSheet();
    book.Control.AddSheet();
    book.Control.AddSheet();
    book.Control.ActivateSheetIndex(1);
    // Old sheet 2 becomes sheet 1 and is activated, so the log again reads "change 1 tab 1".
    book.Control.DeleteSheet(1);  // active: the next shown sheet follows
    book.Control.DeleteSheet(0);  // not active: the active sheet stays
    book.Control.DeleteSheet(0);  // the last
    book.Control.DeleteSheet(5);  // ignored
    const std::vector<std::string> expected{"new 0 tab 0 sheets 1", "new 1 tab 1 sheets 2", "new 2 tab 2 sheets 3",
                                            "change 1 tab 1",       "change 1 tab 1",       "change -1 tab -1"};
    EXPECT_EQ(log, expected);
}

// Deleting sheet 0 moves the active sheet from tab 3 to tab 2 but keeps the same sheet active.
TEST(SheetControlTest, DeletingAnInactiveSheetKeepsTheActiveOne)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 4);
    TVelaGridSheet& active = book.Sheet(3);
    book.Control.SetActiveSheet(&active);
    book.Control.DeleteSheet(0);
    EXPECT_EQ(book.Control.GetActiveSheet(), &active);
    EXPECT_EQ(book.Control.GetTabIndex(), 2);
}

// Handlers set before any sheet exists are kept and installed on each sheet added later. Each
// handler receives its own sheet as the sender.
TEST(SheetControlTest, HandlersSetBeforeAnySheetReachLaterSheets)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager);
    std::vector<const TGdCustomGrid*> cleared;
    book.Control.SetSheetEvent(&TGdCustomGrid::OnAfterClear,
                               [&cleared](TGdCustomGrid& sender, const TRect&) { cleared.push_back(&sender); });
    int scrolled = 0;
    book.Control.SetSheetEvent(&TGdCustomGrid::OnScroll, [&scrolled](TGdCustomGrid&) { ++scrolled; });
    book.Control.AddSheet();
    book.Control.AddSheet();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(book.Sheet(i).OnAfterClear) << i;
        book.Sheet(i).OnAfterClear(book.Sheet(i), TRect{});
        ASSERT_TRUE(book.Sheet(i).OnScroll) << i;
    }
    EXPECT_EQ(cleared, (std::vector<const TGdCustomGrid*>{&book.Sheet(0), &book.Sheet(1)}));
}

// The test workbook starts with protected sheets whose own horizontal bar is hidden. Settings
// changed on the control reach the existing sheets and also the sheet added afterwards.
TEST(SheetControlTest, SettersReachEverySheet)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    EXPECT_TRUE(book.Sheet(0).GetIsProtected());
    EXPECT_TRUE(book.Sheet(0).GetOptionsEx().Contains(goxHideHorzScrollBar));
    book.Control.SetIsSheetProtected(false);
    book.Control.SetVisualStyle(TGdGridVisualStyle::vsClassic);
    book.Control.SetShowTabset(false);
    book.Control.AddSheet();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(book.Sheet(i).GetIsProtected()) << i;
        EXPECT_EQ(book.Sheet(i).GetVisualStyle(), TGdGridVisualStyle::vsClassic) << i;
        EXPECT_FALSE(book.Sheet(i).GetOptionsEx().Contains(goxHideHorzScrollBar)) << i;
    }
}

// Both -1 and 3 fall outside 0..2 for three sheets. Each is refused with a range error naming the
// value and the bounds, and the order stays as it was.
TEST(SheetControlTest, MovingASheetOutsideTheListIsRefusedAndMovesNothing)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    for (int index : {-1, 3}) {
        try {
            book.Sheet(1).SetSheetIndex(index);
            ADD_FAILURE() << index << " was taken";
        } catch (const EGdRangeError& error) {
            EXPECT_EQ(error.Message(), WideString(u"") + (index < 0 ? u"-1" : u"3") +
                                           u" is an invalid SheetIndex value.  PageIndex must be between 0 and 2");
        }
    }
    EXPECT_EQ(book.Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2", u"Sheet3"}));
}

// Moving the active sheet from index 0 to index 2 moves its tab to position 2. OnChange is counted
// twice across the activation and the move.
TEST(SheetControlTest, MovingASheetKeepsTheCurrentTabOnIt)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    int changes = 0;
    book.Control.OnChange = [&changes](TVelaSheetControl&) { ++changes; };
    book.Control.ActivateSheetIndex(0);
    book.Sheet(0).SetSheetIndex(2);
    EXPECT_EQ(book.Captions(), (std::vector<WideString>{u"Sheet2", u"Sheet3", u"Sheet1"}));
    EXPECT_EQ(book.Control.GetTabIndex(), 2);
    EXPECT_EQ(book.Control.GetActiveSheet()->GetCaption(), u"Sheet1");
    EXPECT_EQ(changes, 2);
}

TEST(SheetControlTest, RenameRefusesEmptyAndTakenNames)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    struct TCase {
        WideString Name;
        bool Accepted;
        WideString Caption;
    };
    // The cases run in order on sheet 0. An empty name is refused, and "SHEET2" is refused because
    // Sheet2 holds it without regard to case. Renaming to "sheet1" is accepted, so a sheet's own
    // caption does not block it. Non-ASCII names are kept.
    const std::vector<TCase> cases{{u"", false, u"Sheet1"},     {u"SHEET2", false, u"Sheet1"},
                                   {u"sheet1", true, u"sheet1"}, {u"1月", true, u"1月"}};
    for (const TCase& c : cases) {
        // Each char16_t is narrowed to a char only to label a failing case in the output.
        EXPECT_EQ(book.Control.RenameSheet(book.Sheet(0), c.Name), c.Accepted) << std::string(c.Name.begin(), c.Name.end());
        EXPECT_EQ(book.Sheet(0).GetCaption(), c.Caption);
    }
    // Each refusal shows one error through the prompts, in the order of the cases.
    EXPECT_EQ(book.Errors(), (std::vector<WideString>{u"工作表名称不能为空", u"工作表名称已存在"}));
}

TEST(SheetControlTest, SheetByNameIgnoresCase)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    EXPECT_EQ(book.Control.SheetByName(u"sHEET2"), &book.Sheet(1));
    EXPECT_EQ(book.Control.SheetByName(u"Sheet9"), nullptr);
}

// Update locks nest. While locked, hiding the active sheet's tab leaves it active. Only the final
// EndUpdate applies the change, so sheet 1, the shown sheet before it, becomes active.
TEST(SheetControlTest, UpdateLockDefersTabChanges)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    book.Control.ActivateSheetIndex(2);
    book.Control.BeginUpdate();
    book.Control.BeginUpdate();
    book.Sheet(2).SetTabVisible(false);
    EXPECT_EQ(book.Control.GetActiveSheet(), &book.Sheet(2));
    book.Control.EndUpdate();
    EXPECT_TRUE(book.Control.IsUpdating());
    book.Control.EndUpdate();
    book.Control.EndUpdate(); // never below zero
    EXPECT_FALSE(book.Control.IsUpdating());
    EXPECT_EQ(book.Control.GetActiveSheet(), &book.Sheet(1));
}

// Three commands come from two sheets. Deleting sheet 0 removes its two commands from the shared
// history and leaves sheet 1's one. Undoing that command empties A1 of the former sheet 1, which
// is now sheet 0.
TEST(SheetControlTest, DeletingASheetTakesItsCommandsOutOfTheSharedHistory)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    book.Enter(0, u"A1", u"1");
    book.Enter(1, u"A1", u"2");
    book.Enter(0, u"A2", u"3");
    ASSERT_EQ(book.Control.CommandHistory().GetCount(), 3);
    book.Control.DeleteSheet(0);
    EXPECT_EQ(book.Control.CommandHistory().GetCount(), 1);
    book.Control.CommandHistory().Undo(-1);
    EXPECT_EQ(book.Text(0, u"A1"), u"");
}

// Every sheet's picture operations reach the workbook's one list; emptying one sheet's cells
// leaves the pictures the other sheets show.
TEST(SheetControlTest, SheetsShareOnePictureList)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    EXPECT_EQ(book.Sheet(0).AddImage(TGdPicture::FromBitmap(TGdBitmap(3, 2))), 0);
    // An empty picture still takes a slot in the shared list. HasImage is true for it, while
    // Images returns nullptr.
    EXPECT_EQ(book.Sheet(1).AddImage(std::nullopt), 1);
    EXPECT_EQ(book.Sheet(0).ImageCount(), 2);
    EXPECT_EQ(book.Control.Pictures().Count(), 2);
    ASSERT_NE(book.Sheet(1).Images(0), nullptr);
    EXPECT_EQ(book.Sheet(1).Images(0)->Width(), 3);
    EXPECT_TRUE(book.Sheet(0).HasImage(1));
    EXPECT_EQ(book.Sheet(0).Images(1), nullptr);

    book.Sheet(1).ReplaceImage(1, TGdPicture::FromBitmap(TGdBitmap(5, 5)));
    ASSERT_NE(book.Sheet(0).Images(1), nullptr);
    try {
        // Index 2 equals the count of two pictures, so the call is refused with a range error
        // naming the index.
        book.Sheet(0).ReplaceImageFromFile(2, "/no/such/file.png");
        ADD_FAILURE() << "an index outside the list is refused before the file is read";
    } catch (const EGdRangeError& error) {
        EXPECT_EQ(error.Message(), u"指定的图片序号超出了列表范围2");
    }

    // Clearing one sheet's cells keeps the shared pictures, but clearing images on any sheet
    // empties the list for all sheets.
    book.Sheet(0).ClearCellStore();
    EXPECT_EQ(book.Sheet(1).ImageCount(), 2);
    book.Sheet(1).ClearImages();
    EXPECT_EQ(book.Sheet(0).ImageCount(), 0);
}

// Global indexes count sheets across workbooks in creation order: the first workbook holds 0 and
// 1, and the second's sheet is 2. Deleting a sheet from the first workbook moves it down to 1.
// Workbooks are found by file name without regard to case, and an empty name finds none.
TEST(GlobalSheetManagerTest, GlobalIndexesFollowCreationAcrossWorkbooks)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook first(manager, 2);
    TTestWorkbook second(manager, 1);
    EXPECT_EQ(manager.Controls().size(), 2U);
    EXPECT_EQ(second.Sheet(0).GetGlobalSheetIndex(), 2);
    first.Control.DeleteSheet(0);
    EXPECT_EQ(second.Sheet(0).GetGlobalSheetIndex(), 1);
    EXPECT_EQ(manager.SheetAt(1), &second.Sheet(0));
    EXPECT_EQ(manager.SheetAt(2), nullptr);
    EXPECT_EQ(manager.SheetAt(-1), nullptr);
    second.Control.SetFileName(u"/data/Book.vela");
    EXPECT_EQ(manager.ControlByWorkbook(u"/DATA/book.VELA"), &second.Control);
    EXPECT_EQ(manager.ControlByWorkbook(u""), nullptr);
}

} // namespace
