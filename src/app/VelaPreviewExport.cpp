/*
 * Writes a print report's pages to an XLS file through a workbook control and sheet manager that
 * exist only for this call. Each page gets a new sheet with room for its columns and rows after
 * the sheet's fixed ones. Each print block is copied from the report's grid into its page slots.
 */
#include "app/VelaPreviewExport.h"

#include "grid/GXGrid.h"
#include "io/VlGridExcelRW.h"
#include "platform/TextCodec.h"
#include "print/GdPrintReport.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaGridSheet.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>
#include <cstdio>

void ExportPreviewPages(const TGdPrintReport& Report, const std::string& Path, const TVelaSheetServices& Services)
{
    TGdGlobalSheetManager manager;
    TVelaSheetControl book(manager, Services);
    // The control is cleared first so that the nth added sheet, named Sheet<n>, holds page n.
    book.ClearSheets();
    TGdCustomGrid& source = Report.GetGrid();
    for (std::size_t n = 0; n < Report.Pages.size(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Sheet%zu", n + 1);
        TVelaGridSheet& sheet = book.Sheets(book.AddSheet(Utf8ToWide(name)));
        const TGdPrintPage& page = Report.Pages[n];
        const int left = sheet.GetFixedColCount();
        const int top = sheet.GetFixedRowCount();
        sheet.SetColCount(std::max(sheet.GetColCount(), left + static_cast<int>(page.Cols.size())));
        sheet.SetRowCount(std::max(sheet.GetRowCount(), top + static_cast<int>(page.Rows.size())));
        for (const TGdPrintBlock& block : page.Blocks) {
            // Rectangles are left, top, right, bottom with inclusive ends. On a sheet with one
            // fixed column, a block at column 3 with ColCount 2 and ColSlot 0 goes from columns 3
            // to 4 to columns 1 to 2.
            const TRect from{block.FirstCol, block.FirstRow, block.FirstCol + block.ColCount - 1, block.FirstRow + block.RowCount - 1};
            const TRect to{left + block.ColSlot, top + block.RowSlot, left + block.ColSlot + block.ColCount - 1,
                           top + block.RowSlot + block.RowCount - 1};
            TRect result;
            sheet.CopyRange(source, from, to, pmPasteNormal, false, result);
        }
    }
    SaveXlsWorkbook(book, Path);
}
