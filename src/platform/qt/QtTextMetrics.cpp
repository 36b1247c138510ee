#include "platform/qt/QtTextMetrics.h"

#include "platform/qt/QtFonts.h"
#include "platform/qt/QtText.h"

#include <algorithm>

namespace {

constexpr std::size_t CacheLimit = 256;

} // namespace

const TGdQtTextMetrics& TGdQtTextMetrics::Shared()
{
    static const TGdQtTextMetrics metrics;
    return metrics;
}

const QFontMetrics& TGdQtTextMetrics::MetricsOf(const TGdFont& font) const
{
    const auto it = FCache.find(&font.Data());
    if (it != FCache.end()) return it->second->Metrics;
    if (FCache.size() >= CacheLimit) FCache.clear();
    auto entry = std::make_unique<TEntry>(TEntry{font, QFontMetrics(ToQFont(font))});
    const QFontMetrics& metrics = entry->Metrics;
    FCache.emplace(&font.Data(), std::move(entry));
    return metrics;
}

TGdFontMetrics TGdQtTextMetrics::FontMetrics(const TGdFont& font) const
{
    const QFontMetrics& fm = MetricsOf(font);
    TGdFontMetrics metrics;
    metrics.Ascent = fm.ascent();
    metrics.Descent = fm.descent();
    metrics.Height = metrics.Ascent + metrics.Descent;
    metrics.InternalLeading = std::max(0, metrics.Height - std::abs(font.GetHeight()));
    metrics.ExternalLeading = std::max(0, fm.leading());
    metrics.AveCharWidth = std::max(1, fm.averageCharWidth());
    return metrics;
}

int TGdQtTextMetrics::TextWidth(const TGdFont& font, WideStringView text) const
{
    return MetricsOf(font).horizontalAdvance(ToQString(text));
}
