/*
 * Handles the workbook file commands: new, open, save, save-as, close and dropped files. A command
 * that replaces or closes the workbook first ends cell editing. When a sheet is open it then
 * offers a save through AskSaveWorkbook, and a Cancel answer stops the command. The file format is
 * chosen from the extension: .xls and .txt have their own formats, .vela and .csv are native, and
 * an unknown extension falls to native. On open that fallback happens only after the user agrees.
 * Loading fills a fresh control that is adopted only on success, and a save records the name only
 * when the write succeeds.
 */
#include "app/VelaCellForm.h"

#include "io/VlTextWrite.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace {

const TGdFileFilter FileFilter =
    u"VelaGrid表格文件(*.vela)|*.vela|Excel文件(*.xls)|*.xls|文本文件(制表符分隔)(*.txt)|*.txt|所有文件|*.*";

// The extension keeps its dot and is lowercased byte by byte, so "Book.XLS" gives ".xls" and a
// name with no extension gives an empty string.
std::string LowerExtension(const std::string& Name)
{
    std::string extension = std::filesystem::path(Name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The format an extension names; none for one the program does not know.
std::optional<TVelaFileFormat> FormatOf(const std::string& Name)
{
    const std::string extension = LowerExtension(Name);
    if (extension == ".xls") return TVelaFileFormat::vffXls;
    if (extension == ".txt") return TVelaFileFormat::vffText;
    if (extension == ".vela" || extension == ".csv") return TVelaFileFormat::vffNative;
    return std::nullopt;
}

bool SameNameIgnoringCase(const std::string& A, const std::string& B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

} // namespace

// An unmodified workbook returns No without asking. A Yes whose save fails or is cancelled becomes
// Cancel, so callers that stop on Cancel keep the unsaved work.
TGdAnswer TVelaCellForm::AskSaveWorkbook()
{
    if (!IsModified()) return TGdAnswer::No;
    TGdAnswer answer = FPrompts.Ask(u"是否保存当前表格?", true);
    if (answer == TGdAnswer::Yes && !SaveFile(true)) answer = TGdAnswer::Cancel;
    return answer;
}

void TVelaCellForm::NewWorkbook()
{
    EndEditing();
    if (FCurrentSheet && AskSaveWorkbook() == TGdAnswer::Cancel) return;
    AdoptControl(MakeControl(true), {});
}

void TVelaCellForm::OpenFileWithDialog()
{
    EndEditing();
    if (FCurrentSheet && AskSaveWorkbook() == TGdAnswer::Cancel) return;
    if (const std::optional<std::string> name = FPrompts.OpenFileName(u"打开", FileFilter)) OpenFile(*name);
}

bool TVelaCellForm::OpenFile(const std::string& Name)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(Name, error)) {
        FPrompts.ShowError(u"找不到文件: " + Utf8ToWide(Name));
        return false;
    }
    std::optional<TVelaFileFormat> format = FormatOf(Name);
    if (!format) {
        if (FPrompts.Ask(u"你正在打开维表不支持的文件格式,是否继续?", false) != TGdAnswer::Yes) return false;
        format = TVelaFileFormat::vffNative;
    }
    // Read into a workbook of its own: the open one stays as it was unless the whole file reads.
    std::unique_ptr<TVelaSheetControl> loaded = MakeControl(false);
    try {
        FFiles.Load(Name, *format, *loaded);
    } catch (const EGdCancelled&) {
        return false; // stopped by the user: the open workbook stays
    } catch (const std::exception& failure) {
        ShowFailure(failure);
        return false;
    }
    // A file that yields no sheets still gets one, so the adopted workbook is never empty.
    if (loaded->SheetCount() == 0) loaded->AddSheet();
    InstallEvents(*loaded);
    AdoptControl(std::move(loaded), Name);
    return true;
}

bool TVelaCellForm::SaveFile(bool AskNameIfUnnamed)
{
    if (!FCurrentSheet) return false;
    EndEditing();
    // An unnamed workbook is saved only through the save-as dialog, and only when the caller
    // allows asking; otherwise the result is false.
    if (FFileName.empty()) return AskNameIfUnnamed && SaveFileAs();
    return SaveTo(FFileName);
}

bool TVelaCellForm::SaveFileAs()
{
    if (!FCurrentSheet) return false;
    EndEditing();
    std::optional<std::string> name = FPrompts.SaveFileName(u"另存为", FileFilter, FFileName);
    if (!name) return false;
    // A name typed without an extension gets .vela, which FormatOf maps to native, so "report" is
    // saved as "report.vela".
    if (std::filesystem::path(*name).extension().empty()) *name += ".vela";
    return SaveTo(*name);
}

// The current sheet is told apart by its address. The other sheets count when TextFileExtent finds
// content in them.
bool TVelaCellForm::OtherSheetsHoldText() const
{
    for (int i = 0; i < FControl->SheetCount(); ++i) {
        const TVelaGridSheet& sheet = FControl->Sheets(i);
        if (&sheet != FCurrentSheet && TextFileExtent(sheet, false, false)) return true;
    }
    return false;
}

bool TVelaCellForm::SaveTo(const std::string& Name)
{
    const TVelaFileFormat format = FormatOf(Name).value_or(TVelaFileFormat::vffNative);
    // A text file holds only the current sheet. The user is asked to confirm only when the other
    // sheets hold something that would be lost.
    if (format == TVelaFileFormat::vffText && OtherSheetsHoldText() &&
        FPrompts.Ask(u"文本文件只保存当前工作表,其他工作表的内容不会保存。是否继续?", false) != TGdAnswer::Yes)
        return false;
    try {
        FFiles.Save(Name, format, *FControl);
    } catch (const EGdCancelled&) {
        return false; // stopped by the user: the previous file stays
    } catch (const std::exception& failure) {
        ShowFailure(failure);
        return false;
    }
    // The name and saved state change only after a successful write, so a failed save-as keeps the
    // old file name and modified flag.
    FFileName = Name;
    FControl->SetFileName(Utf8ToWide(Name));
    MarkSaved();
    UpdateCaption();
    return true;
}

void TVelaCellForm::CloseWorkbook()
{
    if (!FCurrentSheet || AskSaveWorkbook() == TGdAnswer::Cancel) return;
    EndEditing();
    // The control is kept, but with no current sheet the kept dialogs are given null by
    // DialogsFollowWorkbook.
    FCurrentSheet = nullptr;
    FWorkbookShown = false;
    FCaption = u"维表2010";
    DialogsFollowWorkbook();
    Changed();
}

bool TVelaCellForm::CloseQuery()
{
    EndEditing();
    return !FCurrentSheet || AskSaveWorkbook() != TGdAnswer::Cancel;
}

void TVelaCellForm::DropFiles(const std::vector<std::string>& Names)
{
    // Only the first dropped name is opened. Dropping the file that is already open, compared
    // ignoring case, does nothing and asks nothing.
    if (Names.empty() || (FCurrentSheet && SameNameIgnoringCase(Names.front(), FFileName))) return;
    EndEditing();
    if (FCurrentSheet && AskSaveWorkbook() == TGdAnswer::Cancel) return;
    OpenFile(Names.front());
}
