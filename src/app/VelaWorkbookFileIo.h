#pragma once

#include "app/VelaWorkbookFiles.h"

// The workbook files the engine reads and writes: native and .xls workbooks; text files are
// refused with a message until their reader and writer come.
class TVelaWorkbookFileIo final : public IVelaWorkbookFiles {
public:
    void Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
    void Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override;
};
