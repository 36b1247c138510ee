/*
 * Tests how each paste mode carries values, formulas, formula results, styles and merges from a
 * copy or cut into a target range, using a TClipSheet that joins a memory clipboard and a counting
 * form handler to one grid. Each test fills cells, copies or cuts a rectangle with DoCopy or
 * DoCut, then pastes with PasteInto, DoPaste or PasteTextSheet and checks texts, colors, formulas,
 * the selection and the undo list. ExpectUndoRedoRoundTrip wraps several pastes, so those must
 * also undo and redo as a single step.
 */
#include "platform/GdError.h"
#include "support/ClipSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two distinct backgrounds let a test tell whether the source's or the target's style survived a
// paste.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

// Changes only the background color, leaving the rest of the cell's style as it was.
void Paint(TGdCell& Cell, TColor Color)
{
    Cell.ChangeStyle([Color](TGdGridStyle& style) { style.SetBgColor(Color); });
}

class PasteModes : public testing::Test {
protected:
    TGdMemoryClipboard Clipboard;
    TCountingForms Forms;
    TClipSheet Sheet{Clipboard, Forms};
    // Binds to the sheet's own grid; it is declared after Sheet, so Sheet is already built when
    // the reference is taken.
    TGdCustomGrid& Grid = Sheet.Grid;
};

// A1:A2 (5, red; =A1*2) copied onto D4:D5 (old, green; =1+1) by each mode, one step each.
TEST_F(PasteModes, EachModeCarriesItsPart)
{
    // Expected state of D4 and D5 after one mode pastes A1:A2 onto D4.
    struct TCase {
        std::string Name;
        TGdGridPasteMode Mode;
        std::u16string D4Text;
        TColor D4Color;
        std::u16string D5Formula;
        std::u16string D5Text;
    };
    // The copy moves three columns right and three rows down, so A2's =A1*2 turns into D4*2
    // wherever formulas travel; "results" writes the 10 as a constant, and "formats" keeps the old
    // contents but takes the red style.
    const std::vector<TCase> cases{
        {"all", pmPasteNormal, u"5", Red, u"D4*2", u"10"},
        {"formulas", pmPasteValue, u"5", Green, u"D4*2", u"10"},
        {"results", pmPasteResult, u"5", Green, u"", u"10"},
        {"formats", pmPasteStyle, u"old", Red, u"1+1", u"2"},
    };
    for (const TCase& c : cases) {
        // A fresh sheet per case on the shared clipboard and forms, so one mode's paste cannot
        // leak into the next case's checks.
        TClipSheet sheet(Clipboard, Forms);
        sheet.Enter(u"A1", u"5");
        Paint(sheet.At(u"A1"), Red);
        sheet.Enter(u"A2", u"=A1*2");
        sheet.Enter(u"D4", u"old");
        Paint(sheet.At(u"D4"), Green);
        sheet.Enter(u"D5", u"=1+1");
        sheet.Grid.DoCopy({1, 1, 1, 2});
        TRect selected;
        ExpectUndoRedoRoundTrip(sheet, [&] {
            // The target is a single cell; the paste grows it to the copy's two rows, which is why
            // the selection becomes D4:D5.
            sheet.Grid.PasteInto({4, 4, 4, 4}, c.Mode);
            selected = sheet.Grid.GetSelection().GetInclusiveRect();
        }, c.Name);
        EXPECT_EQ(selected, (TRect{4, 4, 4, 5})) << c.Name;
        // The newest undo step must carry the paste's caption.
        EXPECT_EQ(sheet.History.ListUndo().front(), u"粘贴") << c.Name;
        EXPECT_EQ(sheet.Text(u"D4"), c.D4Text) << c.Name;
        EXPECT_EQ(sheet.At(u"D4").GetStyle().GetBgColor(), c.D4Color) << c.Name;
        EXPECT_EQ(sheet.At(u"D5").GetFormula(), c.D5Formula) << c.Name;
        EXPECT_EQ(sheet.Text(u"D5"), c.D5Text) << c.Name;
    }
}

// An error, a string, a boolean and a reference to an empty cell must all land as constants equal
// to their shown results.
TEST_F(PasteModes, ResultsOfEveryKindBecomeConstants)
{
    Sheet.Enter(u"A1", u"=1/0");
    Sheet.Enter(u"A2", u"=\"a\"&\"b\"");
    Sheet.Enter(u"A3", u"=1<2");
    Sheet.Enter(u"A4", u"=C9");
    Grid.DoCopy({1, 1, 1, 4});
    Grid.PasteInto({2, 1, 2, 1}, pmPasteResult);
    const std::vector<std::u16string> expected{u"#DIV/0!", u"ab", u"TRUE", u""};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_FALSE(Sheet.At(2, row).IsFormula()) << row;
        EXPECT_EQ(Sheet.Text(1, row), expected[row - 1]) << row;
        EXPECT_EQ(Sheet.Text(2, row), expected[row - 1]) << row;
    }
    EXPECT_EQ(Sheet.At(u"B1").GetValueType(), zvtString);
    // The reference to an empty cell gives a null value, not an empty string.
    EXPECT_EQ(Sheet.At(u"B4").GetValueType(), zvtNull) << "an empty result stays empty";
}

TEST_F(PasteModes, TransposeTurnsRowsIntoColumns)
{
    // Fills A1:C2 with each cell's own name; the merge below then clears C1, which is why C1's
    // text is expected empty.
    Sheet.Name({1, 1, 3, 2});
    Grid.MergeCells({2, 1, 3, 1});
    Grid.DoCopy({1, 1, 3, 2});
    TRect selected;
    ExpectUndoRedoRoundTrip(Sheet, [&] {
        // Source cell (col, row) lands at (5 + row - 1, 4 + col - 1); for example C2 = (3, 2) goes
        // to (6, 6), F6.
        Grid.PasteInto({5, 4, 5, 4}, pmPasteNormal, true);
        selected = Grid.GetSelection().GetInclusiveRect();
    }, "transpose");
    // Column i of the copy is row i of the target.
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(Sheet.Text(5 + row - 1, 4 + col - 1), col == 3 && row == 1 ? u"" : Utf8ToWide(CellName(col, row)))
                << CellName(col, row);
    // The rectangle is exclusive here: columns 5..6 exclusive and rows 5..7 exclusive mean E5:E6.
    EXPECT_NE(Grid.GetUnions().FindByRect({5, 5, 6, 7}), nullptr) << "the merge B1:C1 becomes E5:E6";
    EXPECT_EQ(selected, (TRect{5, 4, 6, 6}));

    // A copy turned onto itself has no safe order: refused before anything changes.
    const std::vector<std::string> before = GridState(Grid);
    const std::size_t steps = Sheet.History.ListUndo().size();
    try {
        // Turned at B2, the 3x2 copy needs B2:C4, which overlaps the source A1:C2.
        Grid.PasteInto({2, 2, 2, 2}, pmPasteNormal, true);
        ADD_FAILURE() << "an overlapping transpose accepted";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"区域重叠不能执行该操作");
    }
    EXPECT_EQ(GridState(Grid), before);
    EXPECT_EQ(Sheet.History.ListUndo().size(), steps);

    // Turned past the last row it is refused too.
    EXPECT_THROW(Grid.PasteInto({1, 10, 1, 10}, pmPasteNormal, true), EGdError);
    EXPECT_EQ(GridState(Grid), before);
}

// Only the style paste at B9 recreates the B1:C1 merge; value and result pastes bring the text
// alone.
TEST_F(PasteModes, MergesTravelOnlyWithFormats)
{
    Grid.MergeCells({2, 1, 3, 1});
    Sheet.At(u"B1").SetAsWideString(u"merged");
    Grid.DoCopy({2, 1, 3, 1});
    Grid.PasteInto({2, 5, 2, 5}, pmPasteValue);
    Grid.PasteInto({2, 7, 2, 7}, pmPasteResult);
    Grid.PasteInto({2, 9, 2, 9}, pmPasteStyle);
    EXPECT_EQ(Grid.GetUnions().FindByRect({2, 5, 4, 6}), nullptr);
    EXPECT_EQ(Grid.GetUnions().FindByRect({2, 7, 4, 8}), nullptr);
    EXPECT_NE(Grid.GetUnions().FindByRect({2, 9, 4, 10}), nullptr);
    EXPECT_EQ(Sheet.Text(u"B5"), u"merged");
}

// Without a waiting copy only a plain paste reads the clipboard; other modes change nothing.
TEST_F(PasteModes, WithoutACopyOnlyAPlainPasteReadsTheClipboard)
{
    Sheet.Name({1, 1, 2, 2});
    const std::vector<std::string> before = GridState(Grid);
    Clipboard.SetForeignText(u"text");
    // The clipboard holds only foreign text, so these modes, and a turned plain paste, must
    // neither call the form handler nor add an undo step.
    for (const TGdGridPasteMode mode : {pmPasteValue, pmPasteStyle, pmStyleBrush, pmPasteResult}) Grid.PasteInto({4, 4, 4, 4}, mode);
    Grid.PasteInto({4, 4, 4, 4}, pmPasteNormal, true);
    EXPECT_EQ(Forms.Pastes, 0);
    EXPECT_EQ(GridState(Grid), before);
    EXPECT_TRUE(Sheet.History.ListUndo().empty());

    // A plain paste and PasteForm both go through the form handler, raising its count to two.
    Grid.PasteInto({4, 4, 4, 4}, pmPasteNormal);
    Grid.PasteForm({4, 4, 4, 4}, "Names");
    EXPECT_EQ(Forms.Pastes, 2);
    EXPECT_EQ(Forms.LastFormat, "Names");
}

TEST_F(PasteModes, ACutMovesWholeWhateverTheMode)
{
    Sheet.At(u"A1").SetAsWideString(u"cut");
    Paint(Sheet.At(u"A1"), Red);
    // A cut is pasted whole despite the style mode and the transpose flag: value and color move,
    // A1 empties, the selection stays C3:D3 and the clipboard formats are emptied.
    Grid.DoCut({1, 1, 2, 1});
    Grid.PasteInto({3, 3, 3, 3}, pmPasteStyle, true);
    EXPECT_EQ(Sheet.Text(u"C3"), u"cut");
    EXPECT_EQ(Sheet.At(u"C3").GetStyle().GetBgColor(), Red);
    EXPECT_EQ(Sheet.Text(u"A1"), u"");
    EXPECT_EQ(Grid.GetSelection().GetInclusiveRect(), (TRect{3, 3, 4, 3})) << "not turned";
    EXPECT_TRUE(Clipboard.Formats().empty());
}

TEST_F(PasteModes, CustomCopyAndClearHandlersTakeOver)
{
    Sheet.At(u"A1").SetAsWideString(u"one");
    Sheet.At(u"A2").SetAsWideString(u"two");
    std::vector<std::pair<TPoint, TPoint>> copies;
    // Row 1 is written by the handler, leaving useDefault false so the default copy is skipped;
    // row 2 sets it true so "two" is copied normally.
    Grid.OnCellCustomCopy = [&](TGdCustomGrid&, TGdCell& source, TGdCell& target, TGdGridPasteMode mode, bool& useDefault) {
        copies.push_back({{source.GetCol(), source.GetRow()}, {target.GetCol(), target.GetRow()}});
        EXPECT_EQ(mode, pmPasteNormal);
        EXPECT_FALSE(useDefault);
        if (source.GetRow() == 1)
            target.SetAsWideString(u"custom");
        else
            useDefault = true;
    };
    std::vector<TGdCellCoord> clears;
    Grid.OnCellCustomClear = [&](TGdCustomGrid&, TGdCellCoord coord, bool clearStyle, bool& useDefault) {
        clears.push_back(coord);
        EXPECT_TRUE(clearStyle);
        // Row 1 keeps its contents because the handler leaves useDefault false; A2 is cleared the
        // default way.
        useDefault = coord.Row != 1;
    };
    Grid.DoCut({1, 1, 1, 3});
    Grid.DoPaste({4, 4, 4, 4});
    EXPECT_EQ(copies.size(), 2u) << "stored source cells only";
    EXPECT_EQ(Sheet.Text(u"D4"), u"custom");
    EXPECT_EQ(Sheet.Text(u"D5"), u"two");
    EXPECT_EQ(clears.size(), 2u);
    EXPECT_EQ(Sheet.Text(u"A1"), u"one") << "its handler kept it";
    EXPECT_EQ(Sheet.Text(u"A2"), u"");
}

TEST_F(PasteModes, PastedRowsFitTheirTextsInTheSameStep)
{
    Grid.SetAutoRowHeight(true);
    Sheet.At(u"A1").ChangeStyle([](TGdGridStyle& style) { style.SetWrapText(true); });
    Sheet.At(u"A1").SetAsWideString(u"a long text that wraps over several lines of its narrow column");
    const int single = Grid.GetRowHeights(4);
    Grid.DoCopy({1, 1, 1, 1});
    // With auto row height, the grown height of row 4 belongs to the paste's single undo step, so
    // one undo restores the old height.
    ExpectUndoRedoRoundTrip(Sheet, [&] { Grid.DoPaste({1, 4, 1, 4}); }, "fitted paste");
    EXPECT_GT(Grid.GetRowHeights(4), single);
    EXPECT_EQ(Sheet.History.ListUndo().size(), 1u);
    Sheet.History.Undo();
    EXPECT_EQ(Grid.GetRowHeights(4), single);
}

TEST_F(PasteModes, ACustomTextPasteTakesThePlaceOfEnteringFields)
{
    TGxSheet text;
    text.SetCell(0, 0, u"a");
    text.SetCell(1, 1, u"b");
    TRect announced;
    // The handler takes the place of writing cells: the 2x2 text sheet at C3 is announced as C3:D4
    // while the grid is in the pasting state, and nothing is written or recorded for undo.
    Grid.OnCustomPaste = [&](TGdCustomGrid& grid, const TRect& range, const TGxSheet& sheet) {
        announced = range;
        EXPECT_EQ(grid.GetGridState(), gsPasting);
        EXPECT_EQ(sheet.GetCell(1, 1), u"b");
    };
    Grid.PasteTextSheet(text, {3, 3, 3, 3});
    EXPECT_EQ(announced, (TRect{3, 3, 4, 4}));
    EXPECT_EQ(Sheet.Text(u"C3"), u"");
    EXPECT_TRUE(Sheet.History.ListUndo().empty());
    EXPECT_NE(Grid.GetGridState(), gsPasting);
}

} // namespace
