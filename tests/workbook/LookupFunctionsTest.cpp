/*
 * Tests the lookup and reference functions (VLOOKUP, HLOOKUP, MATCH, LOOKUP, INDEX, CHOOSE, ROWS,
 * COLUMNS, ADDRESS, INDIRECT and OFFSET) on a test sheet. Each test enters cells and formulas and
 * checks the displayed text. The later tests also check that results follow edits, moved rows and
 * references built at evaluation.
 */
#include "workbook/FunctionCases.h"

namespace {

// A1:A3 rise 10, 20, 30 for approximate matches, and G1:G3 fall 30, 20, 10 for MATCH type -1. A6
// holds a literal asterisk that only the escaped "a~*b" matches, while the wildcard "P*" finds
// "Pear" in A5. D1:F2 is the row-wise table for HLOOKUP.
const std::vector<std::pair<const char*, const char*>> Table = {
    {"A1", "10"},  {"B1", "ten"},      {"A2", "20"},   {"B2", "twenty"}, {"A3", "30"},  {"B3", "thirty"},
    {"A4", "苹果"}, {"B4", "apple-cn"}, {"A5", "Pear"}, {"B5", "5"},      {"A6", "a*b"}, {"B6", "6"},
    {"D1", "x"},   {"E1", "y"},        {"F1", "z"},    {"D2", "1"},      {"E2", "2"},   {"F2", "3"},
    {"G1", "30"},  {"G2", "20"},       {"G3", "10"},
};

TEST(LookupFunctions, Results)
{
    TTestSheet sheet;
    // Approximate VLOOKUP(25,A1:B3,2) takes the largest key not above 25, which is 20 in row 2,
    // giving "twenty". 5 lies below the first key, giving #N/A. MATCH(25,G1:G3,-1) takes the
    // smallest value not below 25, 30 at position 1. INDEX with row 0 returns the whole column:
    // 10+20+30 = 60. OFFSET(A1:A2,1,0) shifts to A2:A3: 20+30 = 50. The text "20" does not match
    // the number 20.
    ExpectFunctionCases(sheet, Table, {
        {"=VLOOKUP(20,A1:B6,2,FALSE)", "twenty"},
        {"=VLOOKUP(25,A1:B3,2)", "twenty"},
        {"=VLOOKUP(25,A1:B3,2,TRUE)", "twenty"},
        {"=VLOOKUP(5,A1:B3,2)", "#N/A"},
        {"=VLOOKUP(\"pear\",A1:B6,2,FALSE)", "5"},
        {"=VLOOKUP(\"P*\",A1:B6,2,FALSE)", "5"},
        {"=VLOOKUP(\"a~*b\",A1:B6,2,0)", "6"},
        {"=VLOOKUP(\"苹果\",A1:B6,2,0)", "apple-cn"},
        {"=VLOOKUP(\"20\",A1:B6,2,FALSE)", "#N/A"},
        {"=VLOOKUP(20,A1:B6,3,FALSE)", "#REF!"},
        {"=VLOOKUP(20,A1:B6,0,FALSE)", "#VALUE!"},
        {"=VLOOKUP(1/0,A1:B6,2,FALSE)", "#DIV/0!"},
        {"=VLOOKUP(20,A:B,2,FALSE)", "twenty"},
        {"=HLOOKUP(\"y\",D1:F2,2,FALSE)", "2"},
        {"=HLOOKUP(\"w\",D1:F2,2,FALSE)", "#N/A"},
        {"=MATCH(30,A1:A3,0)", "3"},
        {"=MATCH(25,A1:A3)", "2"},
        {"=MATCH(25,A1:A3,0)", "#N/A"},
        {"=MATCH(25,G1:G3,-1)", "1"},
        {"=MATCH(\"Y\",D1:F1,0)", "2"},
        {"=MATCH(1,A1:B3,0)", "#N/A"},
        {"=LOOKUP(22,A1:A3,B1:B3)", "twenty"},
        {"=LOOKUP(22,A1:B3)", "twenty"},
        {"=LOOKUP(1,A1:A3,B1:B3)", "#N/A"},
        {"=INDEX(A1:B3,2,2)", "twenty"},
        {"=INDEX(A1:A3,3)", "30"},
        {"=INDEX(D1:F1,2)", "y"},
        {"=INDEX(A1:B3,4,1)", "#REF!"},
        {"=INDEX(A1:B3,-1,1)", "#VALUE!"},
        {"=SUM(INDEX(A1:B3,0,1))", "60"},
        {"=CHOOSE(2,\"a\",\"b\",\"c\")", "b"},
        {"=CHOOSE(2.9,\"a\",\"b\",\"c\")", "b"},
        {"=CHOOSE(4,1,2,3)", "#VALUE!"},
        {"=ROWS(A1:B3)", "3"},
        {"=COLUMNS(A1:B3)", "2"},
        {"=ROWS(A:A)", "1048576"},
        {"=COLUMNS(C5)", "1"},
        {"=ADDRESS(2,3)", "$C$2"},
        {"=ADDRESS(2,3,2)", "C$2"},
        {"=ADDRESS(2,3,3)", "$C2"},
        {"=ADDRESS(2,3,4)", "C2"},
        {"=ADDRESS(2,3,1,FALSE)", "R2C3"},
        {"=ADDRESS(2,3,4,FALSE)", "R[2]C[3]"},
        {"=ADDRESS(1,1,1,TRUE,\"Sheet 2\")", "'Sheet 2'!$A$1"},
        {"=ADDRESS(0,1)", "#VALUE!"},
        {"=ADDRESS(1,16385)", "#VALUE!"},
        {"=INDIRECT(\"A2\")", "20"},
        {"=INDIRECT(\"$a$2\")", "20"},
        {"=SUM(INDIRECT(\"A1:A3\"))", "60"},
        {"=INDIRECT(\"R2C1\",FALSE)", "20"},
        {"=INDIRECT(\"nonsense\")", "#REF!"},
        {"=INDIRECT(\"\")", "#REF!"},
        {"=INDIRECT(\"A1+1\")", "#REF!"},
        {"=INDIRECT(REPT(\"A1\",16000))", "#REF!"},
        {"=OFFSET(A1,1,0)", "20"},
        {"=SUM(OFFSET(A1,0,0,3,1))", "60"},
        {"=SUM(OFFSET(A1:A2,1,0))", "50"},
        {"=OFFSET(A1,-1,0)", "#REF!"},
        {"=OFFSET(A1,2000000,0)", "#REF!"},
        {"=OFFSET(A1,1E+300,-1E+300)", "#REF!"},
        {"=OFFSET(A1,0,0,0,1)", "#REF!"},
    });
}

TEST(LookupFunctions, IndirectOfAVeryLongTextIsARefError)
{
    TTestSheet sheet;
    // The reference text is 100000 characters long; the result must be #REF!.
    sheet.Enter(u"A1", WideString(100000, u'A'));
    sheet.Enter(u"B1", u"=INDIRECT(A1)");
    EXPECT_EQ(sheet.Text(u"B1"), u"#REF!");
}

// The cells INDIRECT and OFFSET point at are read like written references, formulas among them;
// once they point elsewhere they read the new cells.
TEST(LookupFunctions, IndirectAndOffsetFollowTheCellsTheyReadNow)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"5");
    // A1 = 5, so B1 reads C5 and B2 sums C1:C5.
    sheet.Enter(u"B1", u"=INDIRECT(\"C\"&A1)");
    sheet.Enter(u"B2", u"=SUM(OFFSET(C1,0,0,A1,1))");
    sheet.Enter(u"C5", u"7");
    EXPECT_EQ(sheet.Text(u"B1"), u"7");
    EXPECT_EQ(sheet.Text(u"B2"), u"7");
    // C3 lies inside the OFFSET range though it did not exist when B2 was entered: 7+1 = 8.
    sheet.Enter(u"C3", u"1"); // a cell created after the formula, inside what OFFSET reads
    EXPECT_EQ(sheet.Text(u"B2"), u"8");

    // With A1 = 6, B1 reads C6, which is D1*2 = 8, and B2 sums C1:C6: 1+7+8 = 16.
    sheet.Enter(u"A1", u"6");
    sheet.Enter(u"C6", u"=D1*2"); // a formula read through INDIRECT
    sheet.Enter(u"D1", u"4");
    EXPECT_EQ(sheet.Text(u"B1"), u"8");
    EXPECT_EQ(sheet.Text(u"B2"), u"16");
    // B1 still reads C6 and stays 8, while B2 becomes 1+17+8 = 26.
    sheet.Enter(u"C5", u"17");
    EXPECT_EQ(sheet.Text(u"B1"), u"8");
    EXPECT_EQ(sheet.Text(u"B2"), u"26");

    // Once B1 holds a plain number, the change of D1 only reaches B2 through C6: 1+17+10 = 28.
    sheet.Enter(u"B1", u"1"); // the formula goes: nothing it read refers to it any more
    sheet.Enter(u"D1", u"5");
    EXPECT_EQ(sheet.Text(u"B1"), u"1");
    EXPECT_EQ(sheet.Text(u"B2"), u"28");
}

// Lookups in long columns go through an index of the column; an edit of the column, a formula
// result in it changing, and rows inserted above it reach the lookups.
TEST(LookupFunctions, IndexedLookupsSeeEveryChangeOfTheirColumn)
{
    TTestSheet sheet;
    // Column A holds 10, 20, …, 2000 and column B holds v1 to v200, so 1500 first stands in row
    // 150.
    for (int row = 1; row <= 200; ++row) {
        sheet.Enter(1, row, Utf8ToWide(std::to_string(row * 10)));
        sheet.Enter(2, row, Utf8ToWide("v" + std::to_string(row)));
    }
    sheet.Enter(u"D1", u"=VLOOKUP(1500,A1:B200,2,FALSE)");
    // "V7" matches "v7" regardless of case, at position 7.
    sheet.Enter(u"D2", u"=MATCH(\"V7\",B1:B200,0)");
    sheet.Enter(u"D3", u"=COUNTIF(A1:A200,1500)");
    sheet.Enter(u"D4", u"=SUMIF(A1:A200,\"1500\",A1:A200)");
    EXPECT_EQ(sheet.Text(u"D1"), u"v150");
    EXPECT_EQ(sheet.Text(u"D2"), u"7");
    EXPECT_EQ(sheet.Text(u"D3"), u"1");

    // 1500 now also stands in row 10: the first match moves to v10, the count becomes 2 and the
    // sum 3000.
    sheet.Enter(u"A10", u"1500");
    EXPECT_EQ(sheet.Text(u"D1"), u"v10");
    EXPECT_EQ(sheet.Text(u"D3"), u"2");
    EXPECT_EQ(sheet.Text(u"D4"), u"3000");

    sheet.Enter(u"E1", u"0");
    // A5 reads 1495 until E1 becomes 5; then row 5 holds the first 1500 and COUNTIF counts 3.
    sheet.Enter(u"A5", u"=1495+E1"); // a formula in the column whose result changes
    sheet.Enter(u"E1", u"5");
    EXPECT_EQ(sheet.Text(u"D1"), u"v5");

    EXPECT_EQ(sheet.Text(u"D3"), u"3");

    // The two blank rows go above the table, so the old A1 is now A3 and the ranges shift by two.
    sheet.Grid.InsertRows(1, 2); // the formulas move down to D3:D6
    EXPECT_EQ(sheet.At(u"D5").GetEditText(), u"=COUNTIF(A3:A202,1500)");
    sheet.Enter(u"B3", u"new");
    // The new A3 is the first 1500, so VLOOKUP returns "new" and COUNTIF counts 4.
    sheet.Enter(u"A3", u"1500");
    EXPECT_EQ(sheet.Text(u"D5"), u"4");
    EXPECT_EQ(sheet.Text(u"D3"), u"new");
}

TEST(LookupFunctions, WrongArgumentCountsDoNotCompile)
{
    TTestSheet sheet;
    const struct {
        const char16_t* Formula;
        const char* Message;
    } cases[] = {
        {u"VLOOKUP(1,A1:B2)", "方法[VLOOKUP]参数太少了"},
        {u"INDEX(A1:B2)", "方法[INDEX]参数太少了"},
        {u"OFFSET(A1,1,1,1,1,1)", "方法[OFFSET]参数太多了"},
        {u"ROWS(A1,A2)", "方法[ROWS]参数太多了"},
        {u"COUNTIF(A1:A2)", "方法[COUNTIF]参数太少了"},
        {u"PMT(1,2)", "方法[PMT]参数太少了"},
    };
    // Each formula must throw EGdError; reaching ADD_FAILURE means it compiled. VLOOKUP(1,A1:B2)
    // has two arguments where three work above. The message is compared after conversion to UTF-8.
    for (const auto& test : cases) {
        try {
            sheet.At(u"C1").SetFormula(test.Formula);
            ADD_FAILURE() << WideToUtf8(test.Formula) << " compiles";
        } catch (const EGdError& error) {
            EXPECT_EQ(WideToUtf8(error.Message()), test.Message);
        }
    }
}

} // namespace

namespace {

// Formulas entered in one batch, as a file is loaded, and calculated together.
TEST(LookupFunctions, ABatchOfLookupsCalculatesTogether)
{
    // Column A holds the row number, B twice it, and D three times it. E looks D up in A, so E100
    // looks up 300 and returns 600.
    TTestSheet sheet;
    sheet.Grid.BeginUpdate();
    for (int row = 1; row <= 300; ++row) {
        sheet.At(1, row).SetAsInteger(row);
        sheet.At(2, row).SetAsInteger(row * 2);
    }
    for (int row = 1; row <= 100; ++row) {
        sheet.At(4, row).SetAsInteger(row * 3);
        sheet.At(5, row).SetFormula(u"VLOOKUP(D" + Utf8ToWide(std::to_string(row)) + u",$A$1:$B$300,2,FALSE)");
    }
    sheet.Grid.EndUpdate(false);
    // RecalcAll runs after the batch closes, calculating the VLOOKUP formulas entered while
    // updating.
    sheet.Formulas().RecalcAll();
    EXPECT_EQ(sheet.Text(u"E100"), u"600");
}

} // namespace
