#pragma once

#include "app/VelaWorkbookFiles.h"

// The workbook files the engine reads and writes: native and .xls workbooks, and tab-separated
// text. A text file opens as one sheet made as the start-up sheets are and at least as large,
// every line a data row; saving writes the active sheet alone, in the encoding the workbook's
// text file was read in (else the ANSI code page).
class TVelaWorkbookFileIo final : public IVelaWorkbookFiles {
public:
    void Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
    void Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
};
