// Pastes arbitrary bytes as another program's clipboard workbook, then as its text and as its
// bitmap, into a sheet: each is pasted or refused with a message, never anything else.
#include "grid/GXGrid.h"
#include "io/VlClipboardForms.h"
#include "platform/GdError.h"
#include "platform/headless/BitmapFileDecoder.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/MemoryClipboard.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TGdFixedTextMetrics metrics;
    const TGdBitmapFileDecoder pictures;
    TGdMemoryClipboard clipboard;
    TVlGridClipboardForms forms(metrics);
    TGdFormulaCalcGraph graph;
    const std::unique_ptr<TVelaDataGrid> sheet = MakeSheet(graph, {nullptr, nullptr, &metrics, &pictures, nullptr, &clipboard, &forms});
    sheet->SetColCount(300);
    sheet->SetRowCount(300);
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const std::string_view format : {GdClipboardBiff8, GdClipboardUnicodeText, GdClipboardAnsiText, GdClipboardBitmap}) {
        clipboard.SetForeignData({{std::string(format), bytes}});
        try {
            sheet->DoPaste({1, 1, 1, 1});
        } catch (const EGdError&) {
        }
    }
    return 0;
}
