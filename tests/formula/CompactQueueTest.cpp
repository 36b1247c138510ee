#include "support/FakeFormulaHost.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdCompactQueue.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CompactQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host.Install(Engine);
        Host.Cell(0, 0, 0).Value = TGdFormulaValue::FromNumber(3); // A1
        Host.Cell(0, 1, 6).Value = TGdFormulaValue::FromNumber(5); // B7
    }

    TGdTokenQueue Compiled(const std::string& formula)
    {
        TGdTokenQueue queue;
        Engine.Compile(Utf8ToWide(formula), queue);
        return queue;
    }

    TFakeFormulaHost Host;
    TGdGridCalcExpress Engine;
    TGdShapeTable Shapes;
};

// Formulas of equal shape share it; any difference but the cells and areas read keeps them apart.
// Each reads back as its own text and calculates as its own queue does.
TEST_F(CompactQueueTest, EqualShapesAreSharedAndEachKeepsItsReferences)
{
    struct TCase {
        const char* First;
        const char* Second;
        std::size_t Shapes;
    };
    const TCase cases[] = {
        {"=A1+1", "=B7+1", 1},
        {"=A1+1", "=A1+2", 2},
        {"=A1&\"x\"", "=B7&\"x\"", 1},
        {"=A1&\"x\"", "=B7&\"y\"", 2},
        {"=$A1+1", "=A1+1", 2},
        {"=A$1+1", "=A1+1", 2},
        {"=SUM(A1:B2)*A1", "=SUM(C3:D9)*B7", 1},
        {"=SUM(A1,B7)", "=SUM(A1:B7)", 2},
        {"=Sheet2!A1", "=A1", 2},
        {"=A1=TRUE", "=A1=FALSE", 2},
        {"=B7+#N/A", "=A1+#DIV/0!", 2},
        {"=SUM(A1,B7)", "=SUM(A1,B7,1)", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.First) + " / " + c.Second);
        TGdShapeTable shapes;
        const TGdTokenQueue firstQueue = Compiled(c.First);
        const TGdTokenQueue secondQueue = Compiled(c.Second);
        const TGdCompactQueue first(firstQueue, shapes);
        const TGdCompactQueue second(secondQueue, shapes);
        EXPECT_EQ(shapes.Count(), c.Shapes);
        for (const auto& [queue, compact] : {std::pair{&firstQueue, &first}, std::pair{&secondQueue, &second}}) {
            EXPECT_EQ(Engine.FormulaText(compact->View()), Engine.FormulaText(*queue));
            EXPECT_EQ(Engine.FormulaText(compact->ToQueue()), Engine.FormulaText(*queue));
            EXPECT_EQ(ValueAsText(Engine.Evaluate(compact->View(), {}), false),
                      ValueAsText(Engine.Evaluate(*queue, {}), false));
        }
    }
}

// Every holder of an area counts it once: the compact queue, its copies and the queues made from
// it; all gone, nothing holds it.
TEST_F(CompactQueueTest, AreasAreCountedByEveryHolder)
{
    {
        TGdCompactQueue compact(Compiled("=SUM(A1:B2)+SUM(A1:B2)+C3"), Shapes);
        ASSERT_EQ(Host.Areas().size(), 1u);
        const TFakeArea& area = *Host.Areas()[0];
        EXPECT_EQ(area.References, 2);
        TGdCompactQueue copy = compact;
        EXPECT_EQ(area.References, 4);
        {
            const TGdTokenQueue queue = copy.ToQueue();
            EXPECT_EQ(area.References, 6);
        }
        copy = TGdCompactQueue();
        EXPECT_EQ(area.References, 2);
        const TGdCompactQueue moved = std::move(compact);
        EXPECT_EQ(area.References, 2);
    }
    EXPECT_EQ(Host.Areas()[0]->References, 0);
}

// A cell slot pointed at no cell (the cell is gone) is that formula's own: the formula sharing its
// shape still reads its cell.
TEST_F(CompactQueueTest, ACellSlotIsTheFormulasOwn)
{
    TGdCompactQueue first(Compiled("=A1+1"), Shapes);
    const TGdCompactQueue second(Compiled("=A1+1"), Shapes);
    first.ForEachCellSlot([](IGdFormulaCell*& cell) { cell = nullptr; });
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(first.View())), "#REF!+1");
    EXPECT_EQ(ValueAsText(Engine.Evaluate(first.View(), {}), false), u"#REF!");
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(second.View())), "A1+1");
    EXPECT_EQ(ValueAsText(Engine.Evaluate(second.View(), {}), false), u"4");
}

// Shapes no formula holds any more do not pile up in the table.
TEST_F(CompactQueueTest, UnusedShapesAreLetGo)
{
    for (int i = 0; i < 1000; ++i) TGdCompactQueue(Compiled("=A1+" + std::to_string(i)), Shapes);
    EXPECT_LT(Shapes.Count(), 200u);
    const TGdCompactQueue kept(Compiled("=A1+1"), Shapes);
    EXPECT_EQ(WideToUtf8(Engine.FormulaText(kept.View())), "A1+1");
}

TEST_F(CompactQueueTest, AnEmptyQueueHasNoShape)
{
    const TGdCompactQueue empty(TGdTokenQueue(), Shapes);
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(empty.ToQueue().empty());
    EXPECT_EQ(Shapes.Count(), 0u);
    EXPECT_EQ(Engine.FormulaText(empty.View()), u"");
}

} // namespace
