/*
 * Checks that saving and loading in the .vela, .xls and text formats report progress and survive
 * being stopped. Each workbook records its reports in its own TRecordingProgress, Fill gives it
 * two sheets of data, and the Formats table lets every test run the same steps for each format.
 * Stops are placed with CancelAtStep at the first, middle and last report, counts taken from a
 * probe run of the same work. The tests then expect EGdCancelled, a progress depth back at 0, and
 * an unchanged file on disk or, for .xls, an unchanged open workbook.
 */
#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "io/VlTextWorkbook.h"
#include "platform/GdProgress.h"
#include "support/ProgressChecks.h"
#include "support/TempDirTest.h"
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// A workbook whose files and sheets report to a recording progress.
struct TProgressWorkbook {
    explicit TProgressWorkbook(TGdGlobalSheetManager& Manager)
        : Control(Manager, {.Prompts = &Prompts, .TextMetrics = &TestTextMetrics(), .Progress = &Progress})
    {
    }
    TScriptedPrompts Prompts;
    TRecordingProgress Progress;
    // Declared last: members are built in declaration order, so Prompts and Progress exist before
    // Control is given their addresses.
    TVelaSheetControl Control;
};

// Two sheets of numbers, texts and formulas; Seed changes every value.
void Fill(TVelaSheetControl& Control, int Seed)
{
    // Sheet 0 gets 401 rows and sheet 1 gets 1 + 400 / 2 = 201, with row 0 left empty. Each row
    // holds row × 1.5 + Seed in column 1, text in column 2, and in column 3 a formula on B of the
    // next row; row 1 gets "B2*2".
    for (int s = 0; s < 2; ++s) {
        TVelaGridSheet& sheet = Control.Sheets(Control.AddSheet());
        sheet.SetRowCount(1 + 400 / (s + 1));
        sheet.SetColCount(6);
        for (int row = 1; row < sheet.GetRowCount(); ++row) {
            sheet.Cells(1, row).SetAsFloat(row * 1.5 + Seed);
            sheet.Cells(2, row).SetAsWideString(u"行" + Utf8ToWide(std::to_string(row + Seed)));
            sheet.Cells(3, row).SetFormula(u"B" + Utf8ToWide(std::to_string(row + 1)) + u"*2");
        }
    }
}

struct TFormat {
    const char* Extension;
    std::function<void(TVelaSheetControl&, const std::string&)> Save;
    std::function<void(TVelaSheetControl&, const std::string&)> Load;
};

// Each format's save and load behind one signature, so that every test loops over all three.
const TFormat Formats[] = {
    {".vela", [](TVelaSheetControl& c, const std::string& p) { SaveSheetControlToFile(c, p); },
     [](TVelaSheetControl& c, const std::string& p) { LoadSheetControlFromFile(c, p); }},
    {".xls", [](TVelaSheetControl& c, const std::string& p) { SaveXlsWorkbook(c, p); },
     [](TVelaSheetControl& c, const std::string& p) { LoadXlsWorkbook(c, p); }},
    {".txt", SaveTextWorkbook, LoadTextWorkbook},
};

class ProgressFiles : public TTempDirTest {
protected:
    std::size_t EntryCount() const
    {
        // Counts what the temporary directory holds, so that any temporary file left behind by a
        // save raises the count.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Dir), {}));
    }
    // The reports a whole piece of work makes, from one run to its end.
    template <typename TWork>
    static std::int64_t ReportsOf(TRecordingProgress& Progress, TWork&& Work)
    {
        // Only the difference is returned, so reports already made, such as Fill's, are not
        // counted.
        const std::int64_t before = Progress.StepCount();
        Work();
        return Progress.StepCount() - before;
    }

    TGdGlobalSheetManager Manager;
};

TEST_F(ProgressFiles, SavesAndLoadsReportEveryUnitTheyAnnounce)
{
    for (const TFormat& format : Formats) {
        SCOPED_TRACE(format.Extension);
        const std::string path = Dir + "book" + format.Extension;
        TProgressWorkbook saved(Manager);
        Fill(saved.Control, 0);
        format.Save(saved.Control, path);
        EXPECT_EQ(WorkShortOfItsAmount(saved.Progress), std::vector<std::string>{});
        // A depth of 0 means every piece of work that began also ended.
        EXPECT_EQ(saved.Progress.Depth(), 0);

        TProgressWorkbook loaded(Manager);
        format.Load(loaded.Control, path);
        EXPECT_FALSE(CaptionsBegun(loaded.Progress).empty());
        EXPECT_EQ(WorkShortOfItsAmount(loaded.Progress), std::vector<std::string>{});
        EXPECT_EQ(loaded.Progress.Depth(), 0);
    }
}

// A save stopped at its first report, midway or at its last leaves the previous file byte for
// byte and no temporary file; the same save run to its end then writes the new content.
TEST_F(ProgressFiles, StoppedSaveKeepsThePreviousFile)
{
    for (const TFormat& format : Formats) {
        SCOPED_TRACE(format.Extension);
        const std::string path = Dir + "book" + format.Extension;
        TProgressWorkbook previous(Manager);
        Fill(previous.Control, 0);
        format.Save(previous.Control, path);
        const std::string before = Read(path);

        TProgressWorkbook changed(Manager);
        Fill(changed.Control, 7);
        // The probe writes to another name so that the book file keeps its previous content. It is
        // removed so the directory holds only the book again.
        const std::int64_t reports = ReportsOf(changed.Progress, [&] { format.Save(changed.Control, Dir + "probe" + format.Extension); });
        std::filesystem::remove(Dir + "probe" + format.Extension);
        ASSERT_GT(reports, 2);
        for (const std::int64_t at : {std::int64_t{1}, reports / 2, reports}) {
            TProgressWorkbook stopping(Manager);
            Fill(stopping.Control, 7);
            stopping.Progress.CancelAtStep(at);
            EXPECT_THROW(format.Save(stopping.Control, path), EGdCancelled) << at;
            EXPECT_EQ(Read(path), before) << at;
            // One entry means only the book file is there; anything a stopped save left behind
            // would make two.
            EXPECT_EQ(EntryCount(), 1u) << at;
            EXPECT_EQ(stopping.Progress.Depth(), 0);
        }
        // The same workbook finishes its save to the same path. Seed 7 changes every value, so the
        // bytes must now differ.
        format.Save(changed.Control, path);
        EXPECT_NE(Read(path), before);
        std::filesystem::remove(path);
    }
}

// A load stopped anywhere raises the stop (the caller throws the half-built workbook away); the
// file stays and loads whole afterwards.
TEST_F(ProgressFiles, StoppedLoadRaisesAndTheFileStillLoads)
{
    for (const TFormat& format : Formats) {
        SCOPED_TRACE(format.Extension);
        const std::string path = Dir + "book" + format.Extension;
        TProgressWorkbook saved(Manager);
        Fill(saved.Control, 0);
        format.Save(saved.Control, path);

        TProgressWorkbook probe(Manager);
        // The probe load gives both the report count and the reference text for the final check.
        const std::int64_t reports = ReportsOf(probe.Progress, [&] { format.Load(probe.Control, path); });
        ASSERT_GT(reports, 2);
        for (const std::int64_t at : {std::int64_t{1}, reports / 2, reports}) {
            TProgressWorkbook stopping(Manager);
            stopping.Progress.CancelAtStep(at);
            EXPECT_THROW(format.Load(stopping.Control, path), EGdCancelled) << at;
            EXPECT_EQ(stopping.Progress.Depth(), 0);
        }
        TProgressWorkbook again(Manager);
        format.Load(again.Control, path);
        // Cell (2, 3) of sheet 0 must read the same as after the probe's uninterrupted load.
        EXPECT_EQ(again.Control.Sheets(0).Cells(2, 3).GetText(), probe.Control.Sheets(0).Cells(2, 3).GetText());
    }
}

// An .xls file's bytes are read into its model before any cell is built: that reading reports
// its bytes first, and a stop there leaves the open workbook untouched.
TEST_F(ProgressFiles, XlsBytesAreReportedBeforeTheCellsAndAStopThereChangesNothing)
{
    const std::string path = Dir + "book.xls";
    TProgressWorkbook saved(Manager);
    Fill(saved.Control, 0);
    SaveXlsWorkbook(saved.Control, path);

    TProgressWorkbook loaded(Manager);
    LoadXlsWorkbook(loaded.Control, path);
    const std::vector<std::string> captions = CaptionsBegun(loaded.Progress);
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[0], "正在读取文件");
    EXPECT_EQ(captions[1], "正在打开");

    TProgressWorkbook stopping(Manager);
    Fill(stopping.Control, 7);
    const int sheets = stopping.Control.SheetCount();
    const WideString before = stopping.Control.Sheets(sheets - 1).Cells(2, 3).GetText();
    // Fill may already have made reports, so the stop is set one past the current count, which is
    // the load's first report.
    stopping.Progress.CancelAtStep(stopping.Progress.StepCount() + 1);
    EXPECT_THROW(LoadXlsWorkbook(stopping.Control, path), EGdCancelled);
    // The stop falls in the byte-reading stage, before any sheet is touched.
    EXPECT_EQ(CaptionsBegun(stopping.Progress).back(), "正在读取文件");
    ASSERT_EQ(stopping.Control.SheetCount(), sheets);
    // The sheet count and the last sheet's cell still hold Fill's values.
    EXPECT_EQ(stopping.Control.Sheets(sheets - 1).Cells(2, 3).GetText(), before);
}

} // namespace
