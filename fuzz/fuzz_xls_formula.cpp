// Decodes arbitrary bytes as the BIFF8 tokens of a formula. A text the decoder calls complete must
// compile in the engine; what compiles and can be written as tokens again must decode and compile
// to the same formula.
#include "../tests/support/FakeFormulaHost.h"

#include "formula/GdCalcExpress.h"
#include "io/VlXlsFormulaEncode.h"
#include "io/VlXlsFormulas.h"
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"
#include "platform/headless/FixedTextMetrics.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int SheetCount = 4; // the host's first sheets, named alike in the workbook

// A workbook whose sheets carry the host's names, with an EXTERNSHEET entry for each and one for a
// sheet that does not exist.
const TXlsWorkbook& Workbook()
{
    static const TGdFixedTextMetrics metrics;
    static const std::unique_ptr<TXlsWorkbook> book = [] {
        TFakeFormulaHost host;
        TXlsWorkbook model(metrics);
        TXlsWorkbookBuilder builder(model);
        for (int i = 0; i < SheetCount; ++i) builder.AddSheet(host.Sheets[static_cast<std::size_t>(i)]);
        for (int i = 0; i <= SheetCount; ++i) builder.ExternSheetIndex(i);
        builder.Finish();
        auto read = std::make_unique<TXlsWorkbook>(metrics);
        read->LoadFromStream(WriteXlsStream(model));
        return read;
    }();
    return *book;
}

TDecodedFormula Decode(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> extra, int row, int col,
                       const TGdGridCalcExpress& engine)
{
    return DecodeFormula(tokens, extra, Workbook(), row, col, &engine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    const int row = data[0] | (data[1] & 0x7F) << 8;
    const int col = data[2];
    const std::size_t tokenCount = std::min<std::size_t>(data[3], size - 4);
    const std::span<const std::uint8_t> tokens(data + 4, tokenCount);
    const std::span<const std::uint8_t> extra(data + 4 + tokenCount, size - 4 - tokenCount);
    TFakeFormulaHost host;
    TGdGridCalcExpress engine;
    host.Install(engine);
    const TDecodedFormula decoded = Decode(tokens, extra, row, col, engine);
    if (!decoded.Complete) return 0;
    TGdTokenQueue queue;
    engine.Compile(decoded.Text, queue); // a complete text that does not compile raises out of here
    TXlsFormulaTarget target;
    target.ExternSheet = [](std::int32_t sheet) -> std::optional<std::uint16_t> {
        if (sheet < 0 || sheet >= SheetCount) return std::nullopt;
        return static_cast<std::uint16_t>(sheet);
    };
    const auto encoded = EncodeXlsFormula(engine, queue, target);
    if (!encoded) return 0;
    const TDecodedFormula again = Decode(*encoded, {}, row, col, engine);
    if (!again.Complete) __builtin_trap();
    TGdTokenQueue queueAgain;
    engine.Compile(again.Text, queueAgain);
    if (engine.FormulaText(queue) != engine.FormulaText(queueAgain)) __builtin_trap();
    return 0;
}
