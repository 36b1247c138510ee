#pragma once

#include "grid/GdGridClipboard.h"

// Clipboard forms for tests of grid copies, which paste by themselves: none offered, none pasted.
class TNoClipboardForms final : public IGdGridClipboardForms {
public:
    std::vector<std::string> FormatsOf(const TGdCustomGrid&, const TRect&) const override { return {}; }
    std::vector<std::uint8_t> Render(const TGdCustomGrid&, const TRect&, std::string_view) override { return {}; }
    void Paste(TGdCustomGrid&, const TRect&, IGdClipboard&, std::string_view) override {}
};
