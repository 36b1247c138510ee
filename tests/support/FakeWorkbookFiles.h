#pragma once

#include "app/VelaWorkbookFiles.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Workbook files as small text files: a file holds the text of Sheet1's A1. Paths listed in
// Unreadable fail to load half-way (after a sheet was made); every save fails while FailSaves.
class TFakeWorkbookFiles final : public IVelaWorkbookFiles {
public:
    void Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override
    {
        Loads.emplace_back(Path, Format);
        Control.AddSheet(u"Loaded");
        if (Unreadable.contains(Path)) throw EGdError(u"读取记录失败. 文件无效");
        std::ifstream in(Path);
        std::string text;
        std::getline(in, text);
        Control.Sheets(0).Cells(1, 1).SetEditText(Utf8ToWide(text));
    }
    void Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) override
    {
        Saves.emplace_back(Path, Format);
        if (FailSaves) throw EGdError(u"无法写入文件 " + Utf8ToWide(Path));
        std::ofstream(Path) << WideToUtf8(Control.Sheets(0).Cells(1, 1).GetEditText());
    }

    std::vector<std::pair<std::string, TVelaFileFormat>> Loads;
    std::vector<std::pair<std::string, TVelaFileFormat>> Saves;
    std::set<std::string> Unreadable;
    bool FailSaves = false;
};
