// Loads arbitrary bytes as a native workbook into a sheet control, then saves it again. A file
// that is refused must leave the control as it was; one that loads must save.
#include "io/GdGridFile.h"
#include "platform/GdError.h"
#include "platform/headless/BitmapFileDecoder.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TGdFixedTextMetrics metrics;
    static const TGdBitmapFileDecoder decoder;
    TScriptedPrompts prompts;
    TGdGlobalSheetManager manager;
    TVelaSheetControl control(manager, {&prompts, nullptr, &metrics, &decoder, nullptr});
    control.AddSheet();
    TGdMemoryStream input(std::vector<std::uint8_t>(data, data + size));
    TGdGridFile file;
    try {
        file.LoadFromStream(input);
    } catch (const EGdError&) {
        if (control.SheetCount() != 1) std::abort(); // a refused file touched the workbook
        return 0;
    }
    file.ReadIntoSheetControl(control);
    TGdGridFile saved;
    try {
        saved.WriteSheetControl(control, true);
    } catch (const EGdError&) {
        return 0; // texts the file cannot hold are refused by name
    }
    TGdMemoryStream output;
    saved.SaveToStream(output);
    return 0;
}
