/*
 * Measures fonts and text widths with QFontMetrics. It caches one entry per font record, and
 * within each entry the widths by text. Each cache is emptied whole when it reaches its limit.
 */
#include "platform/qt/QtTextMetrics.h"

#include "platform/qt/QtFonts.h"
#include "platform/qt/QtText.h"

#include <algorithm>

namespace {

constexpr std::size_t CacheLimit = 256;      // fonts
constexpr std::size_t WidthCacheLimit = 8192; // texts per font

} // namespace

const TGdQtTextMetrics& TGdQtTextMetrics::Shared()
{
    // Built on first use; it lives until the process ends.
    static const TGdQtTextMetrics metrics;
    return metrics;
}

TGdQtTextMetrics::TEntry& TGdQtTextMetrics::EntryOf(const TGdFont& font) const
{
    const auto it = FCache.find(&font.Data());
    if (it != FCache.end()) return *it->second;
    // Clearing here invalidates references returned earlier, so FontMetrics and TextWidth keep
    // theirs only for one measurement.
    if (FCache.size() >= CacheLimit) FCache.clear();
    auto entry = std::make_unique<TEntry>(TEntry{font, QFontMetrics(ToQFont(font)), {}});
    TEntry& added = *entry;
    FCache.emplace(&font.Data(), std::move(entry));
    return added;
}

TGdFontMetrics TGdQtTextMetrics::FontMetrics(const TGdFont& font) const
{
    const QFontMetrics& fm = EntryOf(font).Metrics;
    TGdFontMetrics metrics;
    metrics.Ascent = fm.ascent();
    metrics.Descent = fm.descent();
    metrics.Height = metrics.Ascent + metrics.Descent;
    // Internal leading is the height beyond the font's own height. For example, ascent 12 plus
    // descent 3 against a font height of -13 gives 2. It is never negative.
    metrics.InternalLeading = std::max(0, metrics.Height - std::abs(font.GetHeight()));
    metrics.ExternalLeading = std::max(0, fm.leading());
    metrics.AveCharWidth = std::max(1, fm.averageCharWidth());
    return metrics;
}

int TGdQtTextMetrics::TextWidth(const TGdFont& font, WideStringView text) const
{
    TEntry& entry = EntryOf(font);
    // Looked up by view, so a hit makes no string.
    if (const auto known = entry.Widths.find(text); known != entry.Widths.end()) return known->second;
    if (entry.Widths.size() >= WidthCacheLimit) entry.Widths.clear();
    const int width = entry.Metrics.horizontalAdvance(ToQString(text));
    entry.Widths.emplace(WideString(text), width);
    return width;
}
