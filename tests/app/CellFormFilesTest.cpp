/*
 * Tests how the cell form opens, saves and closes workbooks. Most tests use the CellFormTest
 * fixture with a fake file layer, Files, that records each load and save with its format and can
 * be told to fail. Scripted Prompts answer questions and file dialogs in the order they were
 * queued. Errors, Questions and WindowClosed record what the user would have seen. The checks
 * cover start arguments, choosing a format by extension, the caption and file name, and keeping
 * the workbook after a failed open or save. They also cover the modified flag and the save
 * question asked before leaving a workbook. The last two tests build their own form: one for the
 * product info, and one that round-trips through the real TVelaWorkbookFileIo.
 */
#include "CellFormFixture.h"

#include "app/VelaWorkbookFileIo.h"

namespace {

const WideString Unnamed = u"维表2010 - 未命名";
// Captions are the fixed product prefix followed by the file's path. With no file, the unnamed
// text follows the prefix instead.
WideString CaptionOf(const std::string& Path) { return u"维表2010 - " + Utf8ToWide(Path); }

// Start-up makes three sheets, with the first current. Neither building them nor adding a sheet is
// an undo step.
TEST_F(CellFormTest, StartsWithThreeSheetsUnnamed)
{
    Form.Show({});
    EXPECT_EQ(Form.Caption(), Unnamed);
    ASSERT_EQ(Form.SheetControl().SheetCount(), 3);
    EXPECT_EQ(Form.SheetControl().Sheets(2).GetCaption(), u"Sheet3");
    EXPECT_EQ(Form.CurrentSheet(), &Form.SheetControl().Sheets(0));
    EXPECT_EQ(Form.NameBoxText(), u"A1");
    EXPECT_FALSE(Form.IsModified());
    EXPECT_TRUE(Form.UndoList().empty()) << "setting up the sheets is nothing to undo";
    Form.Run("actAddSheet");
    EXPECT_TRUE(Form.UndoList().empty());
}

// A start argument is opened only when it is the sole one. A second form on the same manager and
// fake files opens the lone path, and its content lands in A1.
TEST_F(CellFormTest, AStartArgumentOpensWhenItIsTheOnlyOne)
{
    const std::string path = File("book.vela", "hello");
    Form.Show({path, path});
    EXPECT_EQ(Form.Caption(), Unnamed) << "two arguments open nothing";
    EXPECT_TRUE(Files.Loads.empty());

    TVelaCellForm other{Manager, {&Prompts, nullptr, &TestTextMetrics()}, Files, {}};
    other.Show({path});
    EXPECT_EQ(other.Caption(), CaptionOf(path));
    EXPECT_EQ(other.FileName(), path);
    EXPECT_EQ(other.CurrentSheet()->Cells(1, 1).GetText(), u"hello");
    EXPECT_EQ(other.FormulaText(), u"hello");
    EXPECT_FALSE(other.IsModified());
}

TEST_F(CellFormTest, AMissingFileIsNamedAndNothingChanges)
{
    Form.Show({Folder + "/missing.vela"});
    EXPECT_EQ(Errors(), std::vector<WideString>{u"找不到文件: " + Utf8ToWide(Folder + "/missing.vela")});
    EXPECT_EQ(Form.Caption(), Unnamed);
    // Passing a folder fails, and nothing reaches the file layer.
    EXPECT_FALSE(Form.OpenFile(Folder)) << "a folder is no file";
    EXPECT_TRUE(Files.Loads.empty());
}

// The extension is matched without regard to case, and .csv opens as native. An unknown extension,
// or none at all, asks first. No opens nothing and keeps the old file name, while Yes opens as
// native. The three asking cases make the three questions counted at the end.
TEST_F(CellFormTest, TheExtensionDecidesTheFormatAndUnknownOnesAreAsked)
{
    Form.Show({});
    struct Case {
        const char* Name;
        std::optional<TGdAnswer> Answer; // to the unknown-format question
        std::optional<TVelaFileFormat> Format;
    };
    const Case cases[] = {
        {"a.vela", {}, TVelaFileFormat::vffNative},  {"b.XLS", {}, TVelaFileFormat::vffXls},
        {"c.csv", {}, TVelaFileFormat::vffNative},   {"d.Txt", {}, TVelaFileFormat::vffText},
        {"e.dat", TGdAnswer::No, {}},                {"f.dat", TGdAnswer::Yes, TVelaFileFormat::vffNative},
        {"noextension", TGdAnswer::No, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = File(c.Name);
        const std::string before = Form.FileName();
        // Loads is cleared for each case so that the size check sees only this case's open.
        Files.Loads.clear();
        if (c.Answer) Prompts.Expect(*c.Answer);
        EXPECT_EQ(Form.OpenFile(path), c.Format.has_value());
        if (c.Format) {
            ASSERT_EQ(Files.Loads.size(), 1u);
            EXPECT_EQ(Files.Loads[0].second, *c.Format);
            EXPECT_EQ(Form.Caption(), CaptionOf(path));
        } else {
            EXPECT_TRUE(Files.Loads.empty());
            EXPECT_EQ(Form.FileName(), before);
        }
    }
    EXPECT_EQ(Questions().size(), 3u);
    EXPECT_EQ(Questions().front(), u"你正在打开维表不支持的文件格式,是否继续?");
}

TEST_F(CellFormTest, AFailedOpenKeepsTheWorkbookItsNameAndCaption)
{
    const std::string good = File("good.vela", "kept");
    const std::string bad = File("bad.vela");
    Files.Unreadable.insert(bad);
    Form.Show({good});
    // Addresses are kept so that the checks can prove the failed open left the same control and
    // sheet objects in place, not merely equal ones.
    const TVelaSheetControl* control = &Form.SheetControl();
    const TVelaGridSheet* sheet = Form.CurrentSheet();
    EXPECT_FALSE(Form.OpenFile(bad));
    EXPECT_EQ(Errors(), std::vector<WideString>{u"读取记录失败. 文件无效"});
    EXPECT_EQ(&Form.SheetControl(), control);
    EXPECT_EQ(Form.CurrentSheet(), sheet);
    EXPECT_EQ(Form.FileName(), good);
    EXPECT_EQ(Form.Caption(), CaptionOf(good));
    EXPECT_EQ(Text(u"A1"), u"kept");
}

TEST_F(CellFormTest, CaptionThroughNewSaveCloseAndOpen)
{
    Form.Show({});
    const std::string saved = Folder + "/saved.vela";
    // The workbook has no name, so saving opens the file dialog, which is answered with this path.
    Prompts.Expect(TScriptedPrompts::TFileAnswer(saved));
    Form.Run("actFileSave");
    EXPECT_EQ(Form.Caption(), CaptionOf(saved));
    ASSERT_EQ(Files.Saves.size(), 1u);
    EXPECT_EQ(Files.Saves[0].second, TVelaFileFormat::vffNative);

    Form.Run("actFileNew");
    EXPECT_EQ(Form.Caption(), Unnamed) << "New names the workbook unnamed";
    EXPECT_EQ(Form.FileName(), "");
    EXPECT_EQ(Form.SheetControl().SheetCount(), 3);

    // Closing leaves the form without a workbook. Workbook commands are then disabled, while New,
    // Open, closing the window and the edit bar stay enabled.
    Form.Run("actFileClose");
    EXPECT_EQ(Form.Caption(), u"维表2010");
    EXPECT_FALSE(Form.IsWorkbookOpen());
    for (const char* name : {"actFileClose", "actFileSave", "actExcelClearContent", "actSumAll", "actUndo", "actPrint"})
        EXPECT_FALSE(Form.Action(name)->IsEnabled()) << name;
    for (const char* name : {"actFileNew", "actFileOpen", "actClose", "actEditbar"}) EXPECT_TRUE(Form.Action(name)->IsEnabled()) << name;

    // The reopened workbook is unchanged, so opening it raises no save question.
    EXPECT_TRUE(Form.OpenFile(saved));
    EXPECT_TRUE(Form.IsWorkbookOpen());
    EXPECT_EQ(Form.Caption(), CaptionOf(saved));
    EXPECT_TRUE(Questions().empty()) << "nothing was changed, nothing asked";
}

TEST_F(CellFormTest, SaveAsWithoutExtensionAddsTheNativeOneAndXlsNamesWriteXls)
{
    Form.Show({});
    // A name without an extension gets .vela added. A name ending .xls is saved in the xls format.
    Prompts.Expect(TScriptedPrompts::TFileAnswer(Folder + "/plain"));
    EXPECT_TRUE(Form.SaveFileAs());
    EXPECT_EQ(Form.FileName(), Folder + "/plain.vela");
    Prompts.Expect(TScriptedPrompts::TFileAnswer(Folder + "/book.xls"));
    EXPECT_TRUE(Form.SaveFileAs());
    EXPECT_EQ(Files.Saves.back(), std::make_pair(Folder + "/book.xls", TVelaFileFormat::vffXls));
}

TEST_F(CellFormTest, AFailedSaveKeepsTheNameCaptionAndUnsavedState)
{
    const std::string path = File("book.vela", "before");
    Form.Show({path});
    Enter(u"A1", u"changed");
    // With saving set to fail, both the direct save and save-as fail with one error each. The file
    // on disk still holds "before".
    Files.FailSaves = true;
    EXPECT_FALSE(Form.SaveFile(true));
    Prompts.Expect(TScriptedPrompts::TFileAnswer(Folder + "/other.vela"));
    EXPECT_FALSE(Form.SaveFileAs());
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Form.FileName(), path);
    EXPECT_EQ(Form.Caption(), CaptionOf(path));
    EXPECT_TRUE(Form.IsModified());
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "before");
}

TEST_F(CellFormTest, UnsavedChangesAreEditsAndSheetChangesUntilSaved)
{
    Form.Show({});
    // Each change must set the modified flag, including an undo and changes to the sheets
    // themselves. A successful save-as to a fresh name must clear it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an edit", [this] { Enter(u"B2", u"1"); }},
        {"an undo", [this] { Form.Run("actUndo"); }},
        {"a sheet added", [this] { Form.Run("actAddSheet"); }},
        {"a sheet removed", [this] { Form.Run("actnDeleteSheet"); }},
        {"a sheet renamed", [this] { Form.SheetControl().RenameSheet(Sheet(), u"数据"); }},
    };
    int saves = 0;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_TRUE(Form.IsModified());
        Prompts.Expect(TScriptedPrompts::TFileAnswer(Folder + "/b" + std::to_string(++saves) + ".vela"));
        EXPECT_TRUE(Form.SaveFileAs());
        EXPECT_FALSE(Form.IsModified());
    }
}

TEST_F(CellFormTest, TheSaveQuestionComesOnlyWithChangesAndCancelKeepsTheWindow)
{
    Form.Show({});
    // With nothing changed, closing raises no question and counts one window close.
    Form.Run("actClose");
    EXPECT_EQ(WindowClosed, 1) << "nothing to save: no question";
    EXPECT_TRUE(Questions().empty());

    Enter(u"A1", u"work");
    struct Case {
        const char* Name;
        std::vector<TScriptedPrompts::TAnswer> Answers;
        bool Closes;
    };
    // Cancel keeps the window. So does Yes followed by a cancelled save dialog, since nothing was
    // saved. Only No closes without saving.
    const Case cases[] = {
        {"cancel", {TGdAnswer::Cancel}, false},
        {"yes, save dialog cancelled", {TGdAnswer::Yes, TScriptedPrompts::TFileAnswer()}, false},
        {"no", {TGdAnswer::No}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& answer : c.Answers) Prompts.Expect(answer);
        const int closed = WindowClosed;
        Form.Run("actClose");
        EXPECT_EQ(WindowClosed - closed, c.Closes ? 1 : 0);
        // The script being empty shows that every queued answer was used by this close.
        EXPECT_TRUE(Prompts.ScriptEmpty());
    }
    Prompts.Expect(TGdAnswer::Cancel);
    EXPECT_FALSE(Form.CloseQuery()) << "the close button asks as well";
    EXPECT_EQ(Questions().front(), u"是否保存当前表格?");
}

TEST_F(CellFormTest, EveryWayOfLeavingTheWorkbookAsksFirst)
{
    const std::string other = File("other.vela");
    // New, Open, a dropped file and closing the workbook must each ask once. Cancel must keep the
    // workbook and its A1 text.
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"new", [this] { Form.Run("actFileNew"); }},
        {"open", [this] { Form.Run("actFileOpen"); }},
        {"drop", [&] { Form.DropFiles({other}); }},
        {"close", [this] { Form.Run("actFileClose"); }},
    };
    Form.Show({});
    for (const auto& [name, leave] : paths) {
        SCOPED_TRACE(name);
        Enter(u"A1", u"work");
        Prompts.Expect(TGdAnswer::Cancel);
        const std::size_t questions = Questions().size();
        leave();
        EXPECT_EQ(Questions().size(), questions + 1);
        EXPECT_TRUE(Form.IsWorkbookOpen());
        EXPECT_EQ(Text(u"A1"), u"work");
    }
}

TEST_F(CellFormTest, ADropOpensTheFirstFileUnlessItIsTheOpenOne)
{
    const std::string first = File("first.vela", "1");
    const std::string second = File("second.vela", "2");
    Form.Show({});
    // Only the first of the dropped files is opened.
    Form.DropFiles({first, second});
    EXPECT_EQ(Form.FileName(), first);
    EXPECT_EQ(Files.Loads.size(), 1u);
    std::string upper = first;
    // The last 10 characters of the path are "first.vela", so this replaces "first" with "FIRST".
    // The drop then names the open file in other letter case, which must not load again.
    upper.replace(upper.size() - 10, 5, "FIRST");
    Form.DropFiles({upper});
    EXPECT_EQ(Files.Loads.size(), 1u) << "the open file, letter case aside";
    Form.Run("actFileClose");
    Form.DropFiles({first});
    EXPECT_EQ(Files.Loads.size(), 2u) << "once closed, the same file opens again";
    EXPECT_TRUE(Form.IsWorkbookOpen());

    // A long path is taken whole.
    std::string folder = Folder;
    // Folders of 40 letters are appended until the path is at least 300 characters long, and that
    // whole path must be kept as the file name.
    for (int i = 0; folder.size() < 300; ++i) folder += "/" + std::string(40, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string deep = folder + "/deep.vela";
    std::ofstream(deep) << "deep";
    Form.DropFiles({deep});
    EXPECT_EQ(Form.FileName(), deep);
    EXPECT_EQ(Text(u"A1"), u"deep");
}

} // namespace

namespace {

TEST(VelaProductInfo, TheBuildGivesTheVersionAndLeavesUnsetAddressesEmpty)
{
    const TVelaProductInfo info = BuiltProductInfo();
    EXPECT_FALSE(info.Version.empty());
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TFakeWorkbookFiles files;
    TVelaCellForm form(manager, {&prompts}, files, info);
    // Help and update are enabled only when the built info sets their URLs.
    EXPECT_EQ(form.Action("actEHelpChm")->IsEnabled(), !info.HelpUrl.empty());
    EXPECT_EQ(form.Action("actEHelpUpdate")->IsEnabled(), !info.UpdateUrl.empty());
}

} // namespace

namespace {

// Saving through the real file layer in either format and reopening must bring back A2's formula
// result, 12 × 2 = 24, along with the three sheets and the file name.
TEST(VelaWorkbookFileIo, AWorkbookSavedAsNativeOrXlsOpensAgain)
{
    const std::string folder = ::testing::TempDir() + "cellform-files";
    std::filesystem::create_directories(folder);
    for (const char* name : {"/book.vela", "/book.xls"}) {
        SCOPED_TRACE(name);
        TGdGlobalSheetManager manager;
        TScriptedPrompts prompts;
        TVelaWorkbookFileIo files;
        TVelaCellForm form(manager, {&prompts, nullptr, &TestTextMetrics()}, files, {});
        form.Show({});
        form.CurrentSheet()->EnterCellText(1, 1, u"12");
        form.CurrentSheet()->EnterCellText(1, 2, u"=A1*2");
        prompts.Expect(TScriptedPrompts::TFileAnswer(folder + name));
        ASSERT_TRUE(form.SaveFileAs());
        form.Run("actFileNew");
        ASSERT_TRUE(form.OpenFile(folder + name));
        EXPECT_EQ(form.CurrentSheet()->Cells(1, 2).GetText(), u"24");
        EXPECT_EQ(form.SheetControl().SheetCount(), 3);
        EXPECT_EQ(form.FileName(), folder + name);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
