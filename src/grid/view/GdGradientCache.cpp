/*
 * Draws each vertical gradient of a colour pair and size once into a bitmap and hands that bitmap
 * out by reference on later calls. Once the map holds Limit entries, a miss empties the whole map,
 * which ends every reference returned before.
 */
#include "grid/view/GdGradientCache.h"

#include <functional>

std::size_t TGdGradientCache::TKeyHash::operator()(const TKey& Key) const
{
    // The two colours fill one word and the size fills another, and the two words are mixed
    // together for the final hash.
    const std::size_t colours = (std::size_t{Key.From} << 32) ^ Key.To;
    const std::size_t size = (static_cast<std::size_t>(static_cast<unsigned>(Key.Width)) << 16) ^ static_cast<unsigned>(Key.Height);
    return std::hash<std::size_t>{}(colours ^ (size * 0x9E3779B97F4A7C15ull));
}

const TGdBitmap& TGdGradientCache::Vertical(const TGdCanvas& Canvas, TColor From, TColor To, TSize Size)
{
    const TKey key{From, To, Size.cx, Size.cy};
    if (const auto found = FBitmaps.find(key); found != FBitmaps.end()) return found->second;
    if (FBitmaps.size() >= Limit) FBitmaps.clear();
    TGdBitmap& bitmap = FBitmaps.try_emplace(key, Size.cx, Size.cy).first->second;
    Canvas.CreateBitmapCanvas(bitmap)->GradientFill(bitmap.Bounds(), From, To, TGdGradientDirection::gdVertical);
    return bitmap;
}
