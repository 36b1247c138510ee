#pragma once

// Which cells of a grid are printed, and which rows and columns repeat on every page. Rows and
// columns are grid indexes (the fixed ones counted); a title band with a count of 0 is absent.
struct TGdPrintGridRange {
    // Print every non-fixed cell; the four area values are then ignored.
    bool IsPrintAll = true;
    int TopRow = 1;
    int LeftCol = 1;
    // 0 or below: to the last row / column.
    int RowCount = -1;
    int ColCount = -1;
    int TopTitleRow = 0;
    int TopTitleRowCount = 0;
    int BottomTitleRow = 0;
    int BottomTitleRowCount = 0;
    int LeftTitleCol = 0;
    int LeftTitleColCount = 0;
    int RightTitleCol = 0;
    int RightTitleColCount = 0;

    friend bool operator==(const TGdPrintGridRange&, const TGdPrintGridRange&) = default;
};
