#pragma once

#include "platform/GdBitmap.h"
#include "platform/GdCanvas.h"

#include <cstddef>
#include <unordered_map>

// Gradients drawn once per size and pair of colours into bitmaps that painting copies, so that
// header cells of the same size cost one copy each instead of a fill per pixel row.
class TGdGradientCache {
public:
    // The vertical gradient of the size, drawn by a canvas of the same kind as Canvas.
    const TGdBitmap& Vertical(const TGdCanvas& Canvas, TColor From, TColor To, TSize Size);

private:
    struct TKey {
        TColor From;
        TColor To;
        int Width;
        int Height;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& Key) const;
    };
    static constexpr std::size_t Limit = 64;

    std::unordered_map<TKey, TGdBitmap, TKeyHash> FBitmaps;
};
