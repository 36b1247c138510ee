#pragma once

#include "app/VelaWorkbookFiles.h"

// The workbook files the engine reads and writes: .xls workbooks; the other formats are refused
// with a message until their readers and writers come.
class TVelaWorkbookFileIo final : public IVelaWorkbookFiles {
public:
    void Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
    void Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
};
