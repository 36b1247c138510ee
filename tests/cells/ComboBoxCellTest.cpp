/*
 * Tests combo box and drop-down list cells on a headless input sheet with a 1024 by 768 screen.
 * Lists open from the cell's button, F2, typing or a double click, and appear as fake popup lists
 * that tests click and read. Each way of ending a list either commits one undoable step or leaves
 * both the cell and the history untouched. PlaceDropDown is checked alone against the screen
 * edges, then through an open cell's list bounds. Further tests cover completion and arrow
 * stepping in a combo's editor, undo restoring a combo's settings, wheel scrolling, and a list
 * going away with its cell or grid.
 */
#include "cells/GdPopupPlacement.h"
#include "cells/GdStdCells.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"
#include "platform/TextCodec.h"
#include "platform/headless/FakeChildControls.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

namespace {

// Combo boxes in column B (items 北京, 上海, 广州), drop-down lists in column C (the same items).
class ComboBoxCellTest : public ::testing::Test {
public:
    ComboBoxCellTest()
    {
        S.Host.SetSystemMetric(TGdSystemMetric::smCxScreen, 1024);
        S.Host.SetSystemMetric(TGdSystemMetric::smCyScreen, 768);
        S.Grid.SetColumnCellClass(2, &CellClassOf<TGdComboBoxCell>());
        S.Grid.SetColumnCellClass(3, &CellClassOf<TGdDropDownListCell>());
        // Items are added to B2 and C2 only; other cells in these columns start with none.
        for (int col : {2, 3})
            for (const char16_t* item : {u"北京", u"上海", u"广州"}) S.At(col, 2).AddItem(item);
    }
    TGdComboBoxCell& Combo(int col, int row = 2) { return dynamic_cast<TGdComboBoxCell&>(S.At(col, row)); }
    // The result is nullptr while the list is closed, and also when the list is not the fake kind.
    TGdFakePopupList* List(int col, int row = 2) { return dynamic_cast<TGdFakePopupList*>(Combo(col, row).List()); }
    TPoint Button(int col, int row = 2) { return CentreOf(Combo(col, row).GetButtonRect()); }
    // Selects the cell, then presses its button.
    void OpenByButton(int col, int row = 2)
    {
        S.Select(col, row);
        S.ClickAt(Button(col, row));
    }
    std::size_t Steps() { return S.History.ListUndo().size(); }

    TInputSheet S;
};

} // namespace

// Each way of ending a list session: the value it leaves and the steps it records.
TEST_F(ComboBoxCellTest, ListSessionsTakeOrLeaveTheValueInOneStep)
{
    const struct {
        const char* Name;
        std::function<void(ComboBoxCellTest&)> Session;
        const char16_t* Value;
        std::size_t Steps;
    } cases[] = {
        {"Down then Enter", [](ComboBoxCellTest& t) { t.S.Press(VK_DOWN); t.S.Press(VK_DOWN); t.S.Press(VK_RETURN); }, u"上海", 1},
        {"Up from none wraps to the last", [](ComboBoxCellTest& t) { t.S.Press(VK_UP); t.S.Press(VK_RETURN); }, u"广州", 1},
        {"Down past the last wraps", [](ComboBoxCellTest& t) { for (int i = 0; i < 4; ++i) t.S.Press(VK_DOWN); t.S.Press(VK_RETURN); }, u"北京", 1},
        {"item click", [](ComboBoxCellTest& t) { t.List(3)->ClickItem(2); }, u"广州", 1},
        {"outside click", [](ComboBoxCellTest& t) { t.S.Press(VK_DOWN); t.List(3)->ClickOutside(); }, u"北京", 1},
        {"Escape", [](ComboBoxCellTest& t) { t.S.Press(VK_ESCAPE); }, u"", 0},
        {"Enter with nothing highlighted", [](ComboBoxCellTest& t) { t.S.Press(VK_RETURN); }, u"", 0},
        {"cancel mode", [](ComboBoxCellTest& t) { t.S.Grid.CancelMode(); }, u"", 0},
        {"focus loss", [](ComboBoxCellTest& t) { t.S.Host.SetFocus(); t.S.Host.LoseFocus(); }, u"", 0},
        {"button again", [](ComboBoxCellTest& t) { t.S.ClickAt(t.Button(3)); }, u"", 0},
    };
    // Nothing is highlighted when the list opens, so two Downs reach the second item, four wrap
    // back to the first, and Up wraps to the last. An outside click keeps the highlighted item.
    // Escape, Enter with no highlight, cancel mode, focus loss and a second button press take
    // nothing.
    for (const auto& c : cases) {
        // C2 is cleared without going through the commands, so the difference in Steps() counts
        // only the session's own step.
        S.Grid.Cells(3, 2).Clear(false, false);
        const std::size_t before = Steps();
        OpenByButton(3);
        ASSERT_NE(List(3), nullptr) << c.Name;
        EXPECT_TRUE(List(3)->IsVisible()) << c.Name;
        c.Session(*this);
        EXPECT_FALSE(Combo(3).IsDroppedDown()) << c.Name;
        EXPECT_EQ(S.Text(3, 2), c.Value) << c.Name;
        EXPECT_EQ(Steps() - before, c.Steps) << c.Name;
        // Undoing a committed session must give back the empty text.
        if (c.Steps == 1) {
            S.History.Undo();
            EXPECT_EQ(S.Text(3, 2), u"") << c.Name << ": undone";
        }
    }
}

// With no items, Up and Down take nothing, and accepting takes nothing.
TEST_F(ComboBoxCellTest, NoItemsNoChange)
{
    // C4 becomes a new drop-down list with no items, holding text set directly.
    S.Grid.SetCellClass(3, 4, &CellClassOf<TGdDropDownListCell>());
    S.At(3, 4).SetText(u"旧值");
    const std::size_t before = Steps();
    OpenByButton(3, 4);
    S.Press(VK_DOWN);
    S.Press(VK_UP);
    S.Press(VK_RETURN);
    EXPECT_EQ(S.Text(3, 4), u"旧值");
    EXPECT_EQ(Steps(), before);
}

// A drop-down list opens on F2, typing and a double click; Delete keeps its value.
TEST_F(ComboBoxCellTest, DropDownListOpensOnEveryWayOfEditing)
{
    const struct {
        const char* Name;
        std::function<void(ComboBoxCellTest&)> Start;
    } cases[] = {
        {"F2", [](ComboBoxCellTest& t) { t.S.Press(VK_F2); }},
        {"typing", [](ComboBoxCellTest& t) { t.S.Type(u'x'); }},
        {"double click", [](ComboBoxCellTest& t) { const TPoint p = CentreOf(t.S.Inside(3, 2)); t.S.Grid.DblClick(TMouseButton::mbLeft, {ssDouble}, p.X, p.Y); }},
    };
    for (const auto& c : cases) {
        S.Select(3, 2);
        c.Start(*this);
        EXPECT_TRUE(Combo(3).IsDroppedDown()) << c.Name;
        // Every way of starting an edit opens the list and starts no text editor.
        EXPECT_FALSE(S.Grid.IsEditing()) << c.Name << ": no text editor";
        S.Press(VK_ESCAPE);
        EXPECT_FALSE(Combo(3).IsDroppedDown()) << c.Name;
    }
    S.At(3, 2).SetText(u"上海");
    // Delete goes through the commands, which leave a drop-down list's value as it is; Clear below
    // bypasses them.
    S.Press(VK_DELETE);
    EXPECT_EQ(S.Text(3, 2), u"上海");
    S.At(3, 2).Clear(false, false);
    EXPECT_EQ(S.Text(3, 2), u"") << "clearing outside the commands works";
}

// Typing into a combo's editor completes to the first item starting with the text.
TEST_F(ComboBoxCellTest, CompletionInTheEditor)
{
    TGdComboBoxCell& combo = Combo(2, 3);
    for (const char16_t* item : {u"Apple", u"Apricot", u"Banana"}) combo.AddItem(item);
    const struct {
        const char16_t* Typed;
        const char16_t* Text;
        int SelStart, SelLength, ItemIndex;
    } cases[] = {
        {u"Ap", u"Apple", 2, 3, 0},
        {u"Apr", u"Apricot", 3, 4, 1},
        {u"Ab", u"Ab", 2, 0, -1},
        {u"ap", u"ap", 2, 0, -1},
    };
    // Here completion matches a prefix with exact case. "Ap" completes to Apple with the added
    // letters selected (start 2, length 3) and item 0; "Apr" completes to Apricot (start 3, length
    // 4, item 1). "Ab" and lowercase "ap" match nothing and leave the item index at -1.
    for (const auto& c : cases) {
        S.Select(2, 3);
        S.Press(VK_F2);
        ASSERT_TRUE(S.Grid.IsEditing());
        auto& edit = dynamic_cast<TGdFakeEdit&>(S.Grid.GetInplaceEditor().GetControl().Edit());
        // The editor's text is emptied before typing; Escape and HideEditor(false) close it before
        // the next case.
        edit.SetText({});
        for (const char16_t* p = c.Typed; *p; ++p) edit.Type(*p);
        EXPECT_EQ(edit.GetText(), c.Text) << WideToUtf8(c.Typed);
        EXPECT_EQ(edit.GetSelStart(), c.SelStart) << WideToUtf8(c.Typed);
        EXPECT_EQ(edit.GetSelLength(), c.SelLength) << WideToUtf8(c.Typed);
        EXPECT_EQ(combo.GetItemIndex(), c.ItemIndex) << WideToUtf8(c.Typed);
        S.Press(VK_ESCAPE);
        S.Grid.HideEditor(false);
    }
}

// Up and Down in a combo's editor step through its items, wholly selected; Enter commits one step.
TEST_F(ComboBoxCellTest, EditorArrowsStepTheItems)
{
    const std::size_t before = Steps();
    S.Select(2, 2);
    S.Press(VK_F2);
    auto& edit = dynamic_cast<TGdFakeEdit&>(S.Grid.GetInplaceEditor().GetControl().Edit());
    // Two Downs reach the second item, with its whole two-character text selected.
    edit.PressKey(VK_DOWN);
    edit.PressKey(VK_DOWN);
    EXPECT_EQ(edit.GetText(), u"上海");
    EXPECT_EQ(edit.GetSelLength(), 2);
    edit.PressKey(VK_RETURN);
    EXPECT_EQ(S.Text(2, 2), u"上海");
    EXPECT_EQ(Steps(), before + 1);
}

TEST(DropDownPlacement, NearTheScreenEdges)
{
    const TSize screen{1024, 768};
    const struct {
        const char* Name;
        TRect Button;
        TSize Size;
        TRect Expected;
    } cases[] = {
        {"under the cell", {200, 100, 216, 118}, {80, 60}, {137, 119, 217, 179}},
        {"above near the bottom", {200, 700, 216, 718}, {80, 60}, {137, 641, 217, 701}},
        {"just fits at the bottom", {200, 689, 216, 707}, {80, 60}, {137, 708, 217, 768}},
        {"shifted right at the left edge", {10, 100, 26, 118}, {80, 60}, {-33, 119, 47, 179}},
    };
    // Under the cell: left 216 + 1 - 80 = 137, top 118 + 1 = 119, 80 by 60. With no room below
    // (719 + 60 > 768), the list goes above, its bottom at the button's top plus one, 701. At
    // bottom 707, the list's 708 + 60 reaches exactly 768 and stays below. At the left edge the
    // list moves right, to span -33 to 47, still 80 wide.
    for (const auto& c : cases) EXPECT_EQ(PlaceDropDown(c.Button, 60, c.Size, screen), c.Expected) << c.Name;
}

// The list's size follows DropDownCount and the items, its place the cell's button on the screen.
TEST_F(ComboBoxCellTest, ListSizedByRowsAndPlacedUnderTheButton)
{
    S.Host.SetScreenOrigin({100, 50});
    const struct {
        int DropDownCount;
        int Items;
        int Rows;
    } cases[] = {{8, 3, 3}, {2, 3, 2}, {0, 3, 1}, {8, 0, 0}};
    // Rows shown are the smaller of DropDownCount and the item count, with one row for a count of
    // 0 when there are items, and none without items. Four pixels are added to the rows' height.
    for (const auto& c : cases) {
        TGdComboBoxCell& combo = Combo(3, 5);
        combo.ClearItems();
        for (int i = 0; i < c.Items; ++i) combo.AddItem(u"项");
        combo.SetDropDownCount(c.DropDownCount);
        OpenByButton(3, 5);
        ASSERT_NE(List(3, 5), nullptr);
        const TRect bounds = List(3, 5)->GetBounds();
        const int itemHeight = List(3, 5)->ItemHeight();
        const TRect button = combo.GetButtonRect();
        EXPECT_EQ(bounds.Height(), itemHeight * c.Rows + 4) << c.DropDownCount << "/" << c.Items;
        // The screen origin (100, 50) shifts the button, and the list hangs one pixel below it and
        // one pixel right of it.
        EXPECT_EQ(bounds.Top, button.Bottom + 50 + 1);
        EXPECT_EQ(bounds.Right, button.Right + 100 + 1);
        EXPECT_GE(bounds.Width(), S.Inside(3, 5).Width());
        S.Press(VK_ESCAPE);
    }
}

// Destroying or re-typing the cell, or the grid, while its list is open frees the list; nothing
// reaches the freed cell afterwards.
TEST(ComboBoxLifetime, ListGoesWithItsCellOrGrid)
{
    // Way 0 re-types the cell, way 1 shrinks the grid's rows, and way 2 destroys the whole sheet,
    // all with the list open. The input that follows must reach no freed cell.
    for (int way = 0; way < 3; ++way) {
        auto sheet = std::make_unique<TInputSheet>();
        sheet->Grid.SetCellClass(3, 2, &CellClassOf<TGdDropDownListCell>());
        sheet->At(3, 2).AddItem(u"甲");
        sheet->Select(3, 2);
        sheet->Press(VK_F2);
        auto& combo = dynamic_cast<TGdComboBoxCell&>(sheet->At(3, 2));
        ASSERT_TRUE(combo.IsDroppedDown());
        if (way == 0) sheet->Grid.SetCellClass(3, 2, nullptr);
        if (way == 1) sheet->Grid.SetRowCount(2);
        if (way == 2) sheet.reset();
        if (sheet) {
            sheet->Host.LoseFocus();
            sheet->Press(VK_DOWN);
            sheet->Press(VK_RETURN);
            EXPECT_TRUE((sheet->Grid.GetSelection().GetCurrent() != TPoint{-1, -1}));
        }
    }
}

// A re-typed or deleted combo comes back from the history with its items and settings.
TEST_F(ComboBoxCellTest, SettingsComeBackWithUndo)
{
    S.At(2, 3).AddItem(u"深圳");
    Combo(2, 3).SetAllowInput(false);
    Combo(2, 3).SetItemIndex(0);
    Combo(2, 3).SetDropDownCount(3);
    // Each round trip leaves its change in place; Undo(3) then walks back the column re-type, the
    // row deletion and the cell re-type, bringing B3's combo back.
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetCellClass(2, 3, &CellClassOf<TGdTextBoxCell>()); }, "re-type");
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.DeleteRows(3, 1); }, "row deleted");
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetColumnCellClass(2, nullptr); }, "column re-typed");
    S.History.Undo(3);
    TGdComboBoxCell& combo = Combo(2, 3);
    EXPECT_EQ(combo.GetItemCount(), 1);
    EXPECT_EQ(combo.GetItem(0), u"深圳");
    EXPECT_FALSE(combo.GetAllowInput());
    EXPECT_EQ(combo.GetItemIndex(), 0);
    EXPECT_EQ(combo.GetDropDownCount(), 3);
}

// The wheel scrolls an open list by the window's wheel lines, and the grid stays; with the list
// closed it scrolls the grid again.
TEST_F(ComboBoxCellTest, TheWheelScrollsAnOpenList)
{
    S.Host.SetSystemMetric(TGdSystemMetric::smWheelScrollLines, 3);
    S.Grid.SetRowCount(60);
    for (int i = 0; i < 20; ++i) Combo(2, 4).AddItem(u"项" + Utf8ToWide(std::to_string(i)));
    OpenByButton(2, 4);
    ASSERT_NE(List(2, 4), nullptr);
    const struct {
        int Delta;
        int TopIndex;
    } steps[] = {{-WheelDelta, 3}, {-2 * WheelDelta, 9}, {-4 * WheelDelta, 12}, {WheelDelta, 9}, {8 * WheelDelta, 0}};
    // Each wheel notch scrolls 3 lines. One notch down from 0 gives 3, two more give 9, and four
    // more stop at 12, the largest top index the list allows here. One notch up gives 9, and eight
    // stop at 0. Through all of it, MouseWheel reports the wheel handled and the grid's top row
    // stays 1.
    for (const auto& step : steps) {
        EXPECT_TRUE(S.Grid.MouseWheel(step.Delta, {}, 10, 10));
        EXPECT_EQ(List(2, 4)->GetTopIndex(), step.TopIndex) << step.Delta;
        EXPECT_EQ(S.Grid.GetTopRow(), 1);
    }
    S.Press(VK_ESCAPE);
    ASSERT_EQ(List(2, 4), nullptr);
    // With the list closed, one notch down moves the grid 3 rows, from 1 to 4.
    S.Grid.MouseWheel(-WheelDelta, {}, 10, 10);
    EXPECT_EQ(S.Grid.GetTopRow(), 4);
}
