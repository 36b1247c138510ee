// Enters arbitrary tab-separated text (UTF-8 bytes) into a sheet the way velacli calc does: each
// field as a user's commit, formulas compiled and calculated (a formula that does not compile is
// refused as the sheet refuses it), then reads every cell's display and
// edit texts back. Positions come from the input's shape, clipped to a small sheet.
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TGdFixedTextMetrics metrics;
    TGdFormulaCalcGraph graph;
    const std::unique_ptr<TGdCustomGrid> sheet = MakeSheet(graph, {nullptr, nullptr, &metrics});
    TGdCustomGrid& grid = *sheet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    int row = 1;
    int col = 1;
    while (!input.empty() && row < 64) {
        const std::size_t end = input.find_first_of("\t\n");
        const std::string_view field = input.substr(0, end);
        try {
            if (!field.empty()) grid.EnterCellText(col, row, Utf8ToWide(field));
        } catch (const EGdError&) {
        }
        if (end == std::string_view::npos) break;
        if (input[end] == '\n') {
            ++row;
            col = 1;
        } else if (++col > 64) {
            col = 1;
        }
        input.remove_prefix(end + 1);
    }
    grid.GetCellStore().ForEachIn(0, 0, 64, 64, [](TGdCell& cell) {
        (void)cell.GetText();
        (void)cell.GetEditText();
    });
    return 0;
}
