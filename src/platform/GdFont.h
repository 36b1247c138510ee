#pragma once

#include "platform/Color.h"
#include "platform/GdSet.h"

#include <cstdint>
#include <memory>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TGdSet<TFontStyle>;

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset GB2312_CHARSET = 134;

constexpr int ScreenPixelsPerInch = 96;

// The data of one font. Height is in pixels at PixelsPerInch; a negative height is the character
// height (the point size converted), a positive one the cell height, as Windows fonts have it.
struct TGdFontData {
    std::string Name = "宋体";
    int Height = -12;
    TFontStyles Style;
    TColor Color = clWindowText;
    TFontCharset Charset = GB2312_CHARSET;
    TFontPitch Pitch = TFontPitch::fpDefault;
    int PixelsPerInch = ScreenPixelsPerInch;

    friend bool operator==(const TGdFontData&, const TGdFontData&) = default;
};

// A font as a value. Its data is interned: equal fonts share one immutable record, so millions of
// cells can each hold a font for the size of a pointer, copying is cheap and comparing is a pointer
// comparison. Setters replace the record, never change a shared one.
class TGdFont {
public:
    TGdFont(); // 宋体, 9 points (height -12), GB2312, window-text colour
    explicit TGdFont(const TGdFontData& data);

    const TGdFontData& Data() const { return *FData; }
    const std::string& GetName() const { return FData->Name; }
    int GetHeight() const { return FData->Height; }
    int GetSize() const; // points, from the height and resolution
    TFontStyles GetStyle() const { return FData->Style; }
    TColor GetColor() const { return FData->Color; }
    TFontCharset GetCharset() const { return FData->Charset; }
    TFontPitch GetPitch() const { return FData->Pitch; }
    int GetPixelsPerInch() const { return FData->PixelsPerInch; }

    void SetName(const std::string& name);
    void SetHeight(int height);
    void SetSize(int points);
    void SetStyle(TFontStyles style);
    void SetColor(TColor color);
    void SetCharset(TFontCharset charset);
    void SetPitch(TFontPitch pitch);
    // Changes the resolution and scales the height with it, keeping the point size (zoom, printing).
    void SetPixelsPerInch(int pixelsPerInch);

    // True when both fonts use the same record, which interning makes the same as equal data.
    bool SharesDataWith(const TGdFont& other) const { return FData == other.FData; }
    friend bool operator==(const TGdFont& a, const TGdFont& b) { return a.FData == b.FData; }

private:
    template <typename Change>
    void Modify(Change change);

    std::shared_ptr<const TGdFontData> FData;
};
