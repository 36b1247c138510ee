// Compiles arbitrary text as a formula against a small in-memory host and regenerates the text
// of what compiles.
#include "../tests/formula/FakeFormulaHost.h"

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
    TGdTokenQueue queue;
    try {
        engine.Compile(text, queue);
    } catch (const EGdError&) {
        return 0;
    }
    (void)engine.FormulaText(queue);
    return 0;
}
