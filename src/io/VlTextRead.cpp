/*
 * Loads tab-separated text files into grids in two steps: ReadTextFile reads, decodes and parses
 * the whole file into a sheet before any grid is touched, and PutTextFile then sizes the grid and
 * copies the fields in between BeginUpdate and EndUpdate.
 */
#include "io/VlTextRead.h"

#include "grid/GXGrid.h"
#include "io/VlTextParse.h"
#include "platform/GdInputFile.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string_view>

TVlTextFile ReadTextFile(const std::string& Path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadInputFile(Path);
    } catch (const EGdError& error) {
        // A read failure is rethrown with the path in front of its message.
        throw EGdError(Utf8ToWide(Path + ": ") + error.Message());
    }
    TGdDecodedText decoded = DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    TVlTextFile file;
    file.Encoding = decoded.Encoding;
    ParseTabText(decoded.Text, file.Sheet);
    return file;
}

void PutTextFile(TGdCustomGrid& Grid, const TVlTextFile& File, int FixedRows, int FixedCols)
{
    const TGxSheet& sheet = File.Sheet;
    // Without fixed lines asked for, one header line stays and the fields follow it.
    const int firstCol = FixedCols != 0 ? 0 : 1;
    const int firstRow = FixedRows != 0 ? 0 : 1;
    // The fixed count is set before the column count, which reads it back as its lower bound; rows
    // follow the same order.
    Grid.SetFixedColCount(std::max(FixedCols, 1));
    Grid.SetColCount(std::max(sheet.GetColCount() + firstCol, Grid.GetFixedColCount()));
    Grid.SetFixedRowCount(std::max(FixedRows, 1));
    Grid.SetRowCount(std::max(sheet.GetRowCount() + firstRow, Grid.GetFixedRowCount()));
    Grid.SetTextFileEncoding(File.Encoding);
    Grid.BeginUpdate();
    try {
        TGdProgressScope progress(Grid.GetProgress(), u"正在打开", sheet.GetRowCount());
        for (int row = 0; row < sheet.GetRowCount(); ++row) {
            progress.Step();
            const auto& fields = sheet.Row(row);
            for (std::size_t col = 0; col < fields.size(); ++col)
                if (!fields[col].empty()) Grid.Cells(firstCol + static_cast<int>(col), firstRow + row).SetAsWideString(fields[col]);
        }
    } catch (...) {
        // EndUpdate runs on failure too, so the grid never stays in update mode.
        Grid.EndUpdate();
        throw;
    }
    Grid.EndUpdate();
}

void LoadFromTextFile(TGdCustomGrid& Grid, const std::string& Path, int FixedRows, int FixedCols)
{
    PutTextFile(Grid, ReadTextFile(Path), FixedRows, FixedCols);
}
