// Compiles arbitrary text as a formula against a small in-memory host, then regenerates the text
// of what compiles and evaluates it.
#include "../tests/support/FakeFormulaHost.h"

#include "formula/GdCalcExpress.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WideString text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    TFakeFormulaHost host;
    TGdGridCalcExpress engine;
    host.Install(engine);
    engine.Names().Add(u"RATE");
    host.Set(0, 0, TGdFormulaValue::FromNumber(1.5));
    host.Set(1, 0, TGdFormulaValue::FromText(u"x"));
    host.Set(0, 1, TGdFormulaValue::FromText(u"2"));
    TGdTokenQueue queue;
    try {
        engine.Compile(text, queue);
    } catch (const EGdError&) {
        return 0;
    }
    (void)engine.FormulaText(queue);
    (void)engine.Evaluate(queue, {-1, 2, 2});
    return 0;
}
