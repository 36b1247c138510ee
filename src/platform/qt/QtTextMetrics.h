#pragma once

#include "platform/GdTextMetrics.h"

#include <QFontMetrics>

#include <memory>
#include <unordered_map>

// Text measured with the installed fonts, as the Qt canvases draw it. For the user-interface
// thread only: it caches the metrics of recently used fonts.
class TGdQtTextMetrics final : public IGdTextMetrics {
public:
    TGdFontMetrics FontMetrics(const TGdFont& font) const override;
    int TextWidth(const TGdFont& font, WideStringView text) const override;

    // The process-wide instance the Qt canvases and hosts share (it caches font metrics).
    static const TGdQtTextMetrics& Shared();

private:
    const QFontMetrics& MetricsOf(const TGdFont& font) const;

    struct TEntry {
        TGdFont Font; // keeps the interned record, and with it the key, alive
        QFontMetrics Metrics;
    };
    mutable std::unordered_map<const TGdFontData*, std::unique_ptr<TEntry>> FCache;
};
