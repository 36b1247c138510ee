#include "app/VelaWorkbookFileIo.h"

#include "io/VlGridExcelRW.h"
#include "platform/GdError.h"

namespace {

[[noreturn]] void Unsupported() { throw EGdError(u"暂不支持这种文件格式"); }

} // namespace

void TVelaWorkbookFileIo::Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    if (Format != TVelaFileFormat::vffXls) Unsupported();
    LoadXlsWorkbook(Control, Path);
}

void TVelaWorkbookFileIo::Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control)
{
    if (Format != TVelaFileFormat::vffXls) Unsupported();
    SaveXlsWorkbook(Control, Path);
}
