/*
 * Checks radio box cells. RadioLayout splits a cell into one slot per item, filling column by
 * column, and maps points back to items. The fixture's radio cell holds five items in two columns.
 * It takes clicks and digits as typed input, refuses bad settings and gets those settings back
 * through undo.
 */
#include "cells/GdStdCells.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

TEST(RadioLayout, GlyphsAndHits)
{
    const TRect cell{0, 0, 100, 60};
    const struct {
        int Count, Columns, Item;
        TRect Glyph;
    } cases[] = {
        {5, 2, 0, {5, 3, 18, 16}},   // 3 rows of 20, columns of 45
        {5, 2, 2, {5, 43, 18, 56}},
        {5, 2, 3, {50, 3, 63, 16}},  // the second column starts at the fourth item
        {5, 2, 4, {50, 23, 63, 36}},
        {2, 0, 1, {5, 38, 18, 51}},  // no columns count as one: 2 rows of 30
    };
    for (const auto& c : cases) {
        // Five items in two columns need three rows, each 20 high in a 60-high cell. The 13-pixel
        // glyph sits 5 in from its slot's left and (20 - 13) / 2 = 3 down, which gives 5,3,18,16
        // for item 0. With no columns, two items stack in rows of 30, so item 1's glyph top is 30
        // + (30 - 13) / 2 = 38.
        const std::optional<TGdRadioLayout> layout = RadioLayout(cell, c.Count, c.Columns, 100);
        ASSERT_TRUE(layout) << c.Count << "/" << c.Columns;
        EXPECT_EQ(layout->GlyphRect(c.Item), c.Glyph) << c.Count << "/" << c.Columns << " item " << c.Item;
        EXPECT_EQ(layout->ItemAt(c.Glyph.Left + 6, c.Glyph.Top + 6), c.Item);
        EXPECT_EQ(layout->ItemAt(c.Glyph.Right + 4, c.Glyph.Top), c.Item) << "the margin around the glyph takes the click";
        EXPECT_EQ(layout->ItemAt(c.Glyph.Right + 15, c.Glyph.Top + 6), -1) << "the text does not";
    }
    const std::optional<TGdRadioLayout> five = RadioLayout(cell, 5, 2, 100);
    // Items fill the first column before the second, so with five items the third row of the
    // second column is empty.
    EXPECT_EQ(five->ItemAt(60, 50), -1) << "the sixth slot holds no item";
    EXPECT_EQ(five->ItemAt(-30, 5), -1) << "left of the cell";
    EXPECT_EQ(five->ItemAt(5, -15), -1) << "above the cell";
    // The last argument scales the glyph: 13 pixels at 100 becomes 26 at 200.
    EXPECT_EQ(RadioLayout(cell, 5, 2, 200)->Glyph, 26);

    EXPECT_FALSE(RadioLayout(cell, 0, 2, 100)) << "no items";
    // 12 pixels cannot hold three columns and 2 pixels cannot hold three rows, so no layout is
    // returned.
    EXPECT_FALSE(RadioLayout({0, 0, 12, 60}, 3, 3, 100)) << "too narrow for its columns";
    EXPECT_FALSE(RadioLayout({0, 0, 100, 2}, 3, 1, 100)) << "too low for its rows";
}

class RadioBoxCellTest : public ::testing::Test {
protected:
    RadioBoxCellTest()
    {
        S.Grid.SetColWidth(2, 100);
        S.Grid.SetRowHeight(2, 61);
        S.Grid.SetColumnCellClass(2, &CellClassOf<TGdRadioBoxCell>());
        Radio().SetColumns(2);
        for (const char16_t* item : {u"甲", u"乙", u"丙", u"丁", u"戊"}) Radio().AddItem(item);
    }
    // dynamic_cast to a reference throws std::bad_cast if the cell at (2,2) is not a radio cell.
    TGdRadioBoxCell& Radio() { return dynamic_cast<TGdRadioBoxCell&>(S.At(2, 2)); }
    // Uses the fixture's five items and two columns on the cell's inside rect, so the points
    // clicked fall on the glyphs.
    TRect Glyph(int item) { return RadioLayout(S.Inside(2, 2), 5, 2, 100)->GlyphRect(item); }

    TInputSheet S;
};

TEST_F(RadioBoxCellTest, ClicksAndDigitsChooseAsTypedInput)
{
    ExpectUndoRedoRoundTrip(S, [&] { S.ClickAt(CentreOf(Glyph(4))); }, "click on the last glyph");
    EXPECT_EQ(Radio().GetAsInteger(), 4);
    // A click is recorded in the history as typing the chosen item's index.
    EXPECT_EQ(S.History.ListUndo().front(), u"在 B2 中键入 \"4\"");

    S.ClickAt({Glyph(1).Right + 20, CentreOf(Glyph(1)).Y});
    EXPECT_EQ(Radio().GetAsInteger(), 4) << "a click on an item's text chooses nothing";
    S.Type(u'6');
    EXPECT_EQ(Radio().GetAsInteger(), 4) << "there is no sixth item";
    // Digits count items from 1, so '4' picks index 3, while '6' above was ignored.
    S.Type(u'4');
    EXPECT_EQ(Radio().GetAsInteger(), 3);

    // With commits refused, neither a digit nor a click moves the value away from 3.
    S.RefuseCommits();
    S.Type(u'1');
    S.ClickAt(CentreOf(Glyph(0)));
    EXPECT_EQ(Radio().GetAsInteger(), 3) << "a refused value changes nothing";
}

TEST_F(RadioBoxCellTest, ItemsColumnsAndBadInput)
{
    try {
        Radio().SetColumns(0);
        ADD_FAILURE() << "no columns taken";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"单选框列数必须大于0");
    }
    // The refused call leaves the column count as it was.
    EXPECT_EQ(Radio().GetColumns(), 2);
    for (int index : {-1, 6}) {
        try {
            Radio().InsertItem(index, u"x");
            ADD_FAILURE() << "inserted at " << index;
        } catch (const EGdError& error) {
            EXPECT_EQ(error.Message(), u"List index out of bounds (" + Utf8ToWide(std::to_string(index)) + u")");
        }
    }
    EXPECT_THROW(Radio().GetItem(5), EGdError);
    // Index 5 equals the item count, so inserting there appends, while -1 and 6 were refused.
    Radio().InsertItem(5, u"己");
    EXPECT_EQ(Radio().GetItem(5), u"己");

    Radio().SetAsWideString(u"abc");
    S.Host.InvalidateAll();
    for (const TGdCanvasCall* glyph : S.Host.Paint().CallsOf(TGdCanvasOp::coDrawGlyph))
        EXPECT_FALSE(glyph->GlyphState.Contains(gsChecked)) << "a text chooses no item";

    Radio().ClearItems();
    // With no items, clicks and digits leave the text value untouched, and no radio glyph is
    // painted.
    S.ClickAt(CentreOf(Glyph(0)));
    S.Type(u'1');
    EXPECT_EQ(Radio().GetAsWideString(), u"abc") << "a radio cell without items takes nothing";
    S.Host.InvalidateAll();
    for (const TGdCanvasCall* glyph : S.Host.Paint().CallsOf(TGdCanvasOp::coDrawGlyph))
        EXPECT_NE(glyph->Glyph, TGdGlyphKind::gkRadioButton);
}

TEST_F(RadioBoxCellTest, SettingsComeBackWithUndo)
{
    Radio().SetAsInteger(2);
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetCellClass(2, 2, &CellClassOf<TGdTextBoxCell>()); }, "re-type");
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.DeleteRows(2, 1); }, "row deleted");
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetColumnCellClass(2, nullptr); }, "column re-typed");
    // One undo per change, taken in reverse order, brings the cell back with all five items and
    // both columns.
    S.History.Undo(3);
    EXPECT_EQ(Radio().GetItemCount(), 5);
    EXPECT_EQ(Radio().GetColumns(), 2);
}
