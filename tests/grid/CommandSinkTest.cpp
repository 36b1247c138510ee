#include "grid/GridTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An edit history that records what the grid hands it and performs nothing.
class TRecordingSink final : public IGdGridCommandSink {
public:
    void InputCellText(TGdCell& cell, WideStringView text) override
    {
        Calls.push_back("input " + cell.GetRefName() + " " + WideToUtf8(text));
    }
    void ClearCell(TGdCell& cell, bool clearStyle) override
    {
        Calls.push_back("clear " + cell.GetRefName() + (clearStyle ? " style" : ""));
    }
    void CopyCell(TGdCell& target, const TGdCell& source, TGdGridPasteMode) override
    {
        Calls.push_back("copy " + source.GetRefName() + " " + target.GetRefName());
    }
    void RemoveCommandsOf(const TGdCustomGrid&) override { Calls.push_back("forget grid"); }

    std::vector<std::string> Calls;
};

} // namespace

TEST(CommandSink, UserEditsGoThroughTheHistoryWhenThereIsOne)
{
    TRecordingSink sink;
    {
        TGdCustomGrid grid;
        grid.EnterCellText(1, 1, u"1");
        EXPECT_EQ(grid.Cells(1, 1).GetAsInteger(), 1) << "without a history the edit is made directly";

        grid.SetCommandSink(&sink);
        grid.EnterCellText(1, 1, u"2");
        grid.Cells(1, 1).Clear(true, true);
        grid.Cells(1, 1).Clear(false, false);
        grid.Cells(2, 2).CopyFrom(grid.Cells(1, 1), pmPasteNormal, true);
        grid.SetAllowEdit(false);
        grid.Cells(1, 1).Clear(true, false);
    }
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"input A1 2", "clear A1 style", "copy A1 B2", "forget grid"}));
}
