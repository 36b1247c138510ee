#include "io/VlWorkBooks.h"

#include "platform/GdCompoundFile.h"
#include "platform/TextCodec.h"

#include <fstream>

namespace {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw EGdError(u"无法打开文件 " + Utf8ToWide(path));
    const std::streamoff size = file.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    file.seekg(0);
    if (size < 0 || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw EGdError(u"无法读取文件 " + Utf8ToWide(path));
    return bytes;
}

// The BIFF8 stream of a compound file.
std::vector<std::uint8_t> WorkbookStream(std::span<const std::uint8_t> bytes)
{
    if (!TGdCompoundFile::IsCompoundFile(bytes)) throw EXlsError(u"文件不是 Excel 97-2003 工作簿");
    TGdCompoundFile storage = TGdCompoundFile::LoadFromBytes(bytes);
    if (storage.FindStream(u"Workbook") == nullptr) {
        if (storage.FindStream(u"Book") != nullptr) throw EXlsError(XlsMessages::Biff5Unsupported);
        throw EXlsError(XlsMessages::NoWorkbookStream);
    }
    return storage.TakeStream(u"Workbook");
}

} // namespace

void TVlWorkbook::LoadFromFile(const std::string& path)
{
    // The file's bytes are let go before the model is built: only the stream stays.
    const std::vector<std::uint8_t> stream = WorkbookStream(ReadWholeFile(path));
    FModel.LoadFromStream(stream);
}

void TVlWorkbook::LoadFromBytes(std::span<const std::uint8_t> bytes) { FModel.LoadFromStream(WorkbookStream(bytes)); }
