/*
 * Checks copying, cutting and pasting between grid ranges through an in-memory clipboard. It
 * covers overlapping pastes, cuts that paste once, formulas, merges, the format painter, refusals
 * and errors, when a waiting copy ends, clipboard sharing between sheets, and the Ctrl keys. A
 * copy leaves its source outlined and puts a "Names" form on the clipboard while the grid keeps
 * the range. A later paste copies from the grid while that copy waits, and otherwise falls back to
 * the clipboard's forms, which TCountingForms counts as Pastes. Row and column changes, Escape,
 * another sheet's copy or another program's clipboard write end the waiting copy.
 */
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/MemoryClipboard.h"
#include "support/ClipSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clipboard and Forms are declared before Sheet, so they are built first and destroyed after it.
class CopyPaste : public testing::Test {
protected:
    TGdMemoryClipboard Clipboard;
    TCountingForms Forms;
    TClipSheet Sheet{Clipboard, Forms};
    TGdCustomGrid& Grid = Sheet.Grid;
};

// Rectangles here are inclusive, so one cell has equal left and right and equal top and bottom.
TRect Cell(int col, int row) { return {col, row, col, row}; }

// A copy of A1:B2 pasted anywhere, overlapping or not, gives the target the old contents.
TEST_F(CopyPaste, OverlappingPastesCopyTheOldContents)
{
    struct TCase {
        TRect Source;
        TPoint Target;
    };
    // Each case pastes a 2 by 2 or 3 by 1 block one cell away from its own place, so source and
    // target share cells.
    const std::vector<TCase> cases{
        {{1, 1, 2, 2}, {2, 2}}, {{1, 1, 2, 2}, {1, 2}}, {{1, 1, 2, 2}, {2, 1}}, {{2, 2, 3, 3}, {1, 1}},
        {{2, 2, 3, 3}, {2, 1}}, {{2, 2, 3, 3}, {1, 2}}, {{1, 1, 3, 1}, {2, 1}}, {{2, 1, 4, 1}, {1, 1}},
    };
    for (const TCase& c : cases) {
        // A fresh sheet per case keeps earlier pastes out of the names being checked.
        TClipSheet sheet(Clipboard, Forms);
        sheet.Name(c.Source);
        sheet.Grid.DoCopy(c.Source);
        TRect selected;
        ExpectUndoRedoRoundTrip(sheet, [&] {
            sheet.Grid.DoPaste(Cell(c.Target.X, c.Target.Y));
            selected = sheet.Grid.GetSelection().GetInclusiveRect();
        }, "paste");
        // Each source name is expected at the same offset from the target. For A1:B2 pasted at B2,
        // A1's name must reach B2 and B2's name C3, although B2 was overwritten during the paste.
        for (int row = c.Source.Top; row <= c.Source.Bottom; ++row)
            for (int col = c.Source.Left; col <= c.Source.Right; ++col)
                EXPECT_EQ(sheet.Text(col - c.Source.Left + c.Target.X, row - c.Source.Top + c.Target.Y), Utf8ToWide(CellName(col, row)))
                    << CellName(col, row) << " to " << CellName(c.Target.X, c.Target.Y);
        EXPECT_EQ(sheet.History.ListUndo().front(), u"粘贴");
        // The selection becomes the pasted block: source {1, 1, 2, 2} pasted at B2 gives {2, 2, 3,
        // 3}.
        EXPECT_EQ(selected, (TRect{c.Target.X, c.Target.Y, c.Target.X + c.Source.Right - c.Source.Left, c.Target.Y + c.Source.Bottom - c.Source.Top}));
        EXPECT_TRUE(sheet.Grid.GetCopyOutline().Shown) << "a copy waits for more pastes";
    }
}

TEST_F(CopyPaste, ACutPastesOnceAndEmptiesItsSource)
{
    Sheet.At(u"A1").SetAsWideString(u"moved");
    Sheet.At(u"A1").ChangeStyle([](TGdGridStyle& style) { style.SetBgColor(0x0000FF); });
    // Unlike a copy, the cut moves both text and background to C3, then ends: the outline goes and
    // the clipboard is emptied.
    Grid.DoCut(Cell(1, 1));
    EXPECT_TRUE(Grid.GetCopyOutline().Shown);
    Grid.DoPaste(Cell(3, 3));
    EXPECT_EQ(Sheet.Text(u"C3"), u"moved");
    EXPECT_EQ(Sheet.At(u"C3").GetStyle().GetBgColor(), 0x0000FFu);
    EXPECT_EQ(Sheet.Text(u"A1"), u"");
    EXPECT_NE(Sheet.At(u"A1").GetStyle().GetBgColor(), 0x0000FFu);
    EXPECT_FALSE(Grid.GetCopyOutline().Shown);
    EXPECT_TRUE(Clipboard.Formats().empty());
    // The second paste finds no waiting range and goes to the forms, which leave E5 empty.
    Grid.DoPaste(Cell(5, 5));
    EXPECT_EQ(Sheet.Text(u"E5"), u"");
    EXPECT_EQ(Forms.Pastes, 1) << "the second paste finds only the empty clipboard";

    // A cut pasted onto its own place changes nothing and ends.
    Grid.DoCut(Cell(3, 3));
    // Cutting C3 and pasting it at C3 keeps the text and drops the waiting range.
    Grid.DoPaste(Cell(3, 3));
    EXPECT_EQ(Sheet.Text(u"C3"), u"moved");
    EXPECT_FALSE(Grid.GetCopiedRange());
}

TEST_F(CopyPaste, FormulasMergesAndTheFormatPainter)
{
    Sheet.Enter(u"A1", u"5");
    Sheet.Enter(u"A2", u"7");
    Sheet.Enter(u"B1", u"=A1");
    Grid.DoCopy(Cell(2, 1));
    // B1's formula =A1 pasted one row down reads A2, so B2 shows A2's 7.
    Grid.DoPaste(Cell(2, 2));
    EXPECT_EQ(Sheet.At(u"B2").GetFormula(), u"A2");
    EXPECT_EQ(Sheet.Text(u"B2"), u"7");

    Grid.MergeCells({2, 4, 3, 4});
    Sheet.At(u"B4").SetAsWideString(u"merged");
    Grid.DoCopy({1, 4, 3, 4});
    // A4:C4 contains the merge B4:C4, so pasted at E8 the merge lands one column in, on F8:G8.
    Grid.DoPaste(Cell(5, 8));
    // Merges are found by their rectangles with right and bottom exclusive.
    EXPECT_NE(Grid.GetUnions().FindByRect({6, 8, 8, 9}), nullptr);
    Grid.DoCut({1, 4, 3, 4});
    // The cut moves the merge to B10:C10.
    Grid.DoPaste(Cell(1, 10));
    EXPECT_EQ(Grid.GetUnions().FindByRect({2, 4, 4, 5}), nullptr) << "moving splits the source merge";
    EXPECT_NE(Grid.GetUnions().FindByRect({2, 10, 4, 11}), nullptr);

    Sheet.At(u"H1").ChangeStyle([](TGdGridStyle& style) { style.SetBgColor(0x00FF00); });
    Sheet.At(u"F2").SetAsWideString(u"kept");
    Grid.DoCopy(Cell(8, 1));
    // The format painter tiles H1's green over every cell of E2:G4, while F2 keeps its text.
    ExpectUndoRedoRoundTrip(Sheet, [&] { Grid.PasteInto({5, 2, 7, 4}, pmStyleBrush); }, "format painter");
    for (int row = 2; row <= 4; ++row)
        for (int col = 5; col <= 7; ++col) EXPECT_EQ(Sheet.At(col, row).GetStyle().GetBgColor(), 0x00FF00u) << CellName(col, row);
    EXPECT_EQ(Sheet.Text(u"F2"), u"kept");

    Grid.DoCopy({1, 1, 2, 2});
    try {
        // The copied A1:B2 and the target B2:C3 share B2, so the painter throws EGdError.
        Grid.PasteInto({2, 2, 3, 3}, pmStyleBrush);
        ADD_FAILURE() << "overlap accepted";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"区域重叠不能执行该操作");
    }
}

TEST_F(CopyPaste, RefusedAndImpossiblePastesChangeNothing)
{
    Sheet.Name({1, 1, 2, 2});
    // The state is taken after naming A1:B2, so each refused paste below can be compared with it.
    const std::vector<std::string> before = GridState(Grid);

    Grid.DoCopy({1, 1, 2, 2});
    try {
        // A 2 by 2 block at I11 would reach past the sheet, so DoPaste throws and the state is
        // unchanged.
        Grid.DoPaste(Cell(9, 11));
        ADD_FAILURE() << "a paste past the last column accepted";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"粘贴区域超出了工作表的范围");
    }
    EXPECT_EQ(GridState(Grid), before);

    // Refusing in OnBeforePaste skips the waiting grid copy, and the paste is served from the
    // clipboard's forms instead.
    Grid.OnBeforePaste = [](TGdCustomGrid&, const TRect&, bool& allow) { allow = false; };
    Grid.DoPaste(Cell(4, 4));
    EXPECT_EQ(Forms.Pastes, 1) << "a refused grid copy falls back to the clipboard's forms";
    Grid.OnBeforePaste = nullptr;

    // Refusing in OnPaste stops the paste completely: Pastes is still 1 afterwards and the state
    // matches.
    Grid.OnPaste = [](TGdCustomGrid&, const TRect&, bool& allow) { allow = false; };
    Grid.DoPaste(Cell(4, 4));
    Grid.OnPaste = nullptr;
    EXPECT_EQ(GridState(Grid), before);

    // A format painter without a waiting copy tiles nothing, whatever the clipboard holds.
    Clipboard.SetForeignText(u"text");
    // Foreign text ends the grid's waiting copy, so the painter has nothing to tile and does not
    // reach the forms.
    Grid.PasteInto({4, 4, 5, 5}, pmStyleBrush);
    EXPECT_EQ(Forms.Pastes, 1);
    EXPECT_EQ(GridState(Grid), before);
}

TEST_F(CopyPaste, AWaitingCopyEndsWithItsSourceRowsAndColumns)
{
    using TChange = std::function<void(TGdCustomGrid&)>;
    const std::vector<std::pair<std::string, TChange>> changes{
        {"insert rows", [](TGdCustomGrid& g) { g.InsertRows(1, 1); }},
        {"delete columns", [](TGdCustomGrid& g) { g.DeleteColumns(3, 1); }},
        {"move a row", [](TGdCustomGrid& g) { g.MoveRow(5, 1); }},
        {"fewer rows", [](TGdCustomGrid& g) { g.SetRowCount(8); }},
    };
    // Each change starts from a new copy of A1:B2, so one change's ending cannot hide another's.
    for (const auto& [name, change] : changes) {
        Grid.DoCopy({1, 1, 2, 2});
        change(Grid);
        EXPECT_FALSE(Grid.GetCopyOutline().Shown) << name;
        EXPECT_FALSE(Grid.GetCopiedRange()) << name;
        EXPECT_TRUE(Clipboard.Formats().empty()) << name;
    }
    Grid.DoCopy({1, 1, 2, 2});
    // Growing the row count leaves A1:B2 in place, so the copy keeps waiting.
    Grid.SetRowCount(20);
    EXPECT_TRUE(Grid.GetCopiedRange()) << "more rows move nothing";
}

TEST_F(CopyPaste, ClipboardOwnersAndOtherSheets)
{
    TClipSheet other(Clipboard, Forms);
    Sheet.At(u"A1").SetAsWideString(u"one");

    // Nothing is rendered until a reader asks; then the copy's own forms.
    Grid.DoCopy(Cell(1, 1));
    EXPECT_EQ(Forms.Renders, 0);
    EXPECT_EQ(Clipboard.Formats(), std::vector<std::string>{"Names"});
    // The form holds the copied cell as column and row: A1 gives "1,1", and B3 in the later test
    // gives "2,3".
    EXPECT_EQ(Clipboard.GetData("Names"), (std::vector<std::uint8_t>{'1', ',', '1'}));

    // A copy in another sheet replaces this one.
    other.Grid.DoCopy(Cell(2, 2));
    EXPECT_FALSE(Grid.GetCopyOutline().Shown);
    EXPECT_TRUE(other.Grid.GetCopyOutline().Shown);

    // Another program takes the clipboard: no grid copy waits, its forms are pasted.
    Clipboard.SetForeignText(u"x");
    EXPECT_FALSE(other.Grid.GetCopyOutline().Shown);
    // With another program owning the clipboard, the paste at C3 goes to the forms, counted once.
    Grid.DoPaste(Cell(3, 3));
    EXPECT_EQ(Forms.Pastes, 1);

    // A cut pasted into another sheet empties the clipboard and its source.
    Grid.DoCut(Cell(1, 1));
    // This sheet's cut is pasted by the other sheet: the text moves across, and the source outline
    // and the clipboard are cleared.
    other.Grid.DoPaste(Cell(4, 4));
    EXPECT_EQ(other.Text(u"D4"), u"one");
    EXPECT_EQ(Sheet.Text(u"A1"), u"");
    EXPECT_FALSE(Grid.GetCopyOutline().Shown);
    EXPECT_TRUE(Clipboard.Formats().empty());

    // Escape drops a waiting copy.
    other.Grid.DoCopy(Cell(4, 4));
    // KeyDown takes the key by reference, so it needs a variable.
    TVirtualKey escape = VK_ESCAPE;
    other.Grid.KeyDown(escape, {});
    EXPECT_FALSE(other.Grid.GetCopiedRange());
    EXPECT_TRUE(Clipboard.Formats().empty());
}

TEST_F(CopyPaste, ADestroyedSourceLeavesItsRenderedForms)
{
    auto source = std::make_unique<TClipSheet>(Clipboard, Forms);
    source->Grid.DoCopy(Cell(2, 3));
    // Resetting destroys the sheet that made the copy of B3.
    source.reset();
    // The rendered form is still readable after the sheet is gone, but the clipboard no longer
    // reports owned data, so the paste at A1 goes to the forms.
    EXPECT_EQ(Clipboard.GetData("Names"), (std::vector<std::uint8_t>{'2', ',', '3'}));
    EXPECT_FALSE(Clipboard.OwnData());
    Grid.DoPaste(Cell(1, 1));
    EXPECT_EQ(Forms.Pastes, 1) << "no grid copy waits";
}

TEST_F(CopyPaste, CtrlKeysCopyCutAndPaste)
{
    Sheet.At(u"A1").SetAsWideString(u"key");
    Grid.GetSelection().SelectRange(1, 1, 1, 1);
    // Ctrl+C with A1 selected, then Ctrl+V with B2 selected, copies A1's text to B2.
    for (const auto& [key, at] : std::vector<std::pair<TVirtualKey, TPoint>>{{'C', {1, 1}}, {'V', {2, 2}}}) {
        Grid.GetSelection().SelectRange(at.X, at.Y, at.X, at.Y);
        TVirtualKey k = key;
        Grid.KeyDown(k, TShiftState{ssCtrl});
    }
    EXPECT_EQ(Sheet.Text(u"B2"), u"key");
    Grid.GetSelection().SelectRange(8, 11, 8, 11);
    TVirtualKey paste = 'V';
    Grid.DoCopy({1, 1, 2, 2});
    // A 2 by 2 paste at H11 reaches past the sheet; through the key, the error becomes one prompt
    // record instead of an exception.
    Grid.KeyDown(paste, TShiftState{ssCtrl});
    ASSERT_EQ(Sheet.Prompts.Records().size(), 1u);
    EXPECT_EQ(Sheet.Prompts.Records()[0].Text, u"粘贴区域超出了工作表的范围");
}

} // namespace
