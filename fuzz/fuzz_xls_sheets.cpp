// Reads arbitrary bytes as the "Workbook" stream of an XLS file into the sheets of a workbook:
// a stream that is refused raises EGdError and leaves the workbook's sheet alone; one that is read
// gives sheets, which are written back as an XLS file.
#include "io/VlGridExcelRW.h"
#include "platform/GdCompoundFile.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TGdFixedTextMetrics metrics;
    TGdCompoundFile file;
    file.SetStream(u"Workbook", std::vector<std::uint8_t>(data, data + size));
    const std::vector<std::uint8_t> bytes = file.SaveToBytes();
    TScriptedPrompts prompts;
    TGdGlobalSheetManager manager;
    TVelaSheetControl control(manager, {&prompts, nullptr, &metrics});
    control.AddSheet(u"Kept");
    try {
        LoadXlsWorkbook(control, bytes);
    } catch (const EGdError&) {
        if (control.SheetCount() != 1 || control.Sheets(0).GetCaption() != u"Kept") __builtin_trap();
        return 0;
    }
    try {
        (void)SaveXlsWorkbook(control);
    } catch (const EGdError&) { // sheets holding what the format cannot (a text too long, ...)
    }
    return 0;
}
