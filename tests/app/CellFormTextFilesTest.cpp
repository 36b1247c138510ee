/*
 * Tests opening and saving plain-text workbooks through the real file reader and writer, in a
 * second controller that shares the fixture's sheet manager and prompts. Write puts exact bytes on
 * disk and Read returns them, so saved files are compared byte for byte in each encoding. The
 * tests check several behaviours: lines open as data rows whose fields stay text, a save keeps the
 * encoding the file was read in, and saving asks before the other sheets' cells are dropped. They
 * also check that a failed open, or a file service that throws, leaves the window usable with the
 * error shown.
 */
#include "CellFormFixture.h"

#include "app/VelaSheetSettings.h"
#include "app/VelaWorkbookFileIo.h"
#include "platform/GdTextEncoding.h"

#include <iterator>
#include <stdexcept>

namespace {

// The window on the real file formats.
class CellFormTextFileTest : public CellFormTest {
protected:
    // Shows the window with no start file, so each test opens its own.
    CellFormTextFileTest() { Real.Show({}); }

    std::string Write(const std::string& Name, const std::string& Bytes)
    {
        const std::string path = Folder + "/" + Name;
        // Binary mode writes the bytes unchanged, so each encoding's bytes reach the reader
        // exactly as built.
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }
    static std::string Read(const std::string& Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TVelaGridSheet& RealSheet() { return *Real.CurrentSheet(); }
    WideString RealText(std::u16string_view Name)
    {
        // FindCell gives null for a cell never created, so reading an untouched cell yields empty
        // text and creates nothing.
        const TGdCell* cell = RealSheet().FindCell(At(Name).Col, At(Name).Row);
        return cell ? cell->GetText() : WideString();
    }
    void RealEnter(std::u16string_view Name, std::u16string_view Text) { RealSheet().EnterCellText(At(Name).Col, At(Name).Row, Text); }

    TVelaWorkbookFileIo FileIo;
    // Shares Manager and Prompts with Form, so Errors and Questions also hold what this controller
    // shows.
    TVelaCellForm Real{Manager, {&Prompts, nullptr, &TestTextMetrics()}, FileIo, {}};
};

// Three CRLF-separated lines of tab-separated fields. The last line holds a field that looks like
// a formula and a quoted field with a tab inside, which must open as the single field a<tab>b in
// B3.
const WideString Lines = u"名称\t数量\r\n苹果\t12\r\n=A1\t\"a\tb\"";
// Compared exactly against what the save asks when another sheet holds cells.
const WideString OtherSheetsQuestion = u"文本文件只保存当前工作表,其他工作表的内容不会保存。是否继续?";

TEST_F(CellFormTextFileTest, ATextFileOpensEveryLineAsADataRowAndSavesBackInItsEncoding)
{
    // The same path is rewritten for each encoding, and every pass reopens it.
    for (const TGdTextEncoding encoding : {TGdTextEncoding::teUtf8, TGdTextEncoding::teUtf8Bom, TGdTextEncoding::teAnsi}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        const std::string path = Write("data.txt", EncodeText(Lines, encoding));
        // Answers No only when a keep-changes question will be asked, so the script never holds an
        // unused answer.
        if (Real.IsModified()) Prompts.Expect(TGdAnswer::No);
        ASSERT_TRUE(Real.OpenFile(path));
        EXPECT_EQ(Real.Caption(), u"维表2010 - " + Utf8ToWide(path));
        ASSERT_EQ(Real.SheetControl().SheetCount(), 1);
        EXPECT_EQ(RealText(u"A1"), u"名称") << "the first line is a data row";
        EXPECT_EQ(RealText(u"B3"), u"a\tb");
        EXPECT_EQ(RealText(u"A3"), u"=A1") << "fields are text values";
        EXPECT_FALSE(RealSheet().FindCell(2, 2)->IsFormula());
        EXPECT_EQ(RealSheet().GetFixedRowCount(), 1);
        EXPECT_EQ(RealSheet().GetColCount(), StartupSheetColumns + 1) << "room to go on typing";
        EXPECT_EQ(RealSheet().GetRowCount(), StartupSheetRows + 1);
        EXPECT_FALSE(Real.IsModified());
        EXPECT_TRUE(Real.UndoList().empty()) << "loading is nothing to undo";

        RealEnter(u"B2", u"13");
        RealEnter(u"A4", u"新行");
        RealEnter(u"C1", u"=B2*2");
        EXPECT_EQ(RealText(u"C1"), u"26") << "formulas typed after loading calculate";
        Real.Run("actFileSave");
        EXPECT_TRUE(Errors().empty());
        EXPECT_FALSE(Real.IsModified());
        // Worked result: C1 saves its shown value 26 (13 × 2), and every row gets as many fields
        // as the widest row, three. Row 2 therefore ends with an empty field ("苹果\t13\t") and the
        // new row 4 becomes "新行\t\t". Rows are joined by CRLF with none after the last, and the
        // tab field is written quoted again.
        EXPECT_EQ(Read(path), EncodeText(u"名称\t数量\t26\r\n苹果\t13\t\r\n=A1\t\"a\tb\"\t\r\n新行\t\t", encoding));
        // Decoding the written bytes must detect the same encoding the file was opened in.
        EXPECT_EQ(DecodeText(Read(path)).Encoding, encoding);
    }
}

TEST_F(CellFormTextFileTest, ASheetAddedAfterOpeningIsSavedInTheFilesEncoding)
{
    const std::string path = Write("utf8.txt", EncodeText(u"一", TGdTextEncoding::teUtf8));
    ASSERT_TRUE(Real.OpenFile(path));
    Real.Run("actAddSheet");
    RealEnter(u"A1", u"二");
    // Sheet 1 still holds text, so the other-sheets question is asked. Yes saves only the active
    // sheet, which is the one just added.
    Prompts.Expect(TGdAnswer::Yes);
    ASSERT_TRUE(Real.SaveFile(true));
    EXPECT_EQ(Read(path), "二");
}

TEST_F(CellFormTextFileTest, SavingTextWithOtherSheetsHoldingCellsAsksFirst)
{
    struct Case {
        const char* Name;
        bool OtherSheetHoldsText;
        std::optional<TGdAnswer> Answer; // to the question; none when it is not asked
        bool Saved;
    };
    const Case cases[] = {
        {"other sheets empty", false, {}, true},
        {"yes", true, TGdAnswer::Yes, true},
        {"no", true, TGdAnswer::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (Real.IsModified()) Prompts.Expect(TGdAnswer::No);
        Real.Run("actFileNew");
        RealEnter(u"A1", u"当前");
        // actFileNew gives a workbook with a second sheet. The first case sets that sheet's A1 to
        // empty text, and no question is asked, so such a cell does not count as content.
        Real.SheetControl().Sheets(1).Cells(1, 1).SetAsWideString(c.OtherSheetHoldsText ? u"其他" : u"");
        const std::string path = Write(std::string(c.Name) + ".txt", "before");
        // Save As first asks for the file, then, when other sheets hold text, the other-sheets
        // question.
        Prompts.Expect(TScriptedPrompts::TFileAnswer(path));
        if (c.Answer) Prompts.Expect(*c.Answer);
        // Counted before the save, so only this save's questions are compared.
        const std::size_t questions = Questions().size();
        EXPECT_EQ(Real.SaveFileAs(), c.Saved);
        EXPECT_EQ(Questions().size(), questions + (c.Answer ? 1 : 0));
        if (c.Answer) {
            EXPECT_EQ(Questions().back(), OtherSheetsQuestion);
        }
        // When saved, the file holds only the current sheet's one cell; when refused, it keeps its
        // old bytes.
        EXPECT_EQ(Read(path), c.Saved ? "\xb5\xb1\xc7\xb0" : "before") << "only the current sheet, in GBK";
        // The file name changes only on a successful save. Otherwise it stays empty from
        // actFileNew.
        EXPECT_EQ(Real.FileName(), c.Saved ? path : "");
        // Every scripted answer was used, so no prompt beyond the expected ones was answered.
        EXPECT_TRUE(Prompts.ScriptEmpty());
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CellFormTextFileTest, NoToTheOtherSheetsQuestionCancelsTheSaveQuestion)
{
    const std::string path = Write("two.txt", "x");
    ASSERT_TRUE(Real.OpenFile(path));
    Real.Run("actAddSheet");
    RealEnter(u"A1", u"y");
    // Back on the first sheet, so the added sheet is the other sheet holding a cell.
    Real.SheetControl().ActivateSheetIndex(0);
    int closed = 0;
    // Replaces the fixture's handler, which is attached to Form, not to Real.
    Real.OnCloseWindow = [&closed] { ++closed; };
    Prompts.Expect(TGdAnswer::Yes); // save the workbook?
    Prompts.Expect(TGdAnswer::No);  // only the current sheet: go on?
    Real.Run("actClose");
    EXPECT_EQ(closed, 0) << "the save did not happen: the window stays";
    EXPECT_EQ(Read(path), "x");
    // Nothing was saved, so the changes are still pending.
    EXPECT_TRUE(Real.IsModified());
}

TEST_F(CellFormTextFileTest, AnEmptyTextFileOpensAsAnEmptySheetAndSavesEmpty)
{
    const std::string path = Write("empty.txt", "");
    ASSERT_TRUE(Real.OpenFile(path));
    EXPECT_EQ(RealSheet().GetRowCount(), StartupSheetRows + 1);
    // An empty file creates no cells but still gets the usual sheet size.
    EXPECT_EQ(RealSheet().GetCellStore().CellCount(), 0u);
    ASSERT_TRUE(Real.SaveFile(true));
    EXPECT_EQ(Read(path), "");
}

TEST_F(CellFormTextFileTest, ATextFileThatCannotBeReadChangesNothing)
{
    const std::string good = Write("good.txt", "kept");
    ASSERT_TRUE(Real.OpenFile(good));
    const TVelaSheetControl* control = &Real.SheetControl();
    // One line of 20001 fields, which the open refuses.
    const std::string tooWide = Write("wide.txt", std::string(20000, '\t') + "x");
    EXPECT_FALSE(Real.OpenFile(tooWide));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(Errors().front().empty());
    // The same sheet control object remains, so the failed load did not replace the open workbook.
    EXPECT_EQ(&Real.SheetControl(), control);
    EXPECT_EQ(Real.FileName(), good);
    EXPECT_EQ(Real.Caption(), u"维表2010 - " + Utf8ToWide(good));
    EXPECT_EQ(RealText(u"A1"), u"kept");
}

// Files failing with what the standard library throws rather than a reader's own error.
class TThrowingFiles final : public IVelaWorkbookFiles {
public:
    // Load throws bad_alloc, which the window reports with its own fixed text. Save throws
    // runtime_error, whose what() text is shown as is.
    void Load(const std::string&, TVelaFileFormat, TVelaSheetControl&) override { throw std::bad_alloc(); }
    void Save(const std::string&, TVelaFileFormat, TVelaSheetControl&) override { throw std::runtime_error("disk gone"); }
};

TEST_F(CellFormTest, WhatAnyCommandThrowsShowsInTheErrorBoxAndTheWindowGoesOn)
{
    TThrowingFiles files;
    // Uses the fixture's Prompts, so Errors sees this form's error boxes.
    TVelaCellForm form{Manager, {&Prompts, nullptr, &TestTextMetrics()}, files, {}};
    // File creates book.vela, so the start argument names a real file, and Load then throws.
    form.Show({File("book.vela")});
    EXPECT_EQ(Errors(), std::vector<WideString>{u"内存不足"}) << "the start argument's failure";
    EXPECT_EQ(form.FileName(), "");
    // Save As asks for a name first; the save then throws.
    Prompts.Expect(TScriptedPrompts::TFileAnswer(Folder + "/out.vela"));
    form.Run("actFileSaveAs");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors().back(), u"disk gone");
    // After both failures the window still has a workbook, so it goes on working.
    EXPECT_TRUE(form.IsWorkbookOpen());
}

} // namespace
