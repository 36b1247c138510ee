// Decodes arbitrary bytes as a text file does and parses them as tab-separated text; the parsed
// fields written out again must parse to the same fields.
#include "grid/model/GxSheet.h"
#include "io/VlTextParse.h"
#include "io/VlTextWrite.h"
#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TGdDecodedText decoded = DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    TGxSheet sheet;
    try {
        ParseTabText(decoded.Text, sheet);
    } catch (const EGdError&) {
        return 0;
    }
    WideString written;
    for (int row = 0; row < sheet.GetRowCount(); ++row) {
        if (row > 0) written.append(u"\r\n");
        for (int col = 0; col < sheet.GetColCount(); ++col) {
            if (col > 0) written.push_back(u'\t');
            written.append(QuoteTabField(sheet.GetCell(col, row), false));
        }
    }
    TGxSheet again;
    ParseTabText(written, again);
    for (int row = 0; row < sheet.GetRowCount(); ++row)
        for (int col = 0; col < sheet.GetColCount(); ++col)
            if (again.GetCell(col, row) != sheet.GetCell(col, row)) std::abort();
    return 0;
}
