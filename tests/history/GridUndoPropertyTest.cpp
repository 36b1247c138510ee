/*
 * Checks that the grid's edit history can take a sheet back over a long, random run of edits and
 * then forward again. TRandomEditor draws each edit from a table of lambdas with a seeded Mersenne
 * Twister, so a given seed always replays the same sequence. Its helpers pick columns, rows,
 * ranges and values within the sheet's current size, which shrinks and grows as the edits run. The
 * test snapshots the grid with GridState before and after the run. It undoes back to the history
 * position recorded at the start, then redoes, comparing each result with its snapshot.
 */
#include "cells/GdStdCells.h"
#include "history/GdGridCommands.h"
#include "platform/headless/FakeWindowHost.h"
#include "support/GridState.h"
#include "support/TestSheet.h"
#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Random edits of every kind the grid and its selection offer, on a small sheet.
class TRandomEditor {
public:
    // The seed fixes every later draw, so a failing seed replays exactly the same edits.
    TRandomEditor(TTestSheet& sheet, unsigned seed) : FSheet(sheet), FRandom(seed) {}

    // One random edit; returns its name for messages.
    std::string Edit()
    {
        // The table is rebuilt on each call. An edit listed more than once is drawn more often:
        // with three "type" entries, typing is three times as likely as any single-entry edit.
        const std::vector<std::pair<const char*, std::function<void()>>> edits = {
            {"type", [this] { FSheet.Grid.EnterCellText(Col(), Row(), Pick(Texts())); }},
            {"type", [this] { FSheet.Grid.EnterCellText(Col(), Row(), Pick(Texts())); }},
            {"type", [this] { FSheet.Grid.EnterCellText(Col(), Row(), Pick(Texts())); }},
            {"clear", [this] { Select().ClearContents(true); }},
            {"clear cell", [this] { FSheet.Grid.Cells(Col(), Row()).Clear(true, Chance()); }},
            {"copy", [this] {
                 // The paste mode is drawn from three modes, so the copy may carry value, style or
                 // both.
                 const TGdGridPasteMode mode = Pick(std::array{pmPasteNormal, pmPasteValue, pmPasteStyle});
                 // Source and destination are drawn independently and may be the same cell.
                 FSheet.Grid.Cells(Col(), Row()).CopyFrom(FSheet.Grid.Cells(Col(), Row()), mode, true);
             }},
            {"fill", [this] {
                 // The style sets only the background, and it is passed only when Chance() is
                 // true; otherwise the command gets nullptr.
                 TGdGridStyle style;
                 style.SetBgColor(Pick(Colors()));
                 // This command is executed on the history directly rather than through a grid
                 // method. Its last argument is drawn from 0 to 99.
                 FSheet.History.ExecuteCommand(std::make_unique<TGdGridFillCellCommand>(
                     FSheet.Grid.Cells(Col(), Row()), Chance() ? &style : nullptr, pmPasteNormal, Number(100)));
             }},
            {"insert rows", [this] { FSheet.Grid.InsertRows(Row(), Number(2) + 1); }},
            {"delete rows", [this] { FSheet.Grid.DeleteRows(Row(), Number(2) + 1); }},
            {"insert columns", [this] { FSheet.Grid.InsertColumns(Col(), Number(2) + 1); }},
            {"delete columns", [this] { FSheet.Grid.DeleteColumns(Col(), Number(2) + 1); }},
            {"move row", [this] { FSheet.Grid.MoveRow(Row(), Row()); }},
            {"move column", [this] { FSheet.Grid.MoveColumn(Col(), Col()); }},
            {"sort", [this] { FSheet.Grid.SortColumnRange(Col(), Col(), Chance(), Row(), Row()); }},
            {"sort", [this] { FSheet.Grid.SortColumn(Col(), Chance()); }},
            {"exchange rows", [this] { FSheet.Grid.ExchangeRows(Row(), Row()); }},
            {"background", [this] { Select().SetBgColor(Pick(Colors())); }},
            {"borders", [this] { Select().SetBorders(static_cast<TGdBorderSlots>(Number(16)), static_cast<std::uint8_t>(Number(4)), Pick(Colors()), Chance(), Chance()); }},
            {"merge", [this] { Select().Merge(); }},
            {"merge rows", [this] { Select().MergeEachRow(); }},
            {"merge columns", [this] { Select().MergeEachColumn(); }},
            {"split", [this] { Select().Split(); }},
            {"bold", [this] { Select().SetBold(Chance()); }},
            {"italic", [this] { Select().SetItalic(Chance()); }},
            {"underline", [this] { Select().SetUnderline(Chance()); }},
            {"font styles", [this] { Select().SetFontStyles(TFontStyles{fsBold, fsItalic}); }},
            {"font size", [this] { Select().SetFontSize(8 + Number(12)); }},
            {"font name", [this] { Select().SetFontName(Chance() ? "黑体" : "宋体"); }},
            {"font colour", [this] { Select().SetFontColor(Pick(Colors())); }},
            {"assign font", [this] { TGdFont font; font.SetSize(15); Select().AssignFont(font); }},
            {"align", [this] { Select().SetHorzAlign(Pick(std::array{TGdGridHorzAlign::haLeft, TGdGridHorzAlign::haCenter})); }},
            {"vertical align", [this] { Select().SetVertAlign(Pick(std::array{TGdGridVertAlign::vaTop, TGdGridVertAlign::vaBottom})); }},
            {"wrap", [this] { Select().SetWrapText(Chance()); }},
            {"format", [this] { Select().SetFormatString(Pick(std::array{u"0.00", u"@", u"yyyy-m-d", u""})); }},
            {"locked", [this] { Select().SetLocked(Chance()); }},
            {"cell type", [this] { FSheet.Grid.SetCellClass(Col(), Row(), Pick(CellClasses())); }},
            {"column type", [this] { FSheet.Grid.SetColumnCellClass(Col(), Pick(CellClasses())); }},
            {"click", [this] { Click(); }},
            {"click", [this] { Click(); }},
            {"key", [this] { Press(Pick(std::array<TVirtualKey, 3>{VK_SPACE, VK_PRIOR, VK_NEXT})); }},
            {"digit", [this] { Select(); char16_t digit = static_cast<char16_t>(u'1' + Number(3)); FSheet.Grid.KeyPress(digit); Press(VK_ESCAPE); }},
            {"column width", [this] { FSheet.Grid.SetColWidth(Col(), 20 + Number(80)); }},
            {"row height", [this] { FSheet.Grid.SetRowHeight(Row(), 10 + Number(30)); }},
            {"hide column", [this] { FSheet.Grid.SetColVisible(Col(), Chance()); }},
            {"hide row", [this] { FSheet.Grid.SetRowVisible(Row(), Chance()); }},
            {"fit rows", [this] { Select().AutoFitRowHeights(); }},
        };
        // Number(size) yields an index from 0 to size-1; the entry's name is returned so the test
        // can list the run on failure.
        const auto& [name, edit] = edits[static_cast<std::size_t>(Number(static_cast<int>(edits.size())))];
        try {
            edit();
        } catch (const EGdError&) {
            // a bad formula or a refused change: the history stays as it was
        }
        return name;
    }

private:
    // Covers numbers, a leading-zero number, a boolean, text, fractions, percentages, dates,
    // exponents, an empty string and a carriage return, plus valid, unfinished and
    // dividing-by-zero formulas, so parsing and formula errors both occur.
    static std::vector<const char16_t*> Texts()
    {
        return {u"1", u"00123", u"TRUE", u"abc", u"1/2", u"12%", u"2026-1-5", u"1.5E3", u"", u"x\ry",
                u"=B2+1", u"=SUM(A1:C3)", u"=B2*C3", u"=A1&\"!\"", u"=SUM(", u"=1/0"};
    }
    static std::array<TColor, 3> Colors() { return {0x0000FF, 0x00FF00, 0xFF0000}; }
    // The first entry is nullptr, so SetCellClass and SetColumnCellClass are also called with no
    // class.
    static std::array<const TGdCellClass*, 7> CellClasses()
    {
        return {nullptr, &CellClassOf<TGdDataCell>(), &CellClassOf<TGdCheckBoxCell>(), &CellClassOf<TGdRadioBoxCell>(),
                &CellClassOf<TGdComboBoxCell>(), &CellClassOf<TGdNumberSpinCell>(), &CellClassOf<TGdTextBoxCell>()};
    }
    // A click somewhere in a random cell, as a user makes it; whatever it opened is closed again.
    void Click()
    {
        const TRect inside = FSheet.Grid.CellInsideRect(Col(), Row());
        // A cell whose inside rect is empty gets no click at all.
        if (inside.IsEmpty()) return;
        // Picks a point inside the rect. For example, Left 40 and Right 100 give x from 40 to 99;
        // max(1, ...) keeps Number's bound at least 1.
        const int x = inside.Left + Number(std::max(1, inside.Right - inside.Left));
        const int y = inside.Top + Number(std::max(1, inside.Bottom - inside.Top));
        FSheet.Grid.MouseDown(TMouseButton::mbLeft, {}, x, y);
        FSheet.Grid.MouseUp(TMouseButton::mbLeft, {}, x, y);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
    // A key stroke is sent as KeyDown followed by KeyUp, as a window delivers it.
    void Press(TVirtualKey Key)
    {
        FSheet.Grid.KeyDown(Key, {});
        FSheet.Grid.KeyUp(Key, {});
    }

    // Uniform over 0 to below-1; below must be at least 1 for the range to be valid. Number(2)
    // gives 0 or 1.
    int Number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(FRandom); }
    bool Chance() { return Number(2) == 1; }
    template <class T>
    typename T::value_type Pick(const T& items) { return items[static_cast<std::size_t>(Number(static_cast<int>(items.size())))]; }
    // Draws columns from 1 to count-1, never column 0, which holds the row headers. With 7 columns
    // the result is 1 to 6; max(1, ...) keeps the bound valid when deletions leave a single
    // column.
    int Col() { return 1 + Number(std::max(1, FSheet.Grid.GetColCount() - 1)); }
    int Row() { return 1 + Number(std::max(1, FSheet.Grid.GetRowCount() - 1)); }
    TGdGridSelection& Select()
    {
        TGdGridSelection& selection = FSheet.Grid.GetSelection();
        const int left = Col();
        const int top = Row();
        // The range extends up to 3 lines right and down, clamped to the last line. For example,
        // with 7 columns, left 5 and a draw of 2 give min(7, 6) = 6.
        selection.SelectRange(left, top, std::min(left + Number(3), FSheet.Grid.GetColCount() - 1),
                              std::min(top + Number(3), FSheet.Grid.GetRowCount() - 1));
        return selection;
    }

    TTestSheet& FSheet;
    std::mt19937 FRandom;
};

// A few hundred random edits undone all at once give back the grid they started from; redone all
// at once they give the grid as it was before the undo.
TEST(GridUndoProperty, UndoingEverythingRestoresTheGridAndRedoingEverythingRepeatsIt)
{
    // Each of the four seeds runs 300 edits.
    constexpr int Edits = 300;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        TTestSheet sheet(7, 9);
        // Gives the grid a window of 500 by 300 so that MouseDown and key events reach cells.
        TGdFakeWindowHost window(sheet.Grid, {500, 300}); // clicks and keys reach cells as a user's do
        // Even seeds run with automatic row heights and odd seeds without, so both paths are
        // covered.
        sheet.Grid.SetAutoRowHeight(seed % 2 == 0); // rows fitted to their texts as they change
        // Capacity of 3000 steps; a step dropped at the limit could not be undone, and the undo
        // back to start would fall short.
        sheet.History.SetMaxCount(Edits * 10);
        TRandomEditor editor(sheet, seed);
        // Ten warm-up edits put content and formats on the sheet before the snapshot, so undo is
        // tested from a non-empty start.
        for (int i = 0; i < 10; ++i) editor.Edit(); // something to start from
        // The undo count is measured from the history rather than from the edit count. An edit may
        // record no step or several; for example, start 12 and current 340 give Undo(328).
        const int start = sheet.History.GetCurrent();
        const std::vector<std::string> original = GridState(sheet.Grid);

        std::string done;
        // The names of the edits are collected so a failed assertion prints the sequence that led
        // to it.
        for (int i = 0; i < Edits; ++i) done += editor.Edit() + ", ";
        const std::vector<std::string> edited = GridState(sheet.Grid);

        sheet.History.Undo(sheet.History.GetCurrent() - start);
        ASSERT_EQ(GridState(sheet.Grid), original) << "seed " << seed << " after " << done;
        // Redo(-1) is expected to redo every remaining step, as the comparison with edited checks.
        sheet.History.Redo(-1);
        ASSERT_EQ(GridState(sheet.Grid), edited) << "seed " << seed << " after " << done;
    }
}

} // namespace
