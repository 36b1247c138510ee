#include "platform/GdProgress.h"
#include "support/GridState.h"
#include "support/ProgressChecks.h"
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A workbook whose sheets report long work to a recording progress.
struct TProgressWorkbook {
    explicit TProgressWorkbook(TGdGlobalSheetManager& Manager)
        : Control(Manager, {.Prompts = &Prompts, .TextMetrics = &TestTextMetrics(), .Progress = &Progress})
    {
        Control.AddSheet();
    }
    TVelaGridSheet& Sheet() { return Control.Sheets(0); }
    // Each row's number and formula result.
    std::vector<std::pair<WideString, WideString>> Rows()
    {
        std::vector<std::pair<WideString, WideString>> rows;
        for (int row = 1; row < Sheet().GetRowCount(); ++row) rows.emplace_back(Sheet().Cells(1, row).GetText(), Sheet().Cells(2, row).GetText());
        return rows;
    }

    TScriptedPrompts Prompts;
    TRecordingProgress Progress;
    TVelaSheetControl Control;
};

// Rows of numbers in a scrambled order, each with a formula reading its number.
void FillRows(TVelaGridSheet& Sheet, int Rows)
{
    Sheet.SetRowCount(Rows + 1);
    for (int row = 1; row <= Rows; ++row) {
        Sheet.Cells(1, row).SetAsInteger((row * 7919) % Rows);
        Sheet.Cells(2, row).SetFormula(u"A" + Utf8ToWide(std::to_string(row)) + u"*2");
    }
}

std::int64_t ReportsOf(const TRecordingProgress& Progress, const WideString& Caption)
{
    return std::ranges::count_if(Progress.Records(), [&](const TRecordingProgress::TRecord& record) {
        return record.Kind == TRecordingProgress::TKind::Step && record.Caption == Caption;
    });
}

class ProgressWork : public testing::Test {
protected:
    TGdGlobalSheetManager Manager;
};

TEST_F(ProgressWork, SortReportsItsComparisonsAndSorts)
{
    TProgressWorkbook book(Manager);
    FillRows(book.Sheet(), 500);
    std::vector<std::pair<WideString, WideString>> rows = book.Rows();
    book.Sheet().SortColumn(1, true);
    EXPECT_GT(ReportsOf(book.Progress, u"正在排序"), 100);
    EXPECT_EQ(book.Progress.Depth(), 0);
    EXPECT_EQ(book.Sheet().Cells(1, 1).GetText(), u"0");
    EXPECT_EQ(book.Sheet().Cells(2, 500).GetText(), u"998");
    std::vector<std::pair<WideString, WideString>> sorted = book.Rows();
    std::ranges::sort(rows);
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, rows); // each formula moved with its row
    EXPECT_EQ(book.Control.CommandHistory().ListUndo().size(), 1u);
}

// Stopped at its first, a middle or its last report, a sort leaves every cell, formula and the
// edit history as they were.
TEST_F(ProgressWork, StoppedSortChangesNothing)
{
    TProgressWorkbook probe(Manager);
    FillRows(probe.Sheet(), 500);
    probe.Sheet().SortColumn(1, true);
    const std::int64_t reports = ReportsOf(probe.Progress, u"正在排序");
    for (const std::int64_t at : {std::int64_t{1}, reports / 2, reports - 1}) {
        TProgressWorkbook book(Manager);
        FillRows(book.Sheet(), 500);
        const std::vector<std::string> before = GridState(book.Sheet());
        book.Progress.CancelAtStep(at);
        EXPECT_THROW(book.Sheet().SortColumn(1, true), EGdCancelled) << at;
        EXPECT_EQ(GridState(book.Sheet()), before) << at;
        EXPECT_TRUE(book.Control.CommandHistory().ListUndo().empty()) << at;
        EXPECT_EQ(book.Progress.Depth(), 0);
    }
}

// Many formulas reading one cell: changing it is a long recalculation. Stopped, the change stays,
// the recalculation ends short of its amount and every formula still reads right when asked.
TEST_F(ProgressWork, StoppedRecalculationLeavesTheRestToBeCalculatedWhenRead)
{
    constexpr int Rows = 4500; // just over what a recalculation must reach to report
    for (const std::int64_t at : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2000}}) {
        TProgressWorkbook book(Manager);
        book.Sheet().SetRowCount(Rows + 1);
        book.Sheet().Cells(1, 1).SetAsInteger(1);
        for (int row = 1; row <= Rows; ++row) book.Sheet().Cells(2, row).SetFormula(u"$A$1+" + Utf8ToWide(std::to_string(row)));
        book.Progress.CancelAtStep(at);
        book.Sheet().Cells(1, 1).SetAsInteger(100);
        const std::vector<std::string> shortWork = WorkShortOfItsAmount(book.Progress);
        EXPECT_EQ(shortWork.size(), at == 0 ? 0u : 1u) << at;
        EXPECT_EQ(book.Progress.AmountOf(u"正在重新计算"), Rows) << at;
        EXPECT_EQ(book.Progress.Depth(), 0);
        for (const int row : {1, Rows / 2, Rows}) EXPECT_EQ(book.Sheet().Cells(2, row).GetText(), Utf8ToWide(std::to_string(100 + row))) << at;
    }
}

TEST_F(ProgressWork, SmallRecalculationsReportNothing)
{
    TProgressWorkbook book(Manager);
    FillRows(book.Sheet(), 50);
    book.Sheet().Cells(1, 1).SetAsInteger(5);
    EXPECT_EQ(book.Progress.AmountOf(u"正在重新计算"), -1);
}

} // namespace
