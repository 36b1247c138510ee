#include "io/VlWorkBooks.h"

#include "platform/GdCompoundFile.h"
#include "platform/TextCodec.h"

#include <fstream>
#include <iterator>

void TVlWorkbook::LoadFromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EGdError(u"无法打开文件 " + Utf8ToWide(path));
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw EGdError(u"无法读取文件 " + Utf8ToWide(path));
    LoadFromBytes(bytes);
}

void TVlWorkbook::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    if (!TGdCompoundFile::IsCompoundFile(bytes)) throw EXlsError(u"文件不是 Excel 97-2003 工作簿");
    const TGdCompoundFile storage = TGdCompoundFile::LoadFromBytes(bytes);
    const TGdCompoundFile::TStream* stream = storage.FindStream(u"Workbook");
    if (stream == nullptr) {
        if (storage.FindStream(u"Book") != nullptr) throw EXlsError(XlsMessages::Biff5Unsupported);
        throw EXlsError(XlsMessages::NoWorkbookStream);
    }
    FModel.LoadFromStream(stream->Data);
}
