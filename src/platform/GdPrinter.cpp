/*
 * Implements the checked access to the printer's canvas and the text shown for a printer status
 * value.
 */
#include "platform/GdPrinter.h"

#include "platform/GdError.h"

#include <array>
#include <string>

TGdCanvas& IGdPrinter::Canvas()
{
    // Checking Printing first keeps PageCanvas from being reached outside an open job.
    if (!Printing()) throw EGdError(u"Printer is not currently printing");
    return PageCanvas();
}

WideString PrinterStatusText(int Status)
{
    struct TStatusText {
        int Status;
        const char16_t* Text;
    };
    static constexpr std::array<TStatusText, 13> texts = {{
        {0, u"准备就绪"},
        {1, u"暂停"},
        {2, u"错误"},
        {4, u"正在删除"},
        {8, u"Spooling "},
        {16, u"正在打印"},
        {32, u"联机"},
        {64, u"Paper   Out "},
        {128, u"打印完毕"},
        {256, u"删除成功"},
        {512, u"打印阻塞"},
        {1024, u"User   Intervention "},
        {2048, u"重启"},
    }};
    // Only exact matches are found, so a combination of bits such as 17 gets the numeric fallback
    // text.
    for (const TStatusText& entry : texts)
        if (entry.Status == Status) return entry.Text;
    const std::string number = std::to_string(Status);
    return u"Status   " + WideString(number.begin(), number.end());
}
