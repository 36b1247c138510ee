#pragma once

#include "platform/WideString.h"

#include <vector>

// A matrix of text fields, as a tab-separated text gives them: rows of fields, each row as long
// as its line. ColCount is one more than the highest column stored, RowCount one more than the
// highest row; a field never stored reads as empty.
class TGxSheet {
public:
    void Clear()
    {
        FRows.clear();
        FColCount = 0;
    }
    int GetColCount() const { return FColCount; }
    int GetRowCount() const { return static_cast<int>(FRows.size()); }
    const WideString& GetCell(int Col, int Row) const;
    // Stores Text (also an empty one) and widens the counts to hold the position.
    void SetCell(int Col, int Row, WideString Text);
    // The fields stored in a row, from column 0 on.
    const std::vector<WideString>& Row(int Row) const { return FRows[static_cast<std::size_t>(Row)]; }

private:
    std::vector<std::vector<WideString>> FRows;
    int FColCount = 0;
};
