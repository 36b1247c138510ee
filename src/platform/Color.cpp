#include "platform/Color.h"

#include <array>

namespace {

// The classic Windows scheme.
constexpr std::array<TColor, SystemColorCount> ClassicSystemColors = {
    0xC8D0D4, // scroll bar
    0xA56E3A, // desktop background
    0x6A240A, // active caption
    0x808080, // inactive caption
    0xC8D0D4, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC8D0D4, // active border
    0xC8D0D4, // inactive border
    0x808080, // application workspace
    0x6A240A, // highlight
    0xFFFFFF, // highlight text
    0xC8D0D4, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC8D0D4, // inactive caption text
    0xFFFFFF, // button highlight
    0x404040, // 3-D dark shadow
    0xC8D0D4, // 3-D light
    0x000000, // info text
    0xE1FFFF, // info background
    0xC0C0C0, // (unused index 25)
    0x800000, // hot-tracked item
    0xF0CAA6, // active caption gradient
    0xC0C0C0, // inactive caption gradient
    0x6A240A, // menu highlight
    0xC8D0D4, // menu bar
};

class TClassicPalette final : public IGdPalette {
public:
    TColor SystemColor(int index) const override
    {
        if (index < 0 || index >= SystemColorCount) return clBlack;
        return ClassicSystemColors[static_cast<std::size_t>(index)];
    }
};

} // namespace

const IGdPalette& ClassicPalette()
{
    static const TClassicPalette palette;
    return palette;
}

TColor ColorToRGB(TColor color, const IGdPalette& palette)
{
    if (!IsSystemColor(color)) return color;
    return palette.SystemColor(SystemColorIndex(color));
}
