/*
 * Checks that the formula engine compiles formula text into a postfix token queue, regenerates
 * text from the queue, and raises the expected messages on bad input. Each test reads a compiled
 * queue through the Kinds helper: one short code per token, with calls shown by name and argument
 * count. Most tests use a fixture that installs a fake host into the engine, so references resolve
 * to cell and area objects the tests can inspect. A separate group exercises function lists
 * directly: validation on registration, fixed standard numbers and refusal of a number placed
 * twice.
 */
#include "support/FakeFormulaHost.h"

#include "formula/GdCalcExpress.h"
#include "formula/GdStdFunctions.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum TGdTokenCode;

// A short text for the kinds of a compiled queue: operands by letter, operators by their text,
// calls as NAME() (fixed count), NAME(n) (written count) or NAME (named without parentheses).
std::string Kinds(const TGdGridCalcExpress& engine, const TGdTokenQueue& queue)
{
    std::string kinds;
    for (const TGdToken& token : queue) {
        // Tokens are separated by a single space, so an empty queue gives an empty string, as for
        // "=#XYZ".
        if (!kinds.empty()) kinds += ' ';
        switch (token.Code) {
        case tkCell: kinds += "C"; break;
        case tkSheetCell: kinds += "SC"; break;
        case tkArea: kinds += "A"; break;
        case tkSheetArea: kinds += "SA"; break;
        case tkNumber: kinds += "N"; break;
        case tkText: kinds += "T"; break;
        case tkEmpty: kinds += "E"; break;
        case tkLogical: kinds += "L"; break;
        case tkName: kinds += "NM"; break;
        // An error token prints its formula error text, so "=foo+1" begins with "#NAME?".
        case tkError: kinds += WideToUtf8(FormulaErrorText(token.Error)); break;
        case tkUnaryPlus: kinds += "pos"; break;
        case tkUnaryMinus: kinds += "neg"; break;
        case tkGroup: kinds += "()"; break;
        case tkFunction:
        case tkFunctionVar: {
            // The printed name is the engine's definition, not the formula's spelling, so
            // "=sum(a1)" shows "SUM(1)".
            kinds += WideToUtf8(engine.FunctionOfToken(token.Index)->Name);
            // A variable-count call shows the count written in the formula, as in "SUM(2)". A
            // fixed-count call shows "()". A negative count means the name was written without
            // parentheses, as in "=PI", and prints the bare name.
            if (token.Code == tkFunctionVar)
                kinds += "(" + std::to_string(token.ArgCount) + ")";
            else if (token.ArgCount >= 0)
                kinds += "()";
            break;
        }
        default: {
            // The table is indexed by the numeric value of the token code, so its order must
            // follow the declaration order of the separator and operator codes. Empty entries
            // belong to codes handled by the named cases above.
            static const char* const texts[] = {"", ";", ",", "", "", "%", "<", "<=", ">", ">=", "<>",
                                                "=", "+", "-", "&", "*", "/", "^"};
            kinds += texts[static_cast<int>(token.Code)];
        }
        }
    }
    return kinds;
}

class CompileTest : public ::testing::Test {
protected:
    // Installing the host gives the engine its lookups for sheets, cells and areas. Adding the
    // name "Rate" lets "=rate*2" compile to a name token, which regenerates as "Rate".
    void SetUp() override
    {
        Host.Install(Engine);
        Engine.Names().Add(u"Rate");
    }

    // The compiled queue stays in Queue, so a test can call FormulaText or inspect tokens
    // afterwards.
    std::string CompileKinds(const std::string& formula)
    {
        Engine.Compile(Utf8ToWide(formula), Queue);
        return Kinds(Engine, Queue);
    }

    // Returns the message of the EGdError that Compile raises, or "(compiled)" when no error is
    // raised.
    std::string CompileError(const std::string& formula)
    {
        try {
            Engine.Compile(Utf8ToWide(formula), Queue);
        } catch (const EGdError& error) {
            return error.what();
        }
        return "(compiled)";
    }

    TFakeFormulaHost Host;
    TGdGridCalcExpress Engine;
    TGdTokenQueue Queue;
};

struct TCompileCase {
    const char* Formula;
    const char* Kinds;
    // An empty Kinds string means the formula compiled to no tokens.
    const char* Text; // regenerated
};

TEST_F(CompileTest, CompilesToPostfixTokensAndRegeneratesTheText)
{
    // Among these cases, "=+A1" drops the unary plus from the text. "=1+#XYZ+2" keeps only the
    // tokens before the unknown error literal. Reversed corners such as "B2:A1" come back ordered,
    // and "A:5" becomes a "#NAME?" token rather than raising.
    const TCompileCase cases[] = {
        {"=SUM(A1:B2, 3)", "A N , () SUM(2)", "SUM(A1:B2,3)"},
        {"=(1+2)*3", "N N + () N *", "(1+2)*3"},
        {"=-A1", "C neg", "-A1"},
        {"=+A1", "C pos", "A1"},
        {"=1+", "N +", "1+"},
        {"=IV1+IZ1", "C C +", "IV1+IZ1"},
        {"=JA1", "C", "JA1"},
        {"=XFD1048576", "C", "XFD1048576"},
        {"=A1:JA5", "A", "A1:JA5"},
        {"=A:A", "A", "A:A"},
        {"=3:5", "A", "3:5"},
        {"=SUM($1:$3)", "A () SUM(1)", "SUM($1:$3)"},
        {"=A:5", "#NAME?", "A:5"},
        {"=sum(a1)", "C () SUM(1)", "SUM(A1)"},
        {"='abc'", "T", "\"abc\""},
        {"=\"a\"\"b\"&\"\"&''", "T E & E &", "\"a\"\"b\"&\"\"&\"\""},
        {"=#DIV/0!", "#DIV/0!", "#DIV/0!"},
        {"=#n/a", "#N/A", "#N/A"},
        {"=#XYZ", "", ""},
        {"=1+#XYZ+2", "N +", "1+"},
        {"=true<>FALSE", "L L <>", "TRUE<>FALSE"},
        {"=1.5e3+2E-2+0.5", "N N + N +", "1500+0.02+0.5"},
        {"=  SUM ( 1 , 2 )", "N N , () SUM(2)", "SUM(1,2)"},
        {"=PI()*2", "() PI() N *", "PI()*2"},
        {"=PI", "PI", "PI"},
        {"=PI+1", "PI N +", "PI+1"},
        {"=1,2", "N N ,", "1,2"},
        {"=IF(A1>=1,\"y\",\"n\")", "C N >= T , T , () IF(3)", "IF(A1>=1,\"y\",\"n\")"},
        {"=-(-1)", "N neg () neg", "-(-1)"},
        {"=2*-3", "N N neg *", "2*-3"},
        {"=1<2=TRUE", "N N < L =", "1<2=TRUE"},
        // TRUE and FALSE followed by "(" are calls of the functions giving them.
        {"=true()=FALSE", "() TRUE() L =", "TRUE()=FALSE"},
        {"=\"a\"&1+2", "T N N + &", "\"a\"&1+2"},
        {"=$A$1+A$2+$B3", "C C + C +", "$A$1+A$2+$B3"},
        {"=B2:A1+$B1:A$2", "A A +", "A1:B2+A1:$B$2"},
        {"=foo+1", "#NAME? N +", "foo+1"},
        {"=A1 B1", "#NAME?", "A1 B1"},
        {"=rate*2", "NM N *", "Rate*2"},
        // "%" applies to its own operand at once; "^" binds tighter than the sign and chains left.
        {"=100/50%", "N N % /", "100/50%"},
        {"=50%^2", "N % N ^", "50%^2"},
        {"=2^50%", "N N % ^", "2^50%"},
        {"=SUM(1,2)%", "N N , () SUM(2) %", "SUM(1,2)%"},
        {"=-2^2", "N N ^ neg", "-2^2"},
        {"=2^3^2", "N N ^ N ^", "2^3^2"},
        // Sheet names that are not plain words come back quoted.
        {"=Sheet1!A1+sheet2!B2", "SC SC +", "Sheet1!A1+Sheet2!B2"},
        {"='1月'!A1:B2", "SA", "'1月'!A1:B2"},
        {"='2024'!$A$1", "SC", "'2024'!$A$1"},
        {"='数据(2)'!A:A", "SA", "'数据(2)'!A:A"},
        {"='It''s'!1:2", "SA", "'It''s'!1:2"},
        {"=[a]b!c3", "SC", "'[a]b'!C3"},
        // References with no object or beyond the grid's fixed maximum are "#REF!".
        {"=SUM(A0:B2)", "#REF! () SUM(1)", "SUM(#REF!)"},
        {"=A0", "#REF!", "#REF!"},
        {"=A2000000000", "#REF!", "#REF!"},
        {"=XFE1", "#REF!", "#REF!"},
        {"=A1:A99999999999999999999", "#REF!", "#REF!"},
    };
    for (const TCompileCase& c : cases) {
        SCOPED_TRACE(c.Formula);
        EXPECT_EQ(CompileKinds(c.Formula), c.Kinds);
        // The regenerated text has no leading "=", yet compiling it again must give the same text.
        const WideString text = Engine.FormulaText(Queue);
        EXPECT_EQ(WideToUtf8(text), c.Text);
        // The regenerated text survives a save and reload.
        Engine.Compile(text, Queue);
        EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), c.Text);
    }
}

TEST_F(CompileTest, ReferencesResolveToTheHostsObjects)
{
    Engine.Compile(u"=B3+Sheet2!C4+SUM(A1:B2)+SUM(a1:b2)", Queue);
    // Host.Cell takes a zero-based sheet, column and row, so B3 is (0, 1, 2) and Sheet2!C4 is (1,
    // 2, 3).
    EXPECT_EQ(Queue[0].Cell, &Host.Cell(0, 1, 2));
    EXPECT_EQ(Queue[1].Cell, &Host.Cell(1, 2, 3));
    // "A1:B2" and "a1:b2" name the same rectangle, so they share one area object that counts both
    // references.
    ASSERT_EQ(Host.Areas().size(), 1u); // one shared object for equal rectangles
    EXPECT_EQ(Host.Areas()[0]->References, 2);
    EXPECT_EQ(Host.Areas()[0]->Rect(), (TGdCellRect{0, 0, 1, 1}));

    // Recompiling into the same Queue releases the old tokens. The first area stays in the host's
    // list with no references, and the two new areas follow it.
    Engine.Compile(u"=3:5+A:B", Queue);
    ASSERT_EQ(Host.Areas().size(), 3u);
    EXPECT_EQ(Host.Areas()[0]->References, 0); // released with the old tokens
    EXPECT_TRUE(Host.Areas()[1]->FormulaIsFullRow());
    // A full-row area spans column 0 to the host's LastCol. For "3:5", that means rows 2 to 4.
    EXPECT_EQ(Host.Areas()[1]->Rect(), (TGdCellRect{0, 2, Host.LastCol, 4}));
    EXPECT_TRUE(Host.Areas()[2]->FormulaIsFullColumn());
    EXPECT_EQ(Host.Areas()[2]->Rect(), (TGdCellRect{0, 0, 1, Host.LastRow}));
}

TEST_F(CompileTest, ReferencesBeyondTheMaximumCreateNoCells)
{
    // None of these three references is in range, so each becomes an error token without asking
    // the host for a cell.
    Engine.Compile(u"=A2000000000+XFE1+A0", Queue);
    EXPECT_EQ(Host.CellCount(), 0u);
}

TEST_F(CompileTest, BadFormulasRaiseTheirMessages)
{
    const std::pair<const char*, const char*> cases[] = {
        {"=\"abc", "string error"},
        {"='abc", "string error"},
        {"='Sheet1!A1", "string error"},
        {"=[abc", "ref error"},
        {"=1e", "Wrong number."},
        {"=1e+", "Wrong number."},
        {"=1e400", "Wrong number."},
        {"=Nope!A1", "公式中存在一个或多个无效的引用"},
        {"='Nope'!A1", "公式中存在一个或多个无效的引用"},
        {"=-A1:B2", "在位置[-A1:B2]处有错误，单目运算符之后必须直接跟操作数"},
        {"=1+-)", "在位置[1+-)]处有错误，单目运算符之后必须直接跟操作数"},
        {"=2*-", "在位置[2*-]处有错误，单目运算符之后必须直接跟操作数"},
        {"=1)", "括号不匹配"},
        {"=SUM(1))", "括号不匹配"},
        {"=SUM()", "方法[SUM]参数太少了"},
        {"=SUM(", "括号不匹配"},
        {"=(1+2", "括号不匹配"},
        {"=SUM(1,2", "括号不匹配"},
        {"=1 2 3", "在位置[1 2]处有错误，两个操作数之间缺少运算符"},
        {"=SUM(1 2)", "在位置[SUM(1 2]处有错误，两个操作数之间缺少运算符"},
        {"=\"a\" \"b\"", "在位置[\"a\" \"b\"]处有错误，两个操作数之间缺少运算符"},
        {"=(1)(2)", "在位置[(1)(]处有错误，两个操作数之间缺少运算符"},
        {"=1% 2", "在位置[1% 2]处有错误，两个操作数之间缺少运算符"},
        {"=PI(1)", "方法[PI]参数太多了"},
        {"=IF(1,2,3,4)", "方法[IF]参数太多了"},
        {"=ROUND(1)", "方法[ROUND]参数太少了"},
    };
    // Each formula must raise exactly its message; a formula that compiles yields "(compiled)" and
    // fails the check.
    for (const auto& [formula, message] : cases) EXPECT_EQ(CompileError(formula), message) << formula;
}

TEST_F(CompileTest, SheetNamesNeedTheHost)
{
    // Without the sheet lookup, a sheet-qualified reference raises an error. Without the area
    // lookup, an area only becomes a "#REF!" token, and the call around it still compiles.
    Engine.OnGetSheetIndex = nullptr;
    EXPECT_EQ(CompileError("=Sheet1!A1"), "公式中存在一个或多个无效的引用");
    Engine.OnGetArea = nullptr;
    EXPECT_EQ(CompileKinds("=SUM(A1:B2)"), "#REF! () SUM(1)");
}

TEST_F(CompileTest, DeepNestingCompilesAndRegeneratesWithoutRecursion)
{
    constexpr int depth = 10000;
    // The parentheses give 10000 group tokens plus one number token, hence depth + 1 tokens.
    const std::string parens = std::string(depth, '(') + "1" + std::string(depth, ')');
    Engine.Compile(Utf8ToWide("=" + parens), Queue);
    EXPECT_EQ(Queue.size(), depth + 1u);
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), parens);

    std::string calls;
    // Each level adds a negation and an ABS call, so the queue is twice as deep as the parentheses
    // case.
    for (int i = 0; i < depth; ++i) calls += "ABS(-";
    calls += "1" + std::string(depth, ')');
    Engine.Compile(Utf8ToWide("=" + calls), Queue);
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), calls);
}

TEST(FunctionListTest, RegistrationChecksTheDefinition)
{
    TGdFormulaFunctionList list;
    // Returns the message Add raises for the entry, or "(added)".
    const auto message = [&](TGdFormulaFunctionEntry entry) -> std::string {
        try {
            list.Add(std::move(entry));
        } catch (const EGdError& error) {
            return error.what();
        }
        return "(added)";
    };
    using enum TGdFuncParamType;
    // One parameter type with both counts at 2 is refused. Entries that fail take no index.
    EXPECT_EQ(message({u"SumNodes", {ptNumber}, {}, 2, 2, ptNumber, {}}),
              "函数[SumNodes]定义错误：参数类型个数必须不少于最小参数个数");
    EXPECT_EQ(message({u"Bad", {ptNumber}, {}, 0, 1, ptNumber, {}}), "函数[Bad]定义错误：最小参数个数大于最大参数个数了");
    EXPECT_EQ(message({u"AvgNodes", {ptNumber, ptNumber}, {}, 2, 2, ptNumber, {}}), "(added)");
    // A first count of -1 gives a MaxArgs of the int32 maximum and a count that is not fixed, as
    // the checks on "Many" below show.
    EXPECT_EQ(message({u"Many", {ptVar}, {}, -1, 0, ptVar, {}}), "(added)");

    // Lookup ignores case. Indexes follow the order of successful adds, so AvgNodes is 0 and Many
    // is 1.
    EXPECT_EQ(list.IndexOf(u"avgnodes"), 0);
    const TGdFormulaFunctionDefine* many = list.Find(list.IndexOf(u"MANY"));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->Index, 1);
    EXPECT_EQ(many->MaxArgs, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(many->FixedCount);
}

TEST(FunctionListTest, StandardFunctionsSitAtTheirNumbers)
{
    const TGdStdFunctionList list;
    // Standard functions have fixed numbers that need not be contiguous. Find returns nullptr for
    // a number with no function.
    EXPECT_EQ(list.IndexOf(u"SUM"), 4);
    EXPECT_EQ(list.IndexOf(u"atanh"), 234);
    EXPECT_EQ(list.IndexOf(u"POWER"), 1000);
    EXPECT_EQ(list.Find(40), nullptr); // a gap
    EXPECT_TRUE(list.Find(27)->FixedCount);
}

// Two families registering the same number would hide one of the functions.
TEST(FunctionListTest, ANumberTakenTwiceIsRefused)
{
    struct TTwoAtOneNumber : TGdFormulaFunctionList {
        TTwoAtOneNumber()
        {
            // Place assigns an explicit number. The second call at 3 throws from the constructor,
            // so FAIL below is reached only if the duplicate is accepted.
            Place(3, {u"First", {TGdFuncParamType::ptVar}, {}, 1, 1, TGdFuncParamType::ptVar, {}});
            Place(3, {u"Second", {TGdFuncParamType::ptVar}, {}, 1, 1, TGdFuncParamType::ptVar, {}});
        }
    };
    try {
        TTwoAtOneNumber list;
        FAIL() << "placed twice";
    } catch (const EGdError& error) {
        EXPECT_STREQ(error.what(), "函数[Second]定义错误：编号已被其他函数占用");
    }
}

TEST_F(CompileTest, UserFunctionsAndNamesComeBeforeStandardOnes)
{
    TGdUserFunctionList user;
    user.Add({u"SumNodes", {TGdFuncParamType::ptNumber, TGdFuncParamType::ptNumber}, {}, 2, 2,
              TGdFuncParamType::ptNumber, {}});
    Engine.SetUserFunctionList(&user);
    // A user function is found before the standard list. It compiles as a fixed-count call, shown
    // as "SUMNODES()".
    EXPECT_EQ(CompileKinds("=sumnodes(1,2)"), "N N , () SUMNODES()");
    // The function token comes last in postfix order, and its Index is the position in the user
    // list.
    EXPECT_EQ(Queue.back().Index, 0); // user functions keep their index
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(Queue)), "SUMNODES(1,2)");
    // Argument counts are checked for user functions too; SumNodes needs two arguments.
    EXPECT_EQ(CompileError("=SUMNODES(1)"), "方法[SUMNODES]参数太少了");
}

} // namespace
