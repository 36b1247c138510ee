/*
 * Connects the text reader and writer to a workbook control: loading replaces every sheet with one
 * new sheet filled by PutTextFile between BeginUpdate and EndUpdate, and saving writes one sheet
 * without its fixed lines.
 */
#include "io/VlTextWorkbook.h"

#include "io/VlTextRead.h"
#include "io/VlTextWrite.h"
#include "workbook/VelaSheetControl.h"

void LoadTextWorkbook(TVelaSheetControl& Control, const std::string& Path)
{
    const TVlTextFile file = ReadTextFile(Path);
    Control.BeginUpdate();
    try {
        Control.ClearSheets();
        const int index = Control.AddSheet();
        PutTextFile(Control.Sheets(index), file, 0, 0);
        Control.ActivateSheetIndex(index);
    } catch (...) {
        Control.EndUpdate();
        throw;
    }
    Control.EndUpdate();
}

void SaveTextWorkbook(TVelaSheetControl& Control, const std::string& Path)
{
    const TGdCustomGrid* sheet = Control.GetActiveSheet();
    if (sheet == nullptr) sheet = &Control.Sheets(0);
    SaveToTextFile(*sheet, Path, false, false);
}
