#include "app/VelaWorkbookFileIo.h"

#include "app/VelaSheetSettings.h"
#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "io/VlTextRead.h"
#include "io/VlTextWorkbook.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>

namespace {

// The file is read whole before the sheet is made: one that cannot be read leaves the workbook.
// The sheet keeps at least the start-up size, so the user can go on typing past the text.
void LoadTextSheet(TVelaSheetControl& Control, const std::string& Path)
{
    const TVlTextFile file = ReadTextFile(Path);
    TVelaGridSheet& sheet = Control.Sheets(Control.AddSheet());
    WithoutEditHistory(sheet, [&] {
        ApplyStartupSheetSettings(sheet);
        PutTextFile(sheet, file, 0, 0);
        sheet.SetColCount(std::max(sheet.GetColCount(), StartupSheetColumns + 1));
        sheet.SetRowCount(std::max(sheet.GetRowCount(), StartupSheetRows + 1));
    });
}

// A sheet added after the text file was read is written in that file's encoding as well.
void SaveTextSheet(TVelaSheetControl& Control, const std::string& Path)
{
    TVelaGridSheet* saved = Control.GetActiveSheet();
    if (saved == nullptr) saved = &Control.Sheets(0);
    for (int i = 0; i < Control.SheetCount() && !saved->GetTextFileEncoding(); ++i)
        saved->SetTextFileEncoding(Control.Sheets(i).GetTextFileEncoding());
    SaveTextWorkbook(Control, Path);
}

} // namespace

void TVelaWorkbookFileIo::Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    switch (Format) {
    case TVelaFileFormat::vffNative: return LoadSheetControlFromFile(Control, Path);
    case TVelaFileFormat::vffXls: return LoadXlsWorkbook(Control, Path);
    case TVelaFileFormat::vffText: return LoadTextSheet(Control, Path);
    }
}

void TVelaWorkbookFileIo::Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    switch (Format) {
    case TVelaFileFormat::vffNative: return SaveSheetControlToFile(Control, Path);
    case TVelaFileFormat::vffXls: return SaveXlsWorkbook(Control, Path);
    case TVelaFileFormat::vffText: return SaveTextSheet(Control, Path);
    }
}
