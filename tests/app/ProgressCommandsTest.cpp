#include "app/FindReplaceDlg.h"
#include "RecordingProgressForm.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"
#include "support/GridState.h"
#include "support/TestGrid.h"
#include "workbook/VelaSheetControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using TBytes = std::vector<char>;

// The main window's controller on the real file formats, its long work reporting to a recording
// progress that the test tells when to stop.
class ProgressCommands : public testing::Test, protected TRecordingProgressForm {
protected:
    ProgressCommands()
    {
        std::filesystem::create_directories(Folder);
        Form.Show({});
    }
    ~ProgressCommands() override { std::filesystem::remove_all(Folder); }

    TVelaGridSheet& Sheet() { return *Form.CurrentSheet(); }
    // Rows of texts and numbers in a scrambled order on the first sheet.
    void Fill(int Rows)
    {
        Sheet().SetRowCount(Rows + 1);
        for (int row = 1; row <= Rows; ++row) {
            Sheet().Cells(1, row).SetAsInteger((row * 7919) % Rows);
            Sheet().Cells(2, row).SetAsWideString(u"ab" + Utf8ToWide(std::to_string(row)));
        }
    }
    std::vector<std::string> State() { return GridState(Sheet()); }
    static TBytes ReadBytes(const std::string& Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Folder), {}));
    }

    const std::string Folder = ::testing::TempDir() + "progress-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

// Stopping an open keeps the workbook shown, with no error; stopping a save keeps the previous
// file byte for byte, the workbook still unsaved, with no error.
TEST_F(ProgressCommands, StoppedOpenAndSaveKeepWhatWasThere)
{
    Fill(300);
    const std::string path = Folder + "/book.vela";
    Prompts.Expect(std::optional<std::string>(path));
    ASSERT_TRUE(Form.SaveFileAs());
    const TBytes saved = ReadBytes(path);
    const std::size_t prompted = Prompts.Records().size();
    Sheet().EnterCellText(1, 1, u"changed");
    ASSERT_TRUE(Form.IsModified());
    const std::vector<std::string> shown = State();

    Progress.CancelAtStep(Progress.StepCount() + 3);
    EXPECT_FALSE(Form.SaveFile(false));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_TRUE(Form.IsModified());

    Progress.CancelAtStep(Progress.StepCount() + 3);
    EXPECT_FALSE(Form.OpenFile(path));
    EXPECT_EQ(State(), shown);
    EXPECT_EQ(Form.FileName(), path);
    EXPECT_TRUE(Form.IsModified());
    EXPECT_EQ(Prompts.Records().size(), prompted); // no error shown
    EXPECT_EQ(Progress.Depth(), 0);
}

// A stopped sort or replace-all changes no cell, records no step and says nothing.
TEST_F(ProgressCommands, StoppedSortAndReplaceAllChangeNothing)
{
    Fill(400);
    const std::vector<std::string> before = State();
    Sheet().GetSelection().SelectRange(1, 1, 2, 400);
    Progress.CancelAtStep(Progress.StepCount() + 5);
    Form.Run("actEDataAscSort");
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Form.UndoList().empty());

    TFindReplaceDlg dialog(Prompts);
    ASSERT_TRUE(dialog.AttachSheetControl(&Form.SheetControl()));
    dialog.FindText = u"ab";
    dialog.ReplaceText = u"x";
    dialog.Scope = TFindScope::fsAllSheets;
    Progress.CancelAtStep(Progress.StepCount() + 5);
    EXPECT_EQ(dialog.ReplaceAll(), 0);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Form.UndoList().empty());
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_EQ(Progress.Depth(), 0);

    Progress.CancelAtStep(0);
    EXPECT_EQ(dialog.ReplaceAll(), 400);
    EXPECT_EQ(Form.UndoList().size(), 1u);
}

} // namespace
