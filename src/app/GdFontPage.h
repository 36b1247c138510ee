#pragma once

// The font page of the format cells dialog: name, shape, size, underline, strike-out and colour.
// Each setting counts as changed only by the user's handlers; OK writes only those, and each
// style only as its own flag on every cell, so styles the user left alone stay as each cell has
// them.
#include "app/GdCheckSetting.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"

#include <array>
#include <optional>
#include <vector>

class TGdCustomGrid;
class TGridHelper;

inline constexpr std::array<WideStringView, 4> FontShapeCaptions{u"常规", u"加粗", u"倾斜", u"加粗 倾斜"};
inline constexpr std::array<WideStringView, 16> FontSizeCaptions{u"6",  u"8",  u"9",  u"10", u"12", u"14", u"16", u"18",
                                                                  u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
inline constexpr std::array<WideStringView, 2> UnderlineCaptions{u"无", u"单下划线"};
inline constexpr const char16_t* FontSizeRangeMessage = u"字号必须是1到409之间的整数";

// The font list: the installed families and the names the font mapping knows, each once
// (ignoring case), sorted.
std::vector<WideString> FontNameList(std::vector<WideString> Installed, const std::vector<WideString>& Mapped);

class TGdFontPage {
public:
    void SetFontNames(std::vector<WideString> Names) { FNames = std::move(Names); }
    const std::vector<WideString>& FontNames() const { return FNames; }

    // Shows the cells' common font settings; a position without a cell has the sheet's font.
    void Load(TGdCustomGrid& Sheet, TGridHelper& Helper);

    // The user's handlers: a click copies the entry into its edit, typing selects the equal entry.
    void ClickName(int Index);
    void TypeName(WideStringView Text);
    void ClickShape(int Index);
    void TypeShape(WideStringView Text);
    void ClickSize(int Index);
    void TypeSize(WideStringView Text);
    void SelectUnderline(int Index);
    void ClickStrikeOut() { StrikeOut.Click(); }
    void ChooseColor(TColor Color);

    const WideString& NameText() const { return FNameText; }
    const WideString& ShapeText() const { return FShapeText; }
    const WideString& SizeText() const { return FSizeText; }
    // The list entries equal to the edits; nothing when there is none.
    std::optional<int> NameIndex() const;
    std::optional<int> ShapeIndex() const;
    std::optional<int> SizeIndex() const;
    std::optional<int> Underline() const { return FUnderline; }
    std::optional<TColor> Color() const { return FColor; }
    TGdCheckSetting StrikeOut;

    // The preview's font: the sheet's font with what the page shows.
    TGdFont PreviewFont() const;

    // What OK would refuse: the message for a changed size that is not a whole number 1-409.
    std::optional<WideString> Refusal() const;
    // Writes the changed settings to the selection's ranges.
    void Apply(TGdCustomGrid& Sheet) const;

private:
    std::vector<WideString> FNames;
    TGdFont FBase;
    WideString FNameText;
    WideString FShapeText;
    WideString FSizeText = u"12";
    std::optional<int> FUnderline;
    std::optional<TColor> FColor;
    bool FNameChanged = false;
    bool FShapeChanged = false;
    bool FSizeChanged = false;
    bool FUnderlineChanged = false;
    bool FColorChanged = false;
};
