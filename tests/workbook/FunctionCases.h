#pragma once

// Checks of formula results on a test sheet: each case is entered into a free cell and its
// result compared with the expected display text, or with a number to 1e-9 relative.
#include "support/TestSheet.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

struct TFunctionCase {
    const char* Formula;
    const char* Text = nullptr;         // the expected display text, or
    std::optional<double> Number = {};  // the expected number
};

// Enters the cells (name and typed text) and then every case, in column Z from row 1 on.
inline void ExpectFunctionCases(TTestSheet& sheet, const std::vector<std::pair<const char*, const char*>>& cells,
                                const std::vector<TFunctionCase>& cases)
{
    for (const auto& [name, text] : cells) sheet.Enter(Utf8ToWide(name), Utf8ToWide(text));
    int row = 1;
    for (const TFunctionCase& test : cases) {
        TGdCell& cell = sheet.At(26, row++);
        cell.SetEditText(Utf8ToWide(test.Formula));
        if (test.Text) {
            EXPECT_EQ(WideToUtf8(cell.GetText()), test.Text) << test.Formula;
            continue;
        }
        const TGdFormulaValue value = cell.GetFormulaObject() ? cell.GetFormulaObject()->GetValue() : TGdFormulaValue();
        ASSERT_TRUE(value.Is(TGdFormulaValueKind::fvkNumber)) << test.Formula << " gives " << WideToUtf8(cell.GetText());
        EXPECT_NEAR(value.Number, *test.Number, std::max(std::fabs(*test.Number) * 1e-9, 1e-15)) << test.Formula;
    }
}
