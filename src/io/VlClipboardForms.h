#pragma once

#include "grid/GdGridClipboard.h"
#include "platform/WideString.h"

class IGdTextMetrics;

// The clipboard forms of a grid's range: a workbook of one sheet "VelaGrid" (BIFF8, for ranges
// an XLS sheet holds) and Unicode tab-separated text. Pastes read BIFF8, Unicode text, ANSI text
// or a bitmap, the richest first; a damaged workbook or picture is refused with
// "剪贴板中的数据无法粘贴" and the reader's reason.
class TVlGridClipboardForms final : public IGdGridClipboardForms {
public:
    // The metrics measure column widths; they must outlive the forms.
    explicit TVlGridClipboardForms(const IGdTextMetrics& Metrics) : FMetrics(Metrics) {}

    std::vector<std::string> FormatsOf(const TGdCustomGrid& Grid, const TRect& Cells) const override;
    std::vector<std::uint8_t> Render(const TGdCustomGrid& Grid, const TRect& Cells, std::string_view Format) override;
    void Paste(TGdCustomGrid& Grid, const TRect& Target, IGdClipboard& Clipboard, std::string_view Format) override;

private:
    void PasteWorkbook(TGdCustomGrid& Grid, const TRect& Target, const std::vector<std::uint8_t>& Bytes) const;

    const IGdTextMetrics& FMetrics;
};

// The clipboard's text of a range: cells quoted on tabs, line ends, quotes and spaces.
WideString ClipboardTextOf(const TGdCustomGrid& Grid, const TRect& Cells);
