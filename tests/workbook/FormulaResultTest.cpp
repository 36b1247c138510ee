/*
 * Round-trips every kind of formula value through TGdFormulaResult and checks that each accessor
 * reads it back. One parameterized test runs per case: it stores the value, replaces it with a
 * plain number, stores it again and clears it, so each change of content is checked from every
 * starting kind.
 */
#include "workbook/GdFormulaResult.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Builds a number that also carries a sheet index; Get is compared with the whole value, so the
// index must survive storage too.
TGdFormulaValue NumberOnSheet(double Number, std::int32_t Sheet)
{
    TGdFormulaValue value = TGdFormulaValue::FromNumber(Number);
    value.SheetIndex = Sheet;
    return value;
}

// Name becomes the case's test name through the generator below, e.g.
// Values/FormulaResultTest.ReadsBackWhatWasStored/NegativeZero, so it must be unique and made only
// of letters, digits or underscores.
struct TResultCase {
    const char* Name;
    TGdFormulaValue Value;
};

// Every value a formula may end with reads back as it was stored, whether it is kept in the
// result's own bytes or whole beside it.
class FormulaResultTest : public ::testing::TestWithParam<TResultCase> {};

TEST_P(FormulaResultTest, ReadsBackWhatWasStored)
{
    const TGdFormulaValue& value = GetParam().Value;
    TGdFormulaResult result;
    result.Set(value);
    EXPECT_EQ(result.Get(), value);
    EXPECT_EQ(result.Kind(), value.Kind);
    EXPECT_EQ(result.Number(), value.Number);
    EXPECT_TRUE(result.Read([&value](const TGdFormulaValue& read) { return read == value; }));

    result.Set(TGdFormulaValue::FromNumber(7)); // a whole value gives way to a compact one
    EXPECT_EQ(result.Get(), TGdFormulaValue::FromNumber(7));
    result.Set(value);
    result.Clear();
    EXPECT_EQ(result.Get(), TGdFormulaValue());
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormulaResultTest,
    ::testing::Values(TResultCase{"Null", {}}, TResultCase{"Number", TGdFormulaValue::FromNumber(-2.5)},
                      TResultCase{"NegativeZero", TGdFormulaValue::FromNumber(-0.0)},
                      TResultCase{"Largest", TGdFormulaValue::FromNumber(std::numeric_limits<double>::max())},
                      TResultCase{"True", TGdFormulaValue::FromBoolean(true)},
                      TResultCase{"Error", TGdFormulaValue::FromError(TGdFormulaError::feDiv0)},
                      TResultCase{"EmptyText", TGdFormulaValue::FromText(u"")},
                      TResultCase{"Text", TGdFormulaValue::FromText(u"合计 " + std::u16string(40, u'x'))},
                      TResultCase{"Cell", TGdFormulaValue::CellRef(-1, 2, 3)},
                      TResultCase{"OtherSheetArea", TGdFormulaValue::AreaRef(4, 0, 1, 5, 9)},
                      TResultCase{"NumberWithSheet", NumberOnSheet(3, 2)}),
    [](const ::testing::TestParamInfo<TResultCase>& param) { return std::string(param.param.Name); });

} // namespace
