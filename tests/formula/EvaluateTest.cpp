/*
 * Checks that compiled formulas evaluate against a fake host, comparing each result by its display
 * text. Faults that are not formula errors go through OnEvaluationFault into Faults, so tests can
 * tell error values from reported faults. The tests cover operators, standard functions, errors
 * raised inside arguments, deleted cells and defined names. They also check that area walks create
 * no cells and that deep nesting evaluates without recursion.
 */
#include "support/FakeFormulaHost.h"

#include "formula/GdCalcExpress.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCellInput {
    const char* Name; // A1 form
    TGdFormulaValue Value;
};

TGdFormulaValue N(double number)
{
    // Builds a number value for the cell tables below.
    return TGdFormulaValue::FromNumber(number);
}

TGdFormulaValue T(const char* text)
{
    // Converts UTF-8 test text to the engine's wide text before building a text value.
    return TGdFormulaValue::FromText(Utf8ToWide(text));
}

struct TEvalCase {
    const char* Formula;
    std::vector<TCellInput> Cells;
    std::string Expected; // the display text of the result
};

class EvaluateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host.Install(Engine);
        // Records the message of each fault the engine reports. Formula error values such as
        // "#DIV/0!" are results and never arrive here.
        Engine.OnEvaluationFault = [this](const EGdError& error) { Faults.push_back(error.what()); };
    }

    void SetCell(const char* name, const TGdFormulaValue& value)
    {
        // ParseCellName gives one-based column and row, while Host.Set takes zero-based ones, so
        // "A1" sets (0, 0). A failed ASSERT returns only from this helper.
        const auto cell = ParseCellName(std::string_view(name));
        ASSERT_TRUE(cell.has_value()) << name;
        Host.Set(cell->Col - 1, cell->Row - 1, value);
    }

    std::string Display(const std::string& formula)
    {
        // Compiles into the shared Queue and evaluates at Position. Passing false to ValueAsText
        // gives the display form checked by the tests.
        Engine.Compile(Utf8ToWide(formula), Queue);
        return WideToUtf8(ValueAsText(Engine.Evaluate(Queue, Position), false));
    }

    TFakeFormulaHost Host;
    TGdGridCalcExpress Engine;
    TGdTokenQueue Queue;
    TGdFormulaPosition Position{-1, 0, 0}; // the first data cell
    std::vector<std::string> Faults;
};

TEST_F(EvaluateTest, FormulasGiveTheirDisplayText)
{
    // In these cases, "=" evaluates to empty text and an incomplete "=1+" to "#VALUE!". The
    // results also show that DOLLAR rounds half away from zero and allows at most 127 decimals.
    const TEvalCase cases[] = {
        // Operators
        {"=1/0", {}, "#DIV/0!"},
        {"=1/0+1", {}, "#DIV/0!"},
        {"=\"abc\"&1", {}, "abc1"},
        {"=\"2\"*3", {}, "6"},
        {"=\"x\"*3", {}, "#VALUE!"},
        {"=TRUE+1", {}, "2"},
        {"=\"a\"=\"A\"", {}, "FALSE"},
        {"=\"a\"=\"a\"", {}, "TRUE"},
        {"=A1=0", {}, "TRUE"},
        {"=A1=\"\"", {}, "TRUE"},
        {"=A1=1", {{"A1", N(1)}}, "TRUE"},
        {"=1=\"1\"", {}, "FALSE"},
        {"=(1/0)=1", {}, "#DIV/0!"},
        {"=\"a\"<\"b\"", {}, "#VALUE!"},
        {"=1<2", {}, "TRUE"},
        {"=2<>2", {}, "FALSE"},
        {"=-2^2", {}, "-4"},
        {"=2^3^2", {}, "64"},
        {"=100/50%", {}, "200"},
        {"=50%^2", {}, "0.25"},
        {"=2^50%", {}, "1.4142135623731"},
        {"=-A1", {{"A1", N(3)}}, "-3"},
        {"=(-8)^(1/3)", {}, "#NUM!"},
        {"=1E308*10", {}, "#NUM!"},
        {"=1+", {}, "#VALUE!"},
        {"=", {}, ""},
        {"=#N/A+1", {}, "#N/A"},
        {"=foo+1", {}, "#NAME?"},
        {"=A0+1", {}, "#REF!"},
        {"=A1*2", {{"A1", T("x")}}, "#VALUE!"},
        {"=A1&\"!\"", {{"A1", N(1.5)}}, "1.5!"},
        {"=A1", {{"A1", T("中文")}}, "中文"},
        {"=A1:B2", {}, "#VALUE!"},
        {"=\"a\"&REPT(\"b\",32767)", {}, "#VALUE!"},
        {"=PI", {}, "3.14159265358979"},
        {"=SUM", {}, "#VALUE!"},
        // COUNT counts numbers
        {"=COUNT(\"a\",1)", {}, "1"},
        {"=COUNT(A1:A3,TRUE,\"2\")", {{"A1", N(1)}, {"A2", T("x")}}, "3"},
        {"=COUNT(1/0,A5)", {}, "0"},
        // SUM and AVERAGE
        {"=SUM(A1:A3)", {}, "0"},
        {"=SUM(1/0,2)", {}, "2"},
        {"=SUM(A1:B2,\"3\",TRUE,\"x\")", {{"A1", N(1)}, {"B2", N(2)}, {"A2", T("5")}, {"C1", N(100)}}, "7"},
        {"=SUM(A:A)", {{"A1", N(1)}, {"A100", N(2)}, {"A101", N(4)}}, "3"},
        {"=SUM(2:2)", {{"A2", N(1)}, {"Z2", N(2)}, {"AA2", N(4)}}, "3"},
        {"=SUM(1E308,1E308)", {}, "#NUM!"},
        {"=SUM(A1:A3)", {{"A1", N(1E308)}, {"A2", N(1E308)}, {"A3", N(-1E308)}}, "#NUM!"}, // no way back
        {"=AVERAGE(A1:A3)", {}, "#DIV/0!"},
        {"=AVERAGE(1,\"x\",TRUE)", {}, "0.666666666666667"},
        {"=AVERAGE(A1:A3,4)", {{"A1", N(2)}, {"A2", T("x")}}, "3"},
        // MIN and MAX
        {"=MAX(A1:B2)", {{"A1", T("x")}}, "0"},
        {"=MIN(A1:B2,5)", {{"A1", N(3)}, {"B1", N(-2)}}, "-2"},
        {"=MAX(A9,-1)", {}, "0"},
        {"=MAX(3,7,5)", {}, "7"},
        {"=MIN(\"x\")", {}, "#VALUE!"},
        // IF
        {"=IF(FALSE,1)", {}, "FALSE"},
        {"=IF(TRUE)", {}, "TRUE"},
        {"=IF(1,\"y\",\"n\")", {}, "y"},
        {"=IF(0,\"y\",\"n\")", {}, "n"},
        {"=IF(\"true\",1,2)", {}, "1"},
        {"=IF(\"maybe\",1,2)", {}, "#VALUE!"},
        {"=IF(A1:A2,1,2)", {}, "#VALUE!"},
        {"=IF(1,2,1/0)", {}, "2"},
        // ROW and COLUMN
        {"=ROW()", {}, "1"},
        {"=COLUMN()", {}, "1"},
        {"=COLUMN(C5)", {}, "3"},
        {"=ROW(B7:C9)", {}, "7"},
        {"=ROW(Sheet2!D4)", {}, "4"},
        {"=ROW(1)", {}, "#VALUE!"},
        // DOLLAR and FIXED round half away from zero
        {"=DOLLAR(1234.567,2)", {}, "￥1234.57"},
        {"=DOLLAR(-0.7,0)", {}, "￥-1"},
        {"=DOLLAR(2.5,0)", {}, "￥3"},
        {"=DOLLAR(1234.5,-2)", {}, "￥1200"},
        {"=DOLLAR(1,127)", {}, "￥1." + std::string(127, '0')},
        {"=DOLLAR(1,128)", {}, "#VALUE!"},
        {"=FIXED(1234.567,2,FALSE)", {}, "1,234.57"},
        {"=FIXED(-1.234,2,TRUE)", {}, "-1.23"},
        {"=FIXED(-1.235,2,TRUE)", {}, "-1.24"},
        {"=FIXED(-1234567.891,1,FALSE)", {}, "-1,234,567.9"},
        {"=FIXED(123,0,FALSE)", {}, "123"},
        {"=FIXED(-0.001,2,TRUE)", {}, "0.00"},
        {"=FIXED(1E20,1,FALSE)", {}, "100,000,000,000,000,000,000.0"},
        // Mathematics
        {"=SIN(0)+COS(0)+TAN(0)", {}, "1"},
        {"=SIN(A1:B2)", {}, "#VALUE!"},
        {"=SIN(1E20)", {}, "0"},
        {"=ATAN(1)*4", {}, "3.14159265358979"},
        {"=PI()", {}, "3.14159265358979"},
        {"=PI()=3.14159265358979", {}, "TRUE"},
        {"=SQRT(16)", {}, "4"},
        {"=SQRT(-1)", {}, "#NUM!"},
        {"=EXP(0)", {}, "1"},
        {"=EXP(1000)", {}, "#NUM!"},
        {"=LN(1)", {}, "0"},
        {"=LN(0)", {}, "#NUM!"},
        {"=LN(-1)", {}, "#NUM!"},
        {"=LOG10(1000)", {}, "3"},
        {"=ABS(-3)", {}, "3"},
        {"=INT(-1.5)", {}, "-2"},
        {"=INT(1.5)", {}, "1"},
        {"=SIGN(-2)&SIGN(0)&SIGN(5)", {}, "-101"},
        {"=ROUND(2.5,0)", {}, "3"},
        {"=ROUND(-2.5,0)", {}, "-3"},
        {"=ROUND(3.5,0)", {}, "4"},
        {"=ROUND(1.005,2)", {}, "1.01"},
        {"=ROUND(1234.5678,-2)", {}, "1200"},
        {"=ROUND(0.5,0.5)", {}, "1"},
        {"=ROUND(1.23456,1000)", {}, "1.23456"},
        {"=ROUND(1E308*9,0)", {}, "#NUM!"},
        {"=SINH(0)+COSH(0)+TANH(0)", {}, "1"},
        {"=ASINH(1)", {}, "0.881373587019543"},
        {"=ACOSH(1)", {}, "0"},
        {"=ATANH(0)", {}, "0"},
        {"=ACOSH(0.5)", {}, "#NUM!"},
        {"=ATANH(1)", {}, "#NUM!"},
        {"=SINH(1000)", {}, "#NUM!"},
        {"=POWER(2,10)", {}, "1024"},
        {"=POWER(-8,1/3)", {}, "#NUM!"},
        // Text
        {"=REPT(\"ab\",2.5)", {}, "abab"},
        {"=REPT(\"a\",3)&REPT(\"b\",0)&REPT(\"c\",-1)", {}, "aaa"},
        {"=REPT(\"ab\",20000)", {}, "#VALUE!"},
        {"=LEN(REPT(\"ab\",16383))", {}, "32766"},
        {"=MID(\"中文字\",2,5)", {}, "文字"},
        {"=MID(\"abc\",0,2)", {}, "ab"},
        {"=MID(\"abc\",4,1)&MID(\"abc\",1,-1)", {}, ""},
        {"=LEN(\"中文\")", {}, "2"},
        {"=LEN(123)", {}, "3"},
        {"=LEN(A1)", {{"A1", N(0.5)}}, "3"},
    };
    for (const TEvalCase& c : cases) {
        SCOPED_TRACE(c.Formula);
        Queue.clear(); // it holds areas of the previous host
        // Each case starts from an empty host, so cell values set by one case never reach the
        // next. The assigned host is installed again, as SetUp does.
        Host = TFakeFormulaHost();
        Host.Install(Engine);
        // Cells are set before Display compiles the formula, so references resolve to cells that
        // already hold the values.
        for (const TCellInput& input : c.Cells) SetCell(input.Name, input.Value);
        EXPECT_EQ(Display(c.Formula), c.Expected);
    }
    // gtest streams the message only when the check fails, so front() is read only when Faults is
    // not empty.
    EXPECT_TRUE(Faults.empty()) << Faults.front();
}

// An error raised inside an argument is that argument's value: IF passes it on only from the
// branch it takes, COUNT passes over it, every other step raises it again.
TEST_F(EvaluateTest, RaisedErrorsReachOnlyFunctionsThatTakeThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"=IF(A1=0,0,1/A1)", "0"},
        {"=IF(TRUE,1,1/0)+1", "2"},
        {"=IF(FALSE,1/0,\"x\")&\"y\"", "xy"},
        {"=IF(TRUE,1/0,1)", "#DIV/0!"},
        {"=SUM(IF(TRUE,1/0,2),1)", "#DIV/0!"},
        {"=IF(1/0,1,2)", "#DIV/0!"},
        {"=COUNT(1/0,2,\"a\"+1)", "1"},
        {"=SUM(SQRT(-1),2)", "#NUM!"},
        {"=1+IF(FALSE,SQRT(-1),2)*3", "7"},
        {"=(1/0)=1", "#DIV/0!"},
        {"=MAX(2,IF(FALSE,1/0,5))", "5"},
    };
    // The fixture host is shared by these cases, and none of them sets a cell, so A1 is empty and
    // "=IF(A1=0,0,1/A1)" takes the first branch.
    for (const auto& [formula, expected] : cases) EXPECT_EQ(Display(formula), expected) << formula;
    EXPECT_TRUE(Faults.empty()) << Faults.front();
}

TEST_F(EvaluateTest, GoneCellsAreRefErrors)
{
    Engine.Compile(u"=A1+1", Queue);
    // A null cell pointer on the token stands for a cell that is gone. Evaluation gives feRef, and
    // the regenerated text prints "#REF!" in its place.
    Queue[0].Cell = nullptr;
    EXPECT_EQ(Engine.Evaluate(Queue, Position), TGdFormulaValue::FromError(TGdFormulaError::feRef));
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), "#REF!+1");

    // ROW and COLUMN of something that is not a reference give the "#Unknown" error.
    Engine.Compile(u"=ROW(A1)", Queue);
    // In postfix order, the reference is the first token and the ROW call follows it.
    Queue[0].Cell = nullptr;
    EXPECT_EQ(Engine.Evaluate(Queue, Position), TGdFormulaValue::FromError(TGdFormulaError::feUnknown));
}

TEST_F(EvaluateTest, DefinedNamesTakeTheirValueOrAskTheHost)
{
    // A name with HasValue set evaluates to its stored value, so "=Rate*2" gives 1.
    TGdFormulaName& rate = Engine.Names().Add(u"Rate");
    rate.Value = N(0.5);
    rate.HasValue = true;
    // "Later" has no value and no callback is installed yet, so it evaluates to "#NAME?".
    Engine.Names().Add(u"Later");
    EXPECT_EQ(Display("=Rate*2"), "1");
    EXPECT_EQ(Display("=Later"), "#NAME?");

    // Once installed, the callback fills the missing value, and the name then evaluates to that
    // text.
    Engine.OnGetNameValue = [](TGdFormulaName& name) {
        name.Value = T("asked");
        name.HasValue = true;
    };
    EXPECT_EQ(Display("=Later&\"!\""), "asked!");
}

TEST_F(EvaluateTest, FaultsThatAreNotFormulaErrorsGiveNullAndAreReported)
{
    TGdUserFunctionList user;
    // Broken is declared to return a number but returns text, so the call is reported as a fault.
    user.Add({u"Broken", {TGdFuncParamType::ptNumber}, [](auto&, auto, TGdFormulaValue& result) { result = T("x"); }, 1,
              1, TGdFuncParamType::ptNumber, {}});
    Engine.SetUserFunctionList(&user);
    const std::pair<const char*, const char*> cases[] = {
        {"=IF(TRUE,A1:B2)", "类型错误"},
        {"=(A1:B2)=(A1:B2)", "不支持这种运算操作"},
        {"=BROKEN(1)", "方法[BROKEN]返回值类型不正确"},
    };
    for (const auto& [formula, message] : cases) {
        Faults.clear();
        // A reported fault leaves an empty display and exactly one entry in Faults.
        EXPECT_EQ(Display(formula), "") << formula;
        ASSERT_EQ(Faults.size(), 1u) << formula;
        EXPECT_EQ(Faults[0], message);
    }

    Faults.clear();
    // Without the number-collecting callback, SUM over an area is reported as a fault, not turned
    // into an error value.
    Engine.OnCollectNumbers = nullptr;
    EXPECT_EQ(Display("=SUM(A1:B2)"), "");
    EXPECT_EQ(Faults, std::vector<std::string>{"Not Support Ref Object"});
}

TEST_F(EvaluateTest, AreasAreWalkedWithoutCreatingCells)
{
    // Host.Set takes zero-based column and row, so this puts 2 in A6. SUM(A:C) gives 2 and
    // COUNT(1:100) gives 1, hence 3.
    Host.Set(0, 5, N(2));
    EXPECT_EQ(Display("=SUM(A:C)+COUNT(1:100)"), "3");
    // Only the one cell set above exists, so walking both areas created no cells.
    EXPECT_EQ(Host.CellCount(), 1u);
}

TEST_F(EvaluateTest, LongTextLiteralsKeepTheirFullLength)
{
    // The 70000-character literal is longer than the 32767 limit that REPT results meet, yet it
    // compiles, evaluates and regenerates at full length.
    const std::string literal = "\"" + std::string(70000, 'x') + "\"";
    EXPECT_EQ(Display("=LEN(" + literal + ")"), "70000");
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), "LEN(" + literal + ")");
}

TEST_F(EvaluateTest, DeepNestingEvaluatesWithoutRecursion)
{
    constexpr int depth = 10000;
    EXPECT_EQ(Display("=" + std::string(depth, '(') + "1" + std::string(depth, ')')), "1");
    std::string calls;
    for (int i = 0; i < depth; ++i) calls += "ABS(-";
    // 10000 pairs of negation and ABS bring the value back to 2; the parentheses case keeps 1.
    EXPECT_EQ(Display("=" + calls + "2" + std::string(depth, ')')), "2");
}

} // namespace
