#include "app/VelaWorkbookFileIo.h"

#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "platform/GdError.h"

namespace {

[[noreturn]] void Unsupported() { throw EGdError(u"暂不支持这种文件格式"); }

} // namespace

void TVelaWorkbookFileIo::Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    switch (Format) {
    case TVelaFileFormat::vffNative: return LoadSheetControlFromFile(Control, Path);
    case TVelaFileFormat::vffXls: return LoadXlsWorkbook(Control, Path);
    case TVelaFileFormat::vffText: break;
    }
    Unsupported();
}

void TVelaWorkbookFileIo::Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    switch (Format) {
    case TVelaFileFormat::vffNative: return SaveSheetControlToFile(Control, Path);
    case TVelaFileFormat::vffXls: return SaveXlsWorkbook(Control, Path);
    case TVelaFileFormat::vffText: break;
    }
    Unsupported();
}
