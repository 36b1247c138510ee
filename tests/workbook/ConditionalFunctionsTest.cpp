/*
 * Checks the conditional aggregate functions and a few plain ones against one fixed block of data.
 * The criteria come as numbers, texts, comparisons, wildcards with "~" escapes, empty and
 * non-empty tests, and ranges of unequal size. Each case's expected string is the display text of
 * its formula, entered in column Z.
 */
#include "workbook/FunctionCases.h"

namespace {

// A5 stays empty; A6 gives the text "8" and A7 the logical TRUE.
const std::vector<std::pair<const char*, const char*>> Data = {
    {"A1", "5"},  {"A2", "8"},    {"A3", "apple"}, {"A4", "Apple pie"}, {"A6", "=\"8\""}, {"A7", "=1=1"},
    {"A8", "x"},  {"A9", "-3"},   {"A10", "a?c"},  {"B1", "1"},         {"B2", "2"},    {"B3", "3"},
    {"B4", "4"},  {"B5", "5"},    {"B6", "6"},     {"B7", "7"},         {"B8", "8"},    {"B9", "9"},
    {"B10", "10"}, {"C1", "苹果"}, {"C2", "苹果汁"},
};

// Traced cases: COUNTIF(A1:A10,8) gives 2 because it counts A2 and the text "8" in A6, yet SUMIF
// with ">=8" gives only B2's 2. So the text matches an equality criterion but not a comparison.
// "<>x" counts 9, the empty A5 included.
TEST(ConditionalFunctions, Results)
{
    TTestSheet sheet;
    // A one-cell sum range takes the criteria range's size: in SUMIF(A1:A10,">0",B1) only A1 and
    // A2 pass, giving B1+B2 = 3. Unequal ranges in SUMIFS or SUMPRODUCT give #VALUE! instead.
    ExpectFunctionCases(sheet, Data, {
        {"=SUMIF(A1:A10,\">=8\",B1:B10)", "2"},
        {"=SUMIF(A1:A10,\">=-3\")", "10"},
        {"=COUNTIF(A1:A10,8)", "2"},
        {"=COUNTIF(A1:A10,\"8\")", "2"},
        {"=COUNTIF(A1:A10,\"apple\")", "1"},
        {"=COUNTIF(A1:A10,\"APPLE*\")", "2"},
        {"=COUNTIF(A1:A10,\"<>x\")", "9"},
        {"=COUNTIF(A1:A10,\"\")", "1"},
        {"=COUNTIF(A1:A10,\"a~?c\")", "1"},
        {"=COUNTIF(A1:A10,\"?????\")", "1"},
        {"=COUNTIF(A1:A10,TRUE)", "1"},
        {"=COUNTIF(A1:A10,\"<b\")", "4"},
        {"=COUNTIF(A1:A10,\">=8x\")", "4"},
        {"=COUNTIF(C1:C2,\"苹果*\")", "2"},
        {"=COUNTIF(D:D,\"\")", "1048576"},
        {"=COUNTIF(D:D,\"<>\")", "0"},
        {"=SUMIF(A1:A10,\"apple*\",B1:B10)", "7"},
        {"=SUMIF(A1:A10,\"=\",B1:B10)", "5"},
        {"=SUMIF(A1:A10,\">0\",B1)", "3"},
        {"=AVERAGEIF(A1:A10,\">0\",B1:B10)", "1.5"},
        {"=AVERAGEIF(A1:A10,\">100\")", "#DIV/0!"},
        {"=SUMIFS(B1:B10,A1:A10,\">0\",B1:B10,\">1\")", "2"},
        {"=SUMIFS(B1:B10,A1:A9,\">0\")", "#VALUE!"},
        {"=COUNTIFS(A1:A10,\"<>x\",B1:B10,\">5\")", "4"},
        {"=COUNTIFS(A1:A10,\"\",B1:B10,\"<>\")", "1"},
        {"=AVERAGEIFS(B1:B10,A1:A10,\"*e*\")", "3.5"},
        {"=AVERAGEIFS(B1:B10,A1:A10,\"zz\")", "#DIV/0!"},
        {"=SUMPRODUCT(B1:B3,B1:B3)", "14"},
        {"=SUMPRODUCT(A1:A3,B1:B3)", "21"},
        {"=SUMPRODUCT(B1:B3,B1:B2)", "#VALUE!"},
        {"=SUMPRODUCT(2,3)", "6"},
        {"=COUNTA(A1:A10)", "9"},
        {"=COUNTA(A1:A10,1,\"\")", "10"}, // "" is the empty value in formulas,
        {"=COUNTBLANK(A1:A10)", "1"},
        {"=COUNTBLANK(D1:E3)", "6"},
        {"=PRODUCT(B1:B4)", "24"},
        {"=PRODUCT(2,\"3\")", "6"},
        {"=PRODUCT(D1:D3)", "0"},
        {"=SUMSQ(B1:B3)", "14"},
        {"=SUMSQ(3,-4)", "25"},
        {"=SUMSQ(1/0)", "#DIV/0!"},
    });
}

} // namespace
