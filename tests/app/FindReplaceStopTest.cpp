#include "app/FindReplaceDlg.h"
#include "RecordingProgressForm.h"
#include "platform/TextCodec.h"
#include "support/GridState.h"
#include "support/TestGrid.h"
#include "workbook/VelaSheetControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <string>

namespace {

// Replace-all on a sheet of numbers (typed anew when replaced) and texts (stored as texts), its
// search and its replacing reporting to a recording progress that the test tells when to stop.
class FindReplaceStop : public testing::Test, protected TRecordingProgressForm {
protected:
    FindReplaceStop()
    {
        Form.Show({});
        TVelaGridSheet& sheet = *Form.CurrentSheet();
        sheet.SetRowCount(Rows + 1);
        for (int row = 1; row <= Rows; ++row) {
            sheet.Cells(1, row).SetAsInteger(row);
            sheet.Cells(2, row).SetAsWideString(u"t" + Utf8ToWide(std::to_string(row)));
        }
        EXPECT_TRUE(Dialog.AttachSheetControl(&Form.SheetControl()));
        Dialog.FindText = u"1";
        Dialog.ReplaceText = u"7";
    }
    std::vector<std::string> State() { return GridState(*Form.CurrentSheet()); }
    // The reports made before the work of that caption began.
    std::int64_t ReportsBefore(const WideString& Caption) const
    {
        const auto& records = Progress.Records();
        const auto begin = std::ranges::find_if(records, [&](const auto& r) { return r.Kind == TRecordingProgress::TKind::Begin && r.Caption == Caption; });
        return std::count_if(records.begin(), begin, [](const auto& r) { return r.Kind == TRecordingProgress::TKind::Step; });
    }

    static constexpr int Rows = 300;
    TFindReplaceDlg Dialog{Prompts};
};

// A stop while searching or at any point of replacing leaves every cell as it was, adds no step
// to undo and keeps the step waiting to be redone; the sheet's texts stay texts and its numbers
// numbers. Unstopped, the same replace changes every cell holding a "1".
TEST_F(FindReplaceStop, AStopAnywhereLeavesTheSheetAndItsHistoryAsTheyWere)
{
    const std::vector<std::string> before = State();
    const int changed = 2 * static_cast<int>(std::ranges::count_if(std::views::iota(1, Rows + 1), [](int row) {
        return std::to_string(row).find('1') != std::string::npos;
    }));
    ASSERT_EQ(Dialog.ReplaceAll(), changed);
    EXPECT_EQ(Form.CurrentSheet()->Cells(1, 1).GetValueType(), zvtInteger);
    EXPECT_EQ(Form.CurrentSheet()->Cells(1, 1).GetText(), u"7");
    EXPECT_EQ(Form.CurrentSheet()->Cells(2, 1).GetText(), u"t7");
    const std::int64_t searchReports = ReportsBefore(u"正在替换");
    const std::int64_t reports = Progress.StepCount();
    ASSERT_GT(reports - searchReports, 10) << "the replacing reports its progress";
    Form.SheetControl().Undo();
    ASSERT_EQ(State(), before);
    const std::vector<WideString> undo = Form.UndoList();
    const std::vector<WideString> redo = Form.RedoList();
    ASSERT_EQ(redo.size(), 1u);
    const std::size_t messages = Prompts.Records().size();

    struct Case {
        const char* Where;
        std::int64_t Report; // counted from the start of the replace
    };
    const Case cases[] = {
        {"first search report", 1},
        {"last search report", searchReports},
        {"first replacing report", searchReports + 1},
        {"amid the replacing", (searchReports + reports) / 2 + 1},
        {"last replacing report", reports},
    };
    for (const Case& c : cases) {
        const std::int64_t start = Progress.StepCount();
        Progress.CancelAtStep(start + c.Report);
        EXPECT_EQ(Dialog.ReplaceAll(), 0) << c.Where;
        EXPECT_EQ(Progress.StepCount(), start + c.Report) << c.Where;
        EXPECT_EQ(State(), before) << c.Where;
        EXPECT_EQ(Form.UndoList(), undo) << c.Where;
        EXPECT_EQ(Form.RedoList(), redo) << c.Where;
        EXPECT_EQ(Prompts.Records().size(), messages) << c.Where;
        EXPECT_EQ(Progress.Depth(), 0) << c.Where;
    }
    Progress.CancelAtStep(0);
    EXPECT_EQ(Dialog.ReplaceAll(), changed);
    EXPECT_EQ(Form.UndoList().size(), undo.size() + 1);
    EXPECT_TRUE(Form.RedoList().empty());
}

} // namespace
