#include "support/FakeFormulaHost.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaPattern.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class FormulaPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host.Install(Engine);
        for (int row = 0; row < 12; ++row) Host.Cell(0, 0, row).Value = TGdFormulaValue::FromNumber(row + 1); // A1:A12
        Host.Cell(0, 1, 1).Value = TGdFormulaValue::FromNumber(10);                                           // B2
    }

    void Learn(const std::string& formula)
    {
        LearntText = Utf8ToWide(formula);
        TGdTokenQueue queue;
        std::vector<WideStringView> words;
        Engine.Compile(LearntText, queue, -1, &words);
        const TGdCompactQueue compiled(queue, Shapes);
        Pattern.Learn(LearntText, words, compiled, Engine, -1);
    }

    TGdCompactQueue CompiledInFull(const std::string& formula)
    {
        TGdTokenQueue queue;
        Engine.Compile(Utf8ToWide(formula), queue);
        return TGdCompactQueue(queue, Shapes);
    }

    TFakeFormulaHost Host;
    TGdGridCalcExpress Engine;
    TGdShapeTable Shapes;
    TGdFormulaPattern Pattern;
    WideString LearntText;
};

// A text differing from the learnt one only in plain reference words compiles to what reading it
// in full gives: the same shape, its own cells and areas, the same text and result.
TEST_F(FormulaPatternTest, ACopiedTextCompilesAsReadingItInFull)
{
    const std::pair<const char*, const char*> cases[] = {
        {"=A1+1", "=A2+1"},
        {"=A1*B1+C1", "=A9*B9+C8"},
        {"=a1+1", "=a3+1"},
        {"=A1+1", "=B7+1"},
        {"= A1 + 1", "= A5 + 1"},
        {"=SUM(A1:A5)*2", "=SUM(A2:A6)*2"},
        {"=$A$1+B1", "=$A$1+B2"},
        {"=A$1+$B2", "=A$1+$B3"},
        {"=A1&\"A1\"", "=A2&\"A1\""},
        {"=IF(A1>3,A1,-A1)", "=IF(A4>3,A4,-A4)"},
        {"=SUM(A:A)", "=SUM(B:B)"},
        {"=1+2", "=1+2"},
        {"=A1+1", "=A1+1"},
    };
    for (const auto& [learnt, copied] : cases) {
        SCOPED_TRACE(std::string(learnt) + " -> " + copied);
        Learn(learnt);
        const std::optional<TGdCompactQueue> fromPattern = Pattern.Compile(Utf8ToWide(copied), Engine, -1);
        ASSERT_TRUE(fromPattern.has_value());
        const TGdCompactQueue inFull = CompiledInFull(copied);
        EXPECT_EQ(fromPattern->Shape(), inFull.Shape());
        EXPECT_EQ(Engine.FormulaText(fromPattern->View()), Engine.FormulaText(inFull.View()));
        EXPECT_EQ(ValueAsText(Engine.Evaluate(fromPattern->View(), {}), false),
                  ValueAsText(Engine.Evaluate(inFull.View(), {}), false));
    }
}

// Whatever the engine might read otherwise is left to a full reading.
TEST_F(FormulaPatternTest, TextsReadDifferentlyAreNotCompiledFromIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"=A1+1", "=A1+2"},                 // another number
        {"=A1&\"A1\"", "=A1&\"A2\""},       // a word inside a text literal
        {"=A1+1", "=A1 +1"},                // other spacing
        {"=A1+1", "=$A1+1"},                // another absolute column
        {"=A1+1", "=A1:A2+1"},              // an area for a cell
        {"=SUM(A1:A2)", "=SUM(A1)"},        // a cell for an area
        {"=A1+1", "=Sheet2!A1+1"},          // a sheet name
        {"=Sheet2!A1+1", "=Sheet2!A2+1"},   // a learnt sheet reference
        {"=LOG9+1", "=LOG10+1"},            // a function's name
        {"=A1+1", "=A1B+1"},                // no reference
        {"=A1048576+1", "=A1048577+1"},     // past the last row
        {"=A1+1", "=1A+1"},                 // a number first
        {"=A1+1", "=A1"},                   // shorter
        {"=A1", "=A1+1"},                   // longer
    };
    for (const auto& [learnt, other] : cases) {
        SCOPED_TRACE(std::string(learnt) + " -> " + other);
        Learn(learnt);
        EXPECT_FALSE(Pattern.Compile(Utf8ToWide(other), Engine, -1).has_value());
    }
}

// A word the engine reads as a defined name, names or user functions added since the pattern was
// learnt, and another sheet all need a full reading.
TEST_F(FormulaPatternTest, NamesFunctionsAndSheetsChangeTheReading)
{
    Engine.Names().Add(u"A2");
    Learn("=A1+1");
    EXPECT_FALSE(Pattern.Compile(u"=A2+1", Engine, -1).has_value());
    EXPECT_TRUE(Pattern.Compile(u"=A3+1", Engine, -1).has_value());
    EXPECT_FALSE(Pattern.Compile(u"=A3+1", Engine, 1).has_value());

    Learn("=A1+X");
    Engine.Names().Add(u"X");
    EXPECT_FALSE(Pattern.Compile(u"=A2+X", Engine, -1).has_value());

    TGdUserFunctionList functions;
    Learn("=A1+1");
    Engine.SetUserFunctionList(&functions);
    EXPECT_FALSE(Pattern.Compile(u"=A3+1", Engine, -1).has_value());
    Engine.SetUserFunctionList(nullptr);

    Pattern.Forget();
    EXPECT_FALSE(Pattern.Compile(u"=A3+1", Engine, -1).has_value());
}

// The pattern holds the areas of its formulas once each, as a full reading does.
TEST_F(FormulaPatternTest, AreasAreCountedOncePerFormula)
{
    Learn("=SUM(A1:A2)");
    {
        const std::optional<TGdCompactQueue> copied = Pattern.Compile(u"=SUM(A3:A4)", Engine, -1);
        ASSERT_TRUE(copied.has_value());
        ASSERT_EQ(Host.Areas().size(), 2u);
        EXPECT_EQ(Host.Areas()[1]->References, 1);
        EXPECT_EQ(ValueAsText(Engine.Evaluate(copied->View(), {}), false), u"7");
    }
    EXPECT_EQ(Host.Areas()[1]->References, 0);
}

} // namespace
