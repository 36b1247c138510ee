#include "io/VlWorkBooks.h"
#include "io/VlXlsWriter.h"

#include "platform/GdCompoundFile.h"
#include "platform/GdInputFile.h"
#include "platform/GdStream.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

namespace {

// A file that starts like a compound file but ends within the signature is a damaged workbook;
// anything else without the signature is no workbook at all.
void CheckSignature(std::span<const std::uint8_t> head)
{
    if (TGdCompoundFile::HasSignature(head)) return;
    const std::span<const std::uint8_t> signature = TGdCompoundFile::Signature();
    if (!head.empty() && head.size() < signature.size() && std::equal(head.begin(), head.end(), signature.begin()))
        throw EXlsError(u"文件已损坏: 复合文档在第 " + Utf8ToWide(std::to_string(head.size())) + u" 字节处结束");
    throw EXlsError(u"文件不是 Excel 97-2003 工作簿");
}

// The BIFF8 stream of a compound file; only the streams that tell a workbook are read.
std::vector<std::uint8_t> WorkbookStream(std::span<const std::uint8_t> bytes)
{
    CheckSignature(bytes.first(std::min(bytes.size(), TGdCompoundFile::Signature().size())));
    static constexpr WideStringView names[] = {u"Workbook", u"Book"};
    TGdCompoundFile storage = TGdCompoundFile::LoadFromBytes(bytes, names);
    if (storage.FindStream(u"Workbook") == nullptr) {
        if (storage.FindStream(u"Book") != nullptr) throw EXlsError(XlsMessages::Biff5Unsupported);
        throw EXlsError(XlsMessages::NoWorkbookStream);
    }
    return storage.TakeStream(u"Workbook");
}

} // namespace

void TVlWorkbook::LoadFromFile(const std::string& path, IGdProgress* progress)
{
    // The file's bytes are let go before the model is built: only the stream stays.
    TGdInputFileRules rules;
    rules.HeadSize = TGdCompoundFile::Signature().size();
    rules.CheckHead = CheckSignature;
    const std::vector<std::uint8_t> stream = WorkbookStream(ReadInputFile(path, rules));
    FModel.LoadFromStream(stream, progress);
}

void TVlWorkbook::LoadFromBytes(std::span<const std::uint8_t> bytes, IGdProgress* progress)
{
    FModel.LoadFromStream(WorkbookStream(bytes), progress);
}

TXlsWorkbookBuilder& TVlWorkbook::Builder()
{
    if (FBuilder == nullptr) {
        FModel.Globals = TXlsWorkbookGlobals();
        FModel.Sheets.clear();
        FBuilder = std::make_unique<TXlsWorkbookBuilder>(FModel);
    }
    return *FBuilder;
}

void TVlWorkbook::SaveToStream(TGdStream& out)
{
    Builder().Finish();
    TXlsWriter stream;
    WriteXlsStream(stream, FModel);
    // The records are let go before the file is made: the stream holds everything now.
    FBuilder.reset();
    FModel.Sheets.clear();
    FModel.Globals = TXlsWorkbookGlobals();
    const std::vector<std::span<const std::uint8_t>> pieces = stream.Pieces();
    TGdCompoundFile::WriteStream(out, u"Workbook", pieces);
}

std::vector<std::uint8_t> TVlWorkbook::SaveToBytes()
{
    TGdMemoryStream out;
    SaveToStream(out);
    return out.Bytes();
}
