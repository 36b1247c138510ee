/*
 * Loads an XLS file or byte buffer into a sheet control's sheets and saves them back, with one
 * TGdGridExcelRW per operation. A load reads the whole file before BuildSheets touches the
 * control, so a read failure leaves the sheets as they were. A save adds each sheet's grid under
 * its caption and then writes.
 */
#include "io/VlGridExcelRW.h"

#include "workbook/VelaSheetControl.h"

namespace {

const IGdTextMetrics& MetricsOf(const TVelaSheetControl& control) { return *control.Services().TextMetrics; }

// Builds the sheets from a file read whole; building never fails on content.
void BuildSheets(TVelaSheetControl& control, TGdGridExcelRW& file)
{
    // EndUpdate runs on both the normal and the thrown path, so the control is never left in
    // update mode.
    control.BeginUpdate();
    try {
        control.ClearSheets();
        // BeginRead before the first ReadSheet and EndRead after the last let a formula refer to a
        // sheet added later in the loop.
        file.BeginRead();
        for (int i = 0; i < file.SheetCount(); ++i) {
            const int index = control.AddSheet(file.SheetName(i));
            file.ReadSheet(control.Sheets(index), i);
        }
        file.EndRead();
        // A file with no sheets still leaves one empty sheet, so index 0 can be activated.
        if (control.SheetCount() == 0) control.AddSheet();
        control.ActivateSheetIndex(0);
    } catch (...) {
        control.EndUpdate();
        throw;
    }
    control.EndUpdate();
}

void AddSheets(TVelaSheetControl& control, TGdGridExcelRW& file)
{
    for (int i = 0; i < control.SheetCount(); ++i)
        file.AddGrid(control.Sheets(i), control.Sheets(i).GetCaption(), false, false);
}

} // namespace

void LoadXlsWorkbook(TVelaSheetControl& control, const std::string& path)
{
    TGdGridExcelRW file(MetricsOf(control), control.Services().Progress);
    file.LoadFromFile(path);
    BuildSheets(control, file);
}

void LoadXlsWorkbook(TVelaSheetControl& control, std::span<const std::uint8_t> bytes)
{
    TGdGridExcelRW file(MetricsOf(control), control.Services().Progress);
    file.LoadFromBytes(bytes);
    BuildSheets(control, file);
}

void SaveXlsWorkbook(TVelaSheetControl& control, const std::string& path)
{
    // A save passes no progress; only loads report it.
    TGdGridExcelRW file(MetricsOf(control));
    AddSheets(control, file);
    file.SaveToFile(path);
}

std::vector<std::uint8_t> SaveXlsWorkbook(TVelaSheetControl& control)
{
    TGdGridExcelRW file(MetricsOf(control));
    AddSheets(control, file);
    return file.SaveToBytes();
}
