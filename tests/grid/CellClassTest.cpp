/*
 * Tests the registry that decides which cell class the grid creates at a position. Classes can be
 * set per position, per column and per row. Lookup takes the position's own class first, then the
 * fixed class for header rows and columns, then the column's class, then the row's, and finally
 * the default data class. Changing a class once cells exist replaces the cell objects. The
 * replacements keep the value, colour, font, name, note, merge and formula links of the cells they
 * replace.
 */
#include "cells/GdStdCells.h"
#include "grid/model/GdUnion.h"
#include "support/PlusOneFormula.h"

#include <gtest/gtest.h>

namespace {

// A cell type of the tests: nothing but its own class.
class TMarkerCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TMarkerCell";
    using TGdCell::TGdCell;
    // Returns the class record that CellClassOf keeps for this type. The tests compare these
    // records by address, so each call must yield the same object.
    const TGdCellClass& GetClass() const override { return CellClassOf<TMarkerCell>(); }
};

// A second test type, so column, row and position classes can be told apart in the lookups.
class TOtherCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TOtherCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TOtherCell>(); }
};

} // namespace

TEST(CellClassRegistry, LookupOrder)
{
    TTestGrid grid;
    const TGdCellClass& marker = CellClassOf<TMarkerCell>();
    const TGdCellClass& other = CellClassOf<TOtherCell>();
    grid.SetColumnCellClass(2, &marker);
    grid.SetRowCellClass(3, &other);
    grid.SetCellClass(4, 4, &other);
    // Column 0 is fixed, yet this position's own class must win over the fixed class.
    grid.SetCellClass(0, 4, &marker);
    struct TCase {
        int Col;
        int Row;
        const TGdCellClass* Expected;
        const char* Why;
    };
    // Each case is checked twice: through the registry lookup and through the class of the object
    // that Cells creates. The two must agree.
    const TCase cases[] = {
        {4, 4, &other, "the cell's own class first"},
        {0, 4, &marker, "an own class also on a fixed position"},
        {2, 0, &CellClassOf<TGxProFixedCell>(), "fixed row: the fixed class"},
        {0, 3, &CellClassOf<TGxProFixedCell>(), "fixed column: the fixed class"},
        {2, 3, &marker, "the column's class before the row's"},
        {3, 3, &other, "the row's class"},
        {3, 5, &CellClassOf<TGdTextBoxCell>(), "the data class"},
    };
    for (const TCase& testCase : cases) {
        EXPECT_EQ(&grid.GetCellClass(testCase.Col, testCase.Row), testCase.Expected) << testCase.Why;
        EXPECT_EQ(&grid.Cells(testCase.Col, testCase.Row).GetClass(), testCase.Expected) << testCase.Why;
    }

    // Assigning the default data class to a column stores nothing, so the column reads back as
    // having no class.
    grid.SetColumnCellClass(5, &CellClassOf<TGdTextBoxCell>());
    EXPECT_EQ(grid.GetColumnCellClass(5), nullptr) << "the default class is not stored";
}

TEST(CellClassRegistry, OwnClassPositionsListOnlyPositionsInsideTheRectangle)
{
    TTestGrid grid;
    const TGdCellClass& marker = CellClassOf<TMarkerCell>();
    for (const TPoint at : {TPoint{3, 1}, TPoint{2, 2}, TPoint{5, 2}, TPoint{2, 9}}) grid.SetCellClass(at.X, at.Y, &marker);
    grid.SetColumnCellClass(2, &marker); // a column's class is not a position's
    // Read as columns 2 to 4 and rows 1 to 8, the rectangle leaves out (5,2), which lies right of
    // it, and (2,9), which lies below it. The column class set on column 2 adds no position to the
    // list.
    const std::vector<TPoint> inside = grid.OwnCellClassPositions({2, 1, 4, 8});
    EXPECT_EQ(inside, (std::vector<TPoint>{{3, 1}, {2, 2}}));
    // None of the four positions lies at column 6 or beyond, however far the rectangle reaches.
    EXPECT_TRUE(grid.OwnCellClassPositions({6, 1, 1000, 1000000}).empty());
}

TEST(CellClassRegistry, RetypingKeepsValueStyleMergeNameNotesAndDependents)
{
    TTestGrid grid;
    MakeSheetLike(grid);
    InstallPlusOneHost(grid);

    TGdCell& old = grid.Cells(2, 1);
    old.SetText(u"41");
    old.SetColor(0x123456);
    TGdFont bold;
    bold.SetStyle({fsBold});
    old.SetFont(bold);
    old.SetName(u"Answer");
    old.SetPostil(u"批注");
    grid.MergeCells({2, 1, 3, 1});
    TUnion& merge = *old.GetUnion();
    TGdCell& reader = grid.Cells(5, 5);
    // With the plus-one engine, "=B1" yields 42 from 41. This gives a dependent that shows whether
    // it follows the replacement cell.
    reader.SetEditText(u"=B1");
    ASSERT_EQ(reader.GetText(), u"42");
    TGdCell& formulaCell = grid.Cells(2, 3);
    formulaCell.SetEditText(u"=E5");
    TGdCell& untouched = grid.Cells(3, 2);

    // Giving column 2 a class retypes its existing cells, (2,1) and (2,3). The cell at (3,2) in
    // column 3 keeps its object.
    grid.SetColumnCellClass(2, &CellClassOf<TMarkerCell>());

    TGdCell& cell = grid.Cells(2, 1);
    // The retyped cell is a new object, so the checks below read it through Cells, not through
    // old.
    ASSERT_NE(&cell, &old);
    EXPECT_EQ(&cell.GetClass(), &CellClassOf<TMarkerCell>());
    EXPECT_EQ(cell.GetAsInteger(), 41);
    EXPECT_EQ(cell.GetColor(), 0x123456u);
    EXPECT_EQ(cell.GetFont(), bold);
    EXPECT_EQ(cell.GetName(), u"Answer");
    // Name lookup ignores case, and the name now resolves to the new object.
    EXPECT_EQ(grid.GetNameCells().FindCell(u"answer"), &cell);
    EXPECT_EQ(cell.GetPostil(), u"批注");
    EXPECT_TRUE(cell.IsUnionMainCell());
    EXPECT_EQ(merge.GetMainCell(), &cell);
    EXPECT_EQ(grid.Cells(2, 3).GetEditText(), u"=E5") << "a formula is carried over";
    EXPECT_EQ(&grid.Cells(3, 2), &untouched);

    cell.SetText(u"99");
    // 99 + 1 = 100, so the formula reads the replacement and not the object it was first linked
    // to.
    EXPECT_EQ(reader.GetText(), u"100") << "the dependent formula reads the new cell";
    // Removing the column class retypes the cell back to the default class. The link survives
    // again: 7 gives 8.
    grid.SetColumnCellClass(2, nullptr);
    grid.Cells(2, 1).SetText(u"7");
    EXPECT_EQ(reader.GetText(), u"8");
}
