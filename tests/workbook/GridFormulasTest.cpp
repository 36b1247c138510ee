#include "core/GdCellNames.h"
#include "support/SmallStack.h"
#include "support/TestSheet.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(GridFormulas, AnEditReachesEveryRingOfDependents)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"1");
    sheet.Enter(u"B1", u"=A1+1");
    sheet.Enter(u"C1", u"=B1*2");
    EXPECT_EQ(sheet.Text(u"C1"), u"4");

    sheet.Enter(u"A1", u"5");
    EXPECT_EQ(sheet.Text(u"B1"), u"6");
    EXPECT_EQ(sheet.Text(u"C1"), u"12");
    EXPECT_EQ(sheet.At(u"C1").GetEditText(), u"=B1*2");
    EXPECT_EQ(sheet.Graph.Depth(), 0);
    EXPECT_EQ(sheet.Graph.PendingCount(), 0u);
}

// Each cell adds the two before it: a change at the head reaches the last cell by many paths,
// but every formula is calculated once.
TEST(GridFormulas, EveryDirtyFormulaIsCalculatedOnce)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"1");
    sheet.Enter(u"A2", u"1");
    for (int row = 2; row < 22; ++row)
        sheet.Enter(1, row + 1, u"=A" + Utf8ToWide(std::to_string(row - 1)) + u"+A" + Utf8ToWide(std::to_string(row)));
    EXPECT_EQ(sheet.Text(u"A22"), u"17711");

    sheet.Changes.clear();
    sheet.Enter(u"A1", u"2");
    EXPECT_EQ(sheet.Text(u"A22"), u"24476");
    for (int row = 2; row < 22; ++row) EXPECT_EQ(sheet.ChangesOf(1, row + 1), 1) << "row " << row;
}

TEST(GridFormulas, CyclesGetAnErrorAndAreReportedOnce)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=B1");
    sheet.Enter(u"B1", u"=C1+1");
    sheet.Enter(u"D1", u"=A1*2"); // reads the cycle from outside
    sheet.Enter(u"C1", u"=A1");   // closes A1 -> B1 -> C1 -> A1
    EXPECT_EQ(sheet.CycleReports(), 1u);
    for (int col : {0, 1, 2, 3}) EXPECT_EQ(sheet.Text(col + 1, 1), u"#REF!") << "column " << col;

    sheet.Enter(u"E1", u"=E1+1"); // reads itself
    EXPECT_EQ(sheet.Text(u"E1"), u"#REF!");
    EXPECT_EQ(sheet.CycleReports(), 2u);

    sheet.Enter(u"C1", u"7"); // the cycle is broken
    EXPECT_EQ(sheet.Text(u"A1"), u"8");
    EXPECT_EQ(sheet.Text(u"D1"), u"16");
    EXPECT_EQ(sheet.CycleReports(), 2u);
}

// A listener told of a cycle's error result replaces every formula of the cycle, freeing them
// while the cycle is still being reported: found while marking (the closing entry) and while
// calculating (RecalcAll).
TEST(GridFormulas, CycleListenersMayFreeTheCyclesFormulas)
{
    for (const bool byRecalcAll : {false, true}) {
        TTestSheet sheet;
        bool replaced = false;
        sheet.Grid.OnCellValueChanged2 = [&sheet, &replaced](TGdCustomGrid& grid, int col, int row) {
            if (replaced || grid.Cells(col, row).GetText() != u"#REF!") return;
            replaced = true;
            for (int column : {0, 1, 2}) sheet.Enter(column + 1, 1, Utf8ToWide(std::to_string(column + 1)));
        };
        sheet.Enter(u"A1", u"=B1");
        sheet.Enter(u"B1", u"=C1+1");
        replaced = byRecalcAll; // RecalcAll finds the cycle again: the listener waits for it
        sheet.Enter(u"C1", u"=A1");
        if (byRecalcAll) {
            replaced = false;
            sheet.Formulas().RecalcAll();
        }
        EXPECT_TRUE(replaced);
        EXPECT_EQ(sheet.Formulas().Count(), 0u);
        for (int col : {0, 1, 2}) EXPECT_EQ(sheet.Text(col + 1, 1), Utf8ToWide(std::to_string(col + 1)));
        EXPECT_EQ(sheet.Graph.PendingCount(), 0u);
    }
}

TEST(GridFormulas, RangesReachCellsCreatedAfterTheFormula)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"1");
    sheet.Enter(u"C1", u"=SUM(A1:A3)");
    sheet.Enter(u"D1", u"=SUM(A:A)");
    sheet.Enter(u"E1", u"=SUM(C1:D1)");
    EXPECT_EQ(sheet.Grid.FindCell(1, 2), nullptr) << "compiling a range creates no cells";

    sheet.Enter(u"A2", u"2");
    EXPECT_EQ(sheet.Text(u"C1"), u"3");
    sheet.Enter(u"A1000", u"10");
    EXPECT_EQ(sheet.Text(u"C1"), u"3");
    EXPECT_EQ(sheet.Text(u"D1"), u"13");
    EXPECT_EQ(sheet.Text(u"E1"), u"16");

    sheet.Enter(u"A2", u"=A1*4"); // a formula inside a range is calculated before the sum
    EXPECT_EQ(sheet.Text(u"C1"), u"5");
    EXPECT_EQ(sheet.Text(u"D1"), u"15");
}

TEST(GridFormulas, AreasAreSharedAndDroppedWithTheirLastFormula)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=SUM(B1:B3)");
    sheet.Enter(u"A2", u"=SUM(B3:B1)+SUM($B$1:B3)");
    EXPECT_EQ(sheet.Formulas().Areas().Count(), 1u);
    sheet.Enter(u"A3", u"=SUM(1:1)");
    EXPECT_EQ(sheet.Formulas().Areas().Count(), 2u);
    EXPECT_EQ(sheet.At(u"A3").GetFormula(), u"SUM(1:1)");

    sheet.Enter(u"A1", u"");
    sheet.Enter(u"A2", u"x");
    EXPECT_EQ(sheet.Formulas().Areas().Count(), 1u);
    EXPECT_EQ(sheet.Formulas().Count(), 1u);
}

TEST(GridFormulas, CopiedFormulasMoveTheirRelativeReferences)
{
    const struct {
        const char16_t* Formula;
        int DCol;
        int DRow;
        const char16_t* Copied;
    } cases[] = {
        {u"A1+$B$1", 1, 1, u"B2+$B$1"},
        {u"$A1+A$1", 2, 3, u"$A4+C$1"},
        {u"SUM(A1:B2)", 1, 1, u"SUM(B2:C3)"},
        {u"SUM($A$1:A1)", 0, 4, u"SUM($A$1:A5)"},
        {u"SUM(A:A)+SUM(1:2)", 1, 1, u"SUM(B:B)+SUM(2:3)"},
        {u"A2+1", 0, -2, u"#REF!+1"},
        {u"SUM(B1:C1)", -2, 0, u"SUM(#REF!)"},
        {u"$A$1*2", -1, -1, u"$A$1*2"},
    };
    for (const auto& test : cases) {
        TTestSheet sheet;
        TGdCell& source = sheet.At(u"C3");
        source.SetFormula(test.Formula);
        TGdCell& target = sheet.At(3 + test.DCol, 3 + test.DRow);
        target.AssignValue(source);
        EXPECT_EQ(target.GetFormula(), test.Copied) << WideToUtf8(test.Formula);
    }
}

TEST(GridFormulas, ACopyReadsItsOwnPrecedents)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"2");
    sheet.Enter(u"A2", u"5");
    sheet.Enter(u"B1", u"=A1*10");
    sheet.At(u"B2").AssignValue(sheet.At(u"B1"));
    EXPECT_EQ(sheet.Text(u"B2"), u"50");
    sheet.Enter(u"A2", u"6");
    EXPECT_EQ(sheet.Text(u"B2"), u"60");
    EXPECT_EQ(sheet.Text(u"B1"), u"20");
}

// A formula copied down a column, as a user fills a block: each copy reads its own row through an
// edit of one cell of the block, rows inserted inside it, and a copy of the whole block.
TEST(GridFormulas, ACopiedBlockKeepsEachCellsReferences)
{
    TTestSheet sheet;
    const auto expectColumn = [&sheet](int col, int firstRow, const std::vector<std::u16string>& formulas,
                                       const std::vector<std::u16string>& texts, const char* stage) {
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            const int row = firstRow + static_cast<int>(i);
            EXPECT_EQ(sheet.At(col, row).GetFormula(), formulas[i]) << stage << " row " << row;
            EXPECT_EQ(sheet.Text(col, row), texts[i]) << stage << " row " << row;
        }
    };
    for (int row = 1; row <= 4; ++row) sheet.Enter(1, row, Utf8ToWide(std::to_string(row)));
    sheet.Enter(u"B1", u"=A1*2");
    for (int row = 2; row <= 4; ++row) sheet.At(2, row).AssignValue(sheet.At(u"B1"));
    expectColumn(2, 1, {u"A1*2", u"A2*2", u"A3*2", u"A4*2"}, {u"2", u"4", u"6", u"8"}, "copied");

    sheet.Enter(u"B3", u"=A3+100");
    sheet.Enter(u"A4", u"7");
    expectColumn(2, 1, {u"A1*2", u"A2*2", u"A3+100", u"A4*2"}, {u"2", u"4", u"103", u"14"}, "edited");

    sheet.Grid.InsertRows(2, 2);
    expectColumn(2, 1, {u"A1*2", u"", u"", u"A4*2", u"A5+100", u"A6*2"}, {u"2", u"", u"", u"4", u"103", u"14"},
                 "rows inserted");
    sheet.Enter(u"A4", u"10");
    EXPECT_EQ(sheet.Text(u"B4"), u"20") << "a moved copy still reads its own row";

    for (int row = 1; row <= 6; ++row) sheet.At(4, row + 10).AssignValue(sheet.At(2, row));
    for (int row = 11; row <= 16; ++row) sheet.Enter(3, row, u"1");
    expectColumn(4, 11, {u"C11*2", u"", u"", u"C14*2", u"C15+100", u"C16*2"}, {u"2", u"", u"", u"2", u"101", u"2"},
                 "block copied");
    sheet.Enter(u"C16", u"4");
    EXPECT_EQ(sheet.Text(u"D16"), u"8");
    EXPECT_EQ(sheet.Text(u"B6"), u"14") << "the original block is untouched";
}

// Formulas typed down a column, each differing from the one above only in its row numbers: each
// reads its own cells, and keeps doing so through an edit inside the block and inserted rows.
TEST(GridFormulas, FormulasTypedDownAColumnReadTheirOwnRows)
{
    TTestSheet sheet;
    for (int row = 1; row <= 4; ++row) {
        const std::u16string number = Utf8ToWide(std::to_string(row));
        sheet.Enter(1, row, number);
        sheet.Enter(2, row, u"=A" + number + u"*2+SUM($A$1:A" + number + u")");
    }
    EXPECT_EQ(sheet.Text(u"B1"), u"3");
    EXPECT_EQ(sheet.Text(u"B4"), u"18");
    EXPECT_EQ(sheet.At(u"B3").GetFormula(), u"A3*2+SUM($A$1:A3)");

    sheet.Enter(u"B3", u"=A3*3+SUM($A$1:A3)");
    sheet.Enter(u"B4", u"=a4*2+sum($A$1:a4)");
    sheet.Enter(u"A4", u"5");
    EXPECT_EQ(sheet.Text(u"B3"), u"15");
    EXPECT_EQ(sheet.Text(u"B4"), u"21");

    sheet.Grid.InsertRows(2, 1);
    sheet.Enter(u"A2", u"100");
    EXPECT_EQ(sheet.At(u"B5").GetFormula(), u"A5*2+SUM($A$1:A5)");
    EXPECT_EQ(sheet.Text(u"B5"), u"121");
    EXPECT_EQ(sheet.Text(u"B3"), u"107");
}

TEST(GridFormulas, DisplayFollowsTheOptionsAndTheNumberFormat)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=1/4");
    sheet.Enter(u"A2", u"=\"a\"&\"b\"");
    sheet.Enter(u"A3", u"=1/0");
    sheet.At(u"A1").ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"0.0%"); });
    EXPECT_EQ(sheet.Text(u"A1"), u"25.0%");
    EXPECT_EQ(sheet.Text(u"A2"), u"ab");
    EXPECT_EQ(sheet.Text(u"A3"), u"#DIV/0!");

    sheet.Grid.SetOptionsEx(sheet.Grid.GetOptionsEx().Exclude(goxAutoCalculate));
    EXPECT_EQ(sheet.Text(u"A1"), u"");
    EXPECT_EQ(sheet.At(u"A1").GetEditText(), u"=1/4");

    sheet.Grid.SetOptionsEx(sheet.Grid.GetOptionsEx().Exclude(goxSupportFormula));
    sheet.Enter(u"A4", u"=1+2");
    EXPECT_EQ(sheet.At(u"A4").GetValueType(), zvtString);
}

TEST(GridFormulas, AFormulaThatDoesNotCompileKeepsItsTextWhileLoading)
{
    TTestSheet sheet;
    EXPECT_THROW(sheet.At(u"A1").SetFormula(u"SUM("), EGdError);
    EXPECT_EQ(sheet.At(u"A1").GetValueType(), zvtNull);
    EXPECT_EQ(sheet.Formulas().Count(), 0u) << "the new item is discarded";

    sheet.Grid.SetGridState(gsLoading);
    sheet.Grid.BeginUpdate();
    sheet.At(u"A1").SetFormula(u"SUM(");
    sheet.At(u"A2").SetFormula(u"A3*2");
    sheet.At(u"A3").SetAsInteger(21);
    sheet.Grid.EndUpdate();
    sheet.Grid.SetGridState(gsIdle);
    sheet.Formulas().RecalcAll();
    EXPECT_EQ(sheet.At(u"A1").GetValueType(), zvtString);
    EXPECT_EQ(sheet.Text(u"A1"), u"=SUM(");
    EXPECT_EQ(sheet.Text(u"A2"), u"42");
}

TEST(GridFormulas, RetypedCellsKeepTheirReaders)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"3");
    sheet.Enter(u"B1", u"=A1+1");
    sheet.Grid.SetCellClass(1, 1, &CellClassOf<TGdCell>());
    sheet.Enter(u"A1", u"4");
    EXPECT_EQ(sheet.Text(u"B1"), u"5");
    EXPECT_EQ(sheet.At(u"B1").GetFormula(), u"A1+1");
}

TEST(GridFormulas, RecalcAllCalculatesEachFormulaOnce)
{
    TTestSheet sheet;
    sheet.Formulas().RecalcAll(); // nothing to do
    sheet.Grid.BeginUpdate();
    sheet.Enter(u"A4", u"=A3+A2");
    sheet.Enter(u"A3", u"=A2*2");
    sheet.Enter(u"A2", u"=A1+1");
    sheet.Enter(u"A1", u"1");
    sheet.Grid.EndUpdate();
    sheet.Changes.clear();
    sheet.Formulas().RecalcAll();
    EXPECT_EQ(sheet.Text(u"A4"), u"6");
    for (int row = 1; row < 4; ++row) EXPECT_EQ(sheet.ChangesOf(1, row + 1), 1) << "row " << row;
}

// A chain of formulas, loaded last cell first, then calculated on demand from its end and changed
// at its head, on a small stack: no step may recurse along the chain. (bench_grid_formulas runs a
// million.)
TEST(GridFormulas, ALongChainNeedsNoStack)
{
    static constexpr int count = 50000;
    TTestSheet sheet;
    sheet.Grid.OnCellValueChanged2 = nullptr;
    RunOnSmallStack([&sheet] {
        sheet.Grid.BeginUpdate();
        sheet.At(u"A1").SetAsInteger(1);
        TGdCell& second = sheet.At(u"A2");
        second.SetFormula(u"A1+1");
        for (int row = count - 1; row >= 2; --row) sheet.At(1, row + 1).AssignValue(second);
        sheet.Grid.EndUpdate(false);

        EXPECT_EQ(sheet.At(1, count).GetAsFloat(), count);
        sheet.At(u"A1").SetAsInteger(2);
        EXPECT_EQ(sheet.At(1, count).GetAsFloat(), count + 1);
        EXPECT_EQ(sheet.At(1, count / 2 + 1).GetAsFloat(), count / 2 + 2);
    });
}

WideString RowNumber(int row) { return Utf8ToWide(std::to_string(row)); }

// Each cell reads the one above it through a reference built at evaluation, which no precedent
// names before the first one: loaded last cell first and calculated together on a small stack,
// the calculations asked for within evaluations must not nest along the chain.
TEST(GridFormulas, AChainOfBuiltReferencesNeedsNoStack)
{
    static constexpr int count = 4000;
    struct TChain {
        const char* Name;
        WideString (*FormulaAt)(int Row);
    };
    const TChain chains[] = {
        {"INDIRECT", [](int row) { return u"INDIRECT(\"A" + RowNumber(row - 1) + u"\")+1"; }},
        {"OFFSET", [](int row) { return u"OFFSET($A$1," + RowNumber(row - 2) + u",0)+1"; }},
    };
    for (const TChain& chain : chains) {
        SCOPED_TRACE(chain.Name);
        TTestSheet sheet;
        sheet.Grid.OnCellValueChanged2 = nullptr;
        RunOnSmallStack([&] {
            sheet.Grid.BeginUpdate();
            sheet.At(u"A1").SetAsInteger(1);
            for (int row = count; row >= 2; --row) sheet.At(1, row).SetFormula(chain.FormulaAt(row));
            sheet.Grid.EndUpdate(false);
            sheet.Formulas().RecalcAll();
            EXPECT_EQ(sheet.At(1, count).GetAsFloat(), count);
            sheet.At(u"A1").SetAsInteger(2);
            EXPECT_EQ(sheet.At(1, count).GetAsFloat(), count + 1);
        });
        EXPECT_EQ(sheet.Graph.Depth(), 0);
        EXPECT_EQ(sheet.Graph.PendingCount(), 0u);
    }
}

// A cycle of built references, longer than calculations nest within evaluations, is found and
// reported once instead of calculating without end.
TEST(GridFormulas, ALongCycleOfBuiltReferencesIsFound)
{
    static constexpr int count = 100;
    TTestSheet sheet;
    sheet.Grid.BeginUpdate();
    for (int row = 1; row <= count; ++row)
        sheet.At(1, row).SetFormula(u"INDIRECT(\"A" + RowNumber(row == 1 ? count : row - 1) + u"\")+1");
    sheet.Grid.EndUpdate(false);
    sheet.Formulas().RecalcAll();
    EXPECT_EQ(sheet.CycleReports(), 1u);
    EXPECT_EQ(sheet.Text(u"A1"), u"#REF!");
    EXPECT_EQ(sheet.Graph.Depth(), 0);
}

// A formula reading an area both through its own reference and through one INDIRECT built
// keeps hearing of the area when the built reference points elsewhere.
TEST(GridFormulas, AnAreaReadTwoWaysStaysReadWhenOneWayLeaves)
{
    TTestSheet sheet;
    sheet.Enter(u"A2", u"1");
    sheet.Enter(u"B1", u"A1:A3");
    sheet.Enter(u"D1", u"=SUM(A1:A3)+SUM(INDIRECT(B1))");
    EXPECT_EQ(sheet.Text(u"D1"), u"2");
    sheet.Enter(u"B1", u"C1:C3");
    EXPECT_EQ(sheet.Text(u"D1"), u"1");
    sheet.Enter(u"A2", u"5");
    EXPECT_EQ(sheet.Text(u"D1"), u"5");
    sheet.Enter(u"C3", u"2");
    EXPECT_EQ(sheet.Text(u"D1"), u"7");
}

// Lookups and conditional sums over one long table, entered in one batch and calculated
// together; a changed key recalculates the two formulas reading it and nothing else.
TEST(GridFormulas, AChangedKeyRecalculatesOnlyTheFormulasReadingIt)
{
    static constexpr int rows = 5000;
    static constexpr int keys = 500;
    TTestSheet sheet;
    const WideString table = RowNumber(rows);
    sheet.Grid.BeginUpdate();
    for (int row = 1; row <= rows; ++row) {
        sheet.At(1, row).SetAsInteger(row);
        sheet.At(2, row).SetAsInteger(row * 2);
    }
    for (int row = 1; row <= keys; ++row) {
        const WideString key = u"D" + RowNumber(row);
        sheet.At(4, row).SetAsInteger(row * 7);
        sheet.At(5, row).SetFormula(u"VLOOKUP(" + key + u",$A$1:$B$" + table + u",2,FALSE)");
        sheet.At(6, row).SetFormula(u"SUMIF($A$1:$A$" + table + u"," + key + u",$B$1:$B$" + table + u")");
    }
    sheet.Grid.EndUpdate(false);
    sheet.Formulas().RecalcAll();
    EXPECT_EQ(sheet.Text(5, keys), RowNumber(keys * 14));
    EXPECT_EQ(sheet.Text(6, keys), RowNumber(keys * 14));

    sheet.Changes.clear();
    sheet.Enter(u"D7", u"4000");
    EXPECT_EQ(sheet.Text(u"E7"), u"8000");
    EXPECT_EQ(sheet.Text(u"F7"), u"8000");
    EXPECT_EQ(sheet.Changes, (std::map<std::pair<int, int>, int>{{{4, 7}, 1}, {{5, 7}, 1}, {{6, 7}, 1}}));
}

// Sorting moves a long column's cells: its exact-match index and the places of the formulas
// among the rows are found anew.
TEST(GridFormulas, LookupsOverSortedRowsFindTheRowsWhereTheyStandNow)
{
    static constexpr int rows = 100;
    TTestSheet sheet(6, rows + 2);
    for (int row = 1; row <= rows; ++row) {
        sheet.At(1, row).SetAsInteger(rows + 1 - row);
        sheet.At(2, row).SetFormula(u"A" + RowNumber(row) + u"*2");
    }
    sheet.Enter(u"D101", u"=MATCH(5,A1:A100,0)");
    sheet.Enter(u"E101", u"=VLOOKUP(5,A1:B100,2,FALSE)");
    sheet.Enter(u"F101", u"=SUM(B1:B3)");
    EXPECT_EQ(sheet.Text(u"D101"), u"96");
    EXPECT_EQ(sheet.Text(u"E101"), u"10");
    EXPECT_EQ(sheet.Text(u"F101"), u"594");

    sheet.Grid.SortRows(std::vector<int>{1}, true, 1, rows);
    EXPECT_EQ(sheet.Text(u"A5"), u"5");
    EXPECT_EQ(sheet.Text(u"D101"), u"5");
    EXPECT_EQ(sheet.Text(u"E101"), u"10");
    EXPECT_EQ(sheet.Text(u"F101"), u"12");
    sheet.Enter(u"A2", u"7"); // B2, moved with its cell, reads it; the sum reads B2
    EXPECT_EQ(sheet.Text(u"F101"), u"22");
}

// A cleared grid leaves no index of its old cells behind for the next lookup.
TEST(GridFormulas, ALookupAfterTheGridIsClearedSeesItEmpty)
{
    TTestSheet sheet(4, 102);
    for (int row = 1; row <= 100; ++row) sheet.At(1, row).SetAsInteger(row);
    sheet.Enter(u"C1", u"=MATCH(5,A1:A100,0)");
    EXPECT_EQ(sheet.Text(u"C1"), u"5");
    sheet.Grid.ClearCellStore();
    sheet.Enter(u"C1", u"=MATCH(5,A1:A100,0)");
    EXPECT_EQ(sheet.Text(u"C1"), u"#N/A");
}

// The formulas inside an area are found where their cells stand now: as formulas come and go and
// after lines are inserted, deleted and moved.
TEST(GridFormulas, TheFormulasInsideAnAreaAreFoundWhereTheyStand)
{
    TTestSheet sheet(10, 10);
    for (const char16_t* cell : {u"B2", u"B3", u"C4", u"D2", u"B6", u"A3"}) sheet.Enter(cell, u"=1");
    TGdDataGridFormulas& formulas = sheet.Formulas();
    TGdSharedArea& area = *formulas.Areas().Acquire({1, 1, 2, 3}); // B2:C4
    area.AddRef();
    const auto found = [&] {
        std::vector<std::string> cells;
        formulas.ForEachFormulaIn(area, [&cells](IGdCellFormula& formula) {
            const TGdValue& cell = *formula.GetOwner();
            cells.push_back(CellName(cell.GetCol(), cell.GetRow()));
        });
        return cells;
    };
    using TNames = std::vector<std::string>;
    EXPECT_EQ(found(), (TNames{"B2", "B3", "C4"}));

    sheet.Enter(u"C3", u"=2");
    sheet.Enter(u"B3", u"3");
    EXPECT_EQ(found(), (TNames{"B2", "C3", "C4"}));

    sheet.Grid.InsertRows(1, 1); // the area follows: B3:C5
    EXPECT_EQ(found(), (TNames{"B3", "C4", "C5"}));
    sheet.Grid.MoveRow(7, 4); // B6, now B7, moves in between; C4 and C5 move down
    EXPECT_EQ(found(), (TNames{"B3", "B4", "C5", "C6"}));
    sheet.Grid.DeleteRows(3, 1);
    EXPECT_EQ(found(), (TNames{"B3", "C4", "C5"}));
    sheet.Grid.MoveColumn(1, 3); // A moves behind C: B and C move left, the area with them
    EXPECT_EQ(found(), (TNames{"A3", "B4", "B5"}));
    area.Release();
}

} // namespace

// What the editor outlines while a formula is typed: this sheet's cells and ranges in the order
// written, as grid positions; an unfinished formula gives what reads so far.
TEST(GridFormulas, FormulaReferencesListTheSheetsRangesInOrder)
{
    TTestSheet sheet;
    const TGdCell& cell = sheet.At(u"F6");
    const IGdGridFormulaHost& host = *sheet.Grid.GetFormulaHost();
    EXPECT_EQ(host.FormulaReferences(u"A1+SUM(b2:C3)*$D$4", cell),
              (std::vector<TRect>{{1, 1, 1, 1}, {2, 2, 3, 3}, {4, 4, 4, 4}}));
    EXPECT_EQ(host.FormulaReferences(u"A1&\"B2", cell), (std::vector<TRect>{{1, 1, 1, 1}}));
    EXPECT_TRUE(host.FormulaReferences(u"1+2", cell).empty());
}
