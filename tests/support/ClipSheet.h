#pragma once

#include "platform/TextCodec.h"
#include "platform/headless/MemoryClipboard.h"
#include "support/TestSheet.h"

#include <string>
#include <vector>

// Forms that render a range as its top-left position ("col,row") under the name "Names" and count
// what was asked of them; pastes of the clipboard's forms are only counted.
class TCountingForms final : public IGdGridClipboardForms {
public:
    std::vector<std::string> FormatsOf(const TGdCustomGrid&, const TRect&) const override { return {"Names"}; }
    std::vector<std::uint8_t> Render(const TGdCustomGrid&, const TRect& Cells, std::string_view) override
    {
        ++Renders;
        const std::string name = std::to_string(Cells.Left) + "," + std::to_string(Cells.Top);
        return {name.begin(), name.end()};
    }
    void Paste(TGdCustomGrid&, const TRect&, IGdClipboard&, std::string_view Format) override
    {
        ++Pastes;
        LastFormat = Format;
    }

    int Renders = 0;
    int Pastes = 0;
    std::string LastFormat;
};

// A sheet of 9 columns and 11 rows of data on a clipboard shared with other sheets.
struct TClipSheet : TTestSheet {
    TClipSheet(TGdMemoryClipboard& Clipboard, TCountingForms& Forms) : TTestSheet(10, 12) { Grid.SetClipboard(&Clipboard, &Forms); }
    // Fills the range with its cell names.
    void Name(const TRect& Cells)
    {
        for (int row = Cells.Top; row <= Cells.Bottom; ++row)
            for (int col = Cells.Left; col <= Cells.Right; ++col) At(col, row).SetAsWideString(Utf8ToWide(CellName(col, row)));
    }
};
