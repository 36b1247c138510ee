#pragma once

#include "io/VlGridExcelHelper.h"

class TVelaSheetControl;

// The XLS file of one load or one save, as the sheet control uses it: reading sheets after their
// fixed rows and columns, writing grids from their first non-fixed row and column.
class TGdGridExcelRW {
public:
    explicit TGdGridExcelRW(const IGdTextMetrics& metrics, IGdProgress* progress = nullptr)
        : FHelper(std::make_unique<TVelaGridExcelHelper>(metrics, progress))
    {
    }

    void LoadFromFile(const std::string& path) { FHelper->LoadFromFile(path); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) { FHelper->LoadFromBytes(bytes); }
    int SheetCount() const { return FHelper->GetSheetCount(); }
    WideString SheetName(int index) const { return FHelper->GetSheetName(index); }
    void BeginRead() { FHelper->BeginRead(); }
    void EndRead() { FHelper->EndRead(); }
    void ReadSheet(TGdCustomGrid& grid, int index) { FHelper->ReadSheet(grid, index, -1, -1); }

    void AddGrid(const TGdCustomGrid& grid, WideStringView name, bool includeFixedCols, bool includeFixedRows)
    {
        FHelper->AddGrid(name, grid, includeFixedCols, includeFixedRows);
    }
    void SaveToFile(const std::string& path) { FHelper->SaveToFile(path); }
    std::vector<std::uint8_t> SaveToBytes() { return FHelper->SaveToBytes(); }

private:
    std::unique_ptr<IVlGridExcelHelper> FHelper;
};

// Replaces the sheets of a workbook with those of an XLS file. The file is read whole first: a
// file that cannot be read raises and leaves the workbook as it was.
void LoadXlsWorkbook(TVelaSheetControl& control, const std::string& path);
void LoadXlsWorkbook(TVelaSheetControl& control, std::span<const std::uint8_t> bytes);
// Writes every sheet of a workbook as an XLS file (through a temporary file, so a failed save
// leaves the previous file), or as the bytes of one.
void SaveXlsWorkbook(TVelaSheetControl& control, const std::string& path);
std::vector<std::uint8_t> SaveXlsWorkbook(TVelaSheetControl& control);
