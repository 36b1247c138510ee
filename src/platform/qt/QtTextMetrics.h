#pragma once

#include "platform/GdTextMetrics.h"

#include <QFontMetrics>

#include <functional>

#include <memory>
#include <unordered_map>

// Text measured with the installed fonts, as the Qt canvases draw it. For the user-interface
// thread only: it caches the metrics of recently used fonts and the widths of the texts last
// measured in each (painting, line breaking and fitting measure the same texts again and again).
class TGdQtTextMetrics final : public IGdTextMetrics {
public:
    TGdFontMetrics FontMetrics(const TGdFont& font) const override;
    int TextWidth(const TGdFont& font, WideStringView text) const override;

    // The process-wide instance the Qt canvases and hosts share (it caches font metrics).
    static const TGdQtTextMetrics& Shared();

private:
    // Looks texts up by view, without making a string.
    struct TTextHash {
        using is_transparent = void;
        std::size_t operator()(WideStringView text) const { return std::hash<WideStringView>{}(text); }
    };
    struct TEntry {
        TGdFont Font; // keeps the interned record, and with it the key, alive
        QFontMetrics Metrics;
        std::unordered_map<WideString, int, TTextHash, std::equal_to<>> Widths;
    };

    TEntry& EntryOf(const TGdFont& font) const;
    mutable std::unordered_map<const TGdFontData*, std::unique_ptr<TEntry>> FCache;
};
