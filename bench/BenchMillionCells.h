#pragma once

#include "BenchSheet.h"

#include "io/GdGridFile.h"
#include "platform/GdStream.h"

// 100,000 rows x 10 columns of numbers and texts, and the sheet saved as a native file.
struct TMillionCells {
    TMillionCells()
    {
        sheet.Grid.SetColCount(11);
        for (int row = 0; row < 100000; ++row)
            for (int col = 0; col < 10; ++col) {
                if (col % 2 == 0)
                    sheet.At(col, row).SetAsFloat(row * 0.25 + col);
                else
                    sheet.At(col, row).SetAsWideString(u"单元格" + Number(row % 1000));
            }
        SaveGridToStream(sheet.Grid, bytes, false);
    }
    TBenchSheet sheet{100000};
    TGdMemoryStream bytes;
};
