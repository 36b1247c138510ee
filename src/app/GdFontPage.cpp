/*
 * Backs the font page with plain state. Load reads each font attribute across the selection as an
 * optional, shows the values that came back, and folds them into FBase. The click and type
 * handlers replace an edit's text and raise that setting's changed flag. NameIndex, ShapeIndex and
 * SizeIndex look the edit text up in its list again on every call. PreviewFont lays what the page
 * shows over FBase. Refusal and Apply look only at the settings whose flags are raised.
 * FontNameList builds the name list the dialog passes to SetFontNames.
 */
#include "app/GdFontPage.h"

#include "app/GdScratchIntLists.h"
#include "app/GdSelectionAttribute.h"
#include "cells/GdCellItems.h"
#include "core/GdNumberText.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>

namespace {

// These are the inclusive bounds a size must meet in SizeOf, so both 1 and 409 are accepted.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 409;

// Copies the fixed captions into WideStrings so that EntryOf can search them like the name list. A
// new vector is built on each call.
template <std::size_t N>
std::vector<WideString> ListOf(const std::array<WideStringView, N>& Captions)
{
    return {Captions.begin(), Captions.end()};
}

std::optional<int> EntryOf(const std::vector<WideString>& Items, WideStringView Text)
{
    // IndexOfText's negative "no entry" result becomes nothing, so callers can test the optional.
    const int index = IndexOfText(Items, Text);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

// The shape entry of a style set: bold and italic as they stand; none for a font whose only
// styles are underline or strike-out.
std::optional<int> ShapeOf(TFontStyles Styles)
{
    // Bold adds 1 and italic adds 2, giving the FontShapeCaptions index 0-3. For example, bold,
    // italic and underline give 3, and italic alone gives 2.
    const int shape = (Styles.Contains(fsBold) ? 1 : 0) + (Styles.Contains(fsItalic) ? 2 : 0);
    if (shape == 0 && !Styles.Empty()) return std::nullopt;
    return shape;
}

std::optional<int> SizeOf(WideStringView Text)
{
    // For example, "12" gives 12, while "0", "410" and text that TextToInteger cannot read all
    // give nothing.
    const std::optional<int> size = TextToInteger(Text);
    if (!size || *size < MinFontSize || *size > MaxFontSize) return std::nullopt;
    return size;
}

// Sets or clears strike-out alone in the font of every cell of the selection's ranges.
void SetStrikeOut(TGdCustomGrid& Sheet, bool On)
{
    // Each cell's font is copied, has its one flag changed, and is written back, so bold, italic
    // and underline stay as that cell has them. Cells takes the column first.
    TGdScratchIntLists lists;
    TGridHelper(lists).ForEachCellIn(Sheet, SelectedRanges(Sheet), false, [On](TGdCustomGrid& grid, int row, int col) {
        TGdCell& cell = grid.Cells(col, row);
        TGdFont font = cell.GetFont();
        TFontStyles styles = font.GetStyle();
        font.SetStyle(styles.Set(fsStrikeOut, On));
        cell.SetFont(font);
        return true;
    });
}

} // namespace

// Installed is taken by value so that it can be appended to and moved from. Mapped names it lacks
// are added first; then empty names are dropped and a later name equal to an earlier one is
// skipped, so the first spelling wins before the sort.
std::vector<WideString> FontNameList(std::vector<WideString> Installed, const std::vector<WideString>& Mapped)
{
    for (const WideString& name : Mapped)
        if (IndexOfText(Installed, name) < 0) Installed.push_back(name);
    std::vector<WideString> names;
    for (WideString& name : Installed)
        if (!name.empty() && IndexOfText(names, name) < 0) names.push_back(std::move(name));
    std::sort(names.begin(), names.end());
    return names;
}

void TGdFontPage::Load(TGdCustomGrid& Sheet, TGridHelper& Helper)
{
    // sheetFont is a separate copy because FBase is changed below, while read must keep returning
    // the unchanged sheet font for positions without a cell.
    FBase = Sheet.GetFont();
    const TGdFont sheetFont = FBase;
    const auto read = [&sheetFont](const TGdCell* cell) -> const TGdFont& { return cell ? cell->GetFont() : sheetFont; };
    // Names compare ignoring case: they are read folded to one entry of a one-item list.
    const std::optional<std::string> name = UniformAttribute<std::string>(Sheet, Helper, [&](const TGdCell* cell) {
        std::string text = read(cell).GetName();
        // The cast to unsigned char keeps tolower's argument in its defined range for bytes above
        // 127.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    });
    const auto size = UniformAttribute<int>(Sheet, Helper, [&](const TGdCell* cell) { return read(cell).GetSize(); });
    const auto color = UniformAttribute<TColor>(Sheet, Helper, [&](const TGdCell* cell) { return read(cell).GetColor(); });
    const auto styles = UniformAttribute<TFontStyles>(Sheet, Helper, [&](const TGdCell* cell) { return read(cell).GetStyle(); });
    const auto strikeOut = UniformAttribute<bool>(Sheet, Helper, [&](const TGdCell* cell) {
        return read(cell).GetStyle().Contains(fsStrikeOut);
    });

    if (name) {
        // The current cell's spelling of the common name.
        const WideString shown = Utf8ToWide(Sheet.GetSelection().GetCurrentFont().GetName());
        // When IndexOfText matches the folded name against the current cell's name, the edit shows
        // that cell's spelling; otherwise it shows the lower-case folded name.
        FNameText = IndexOfText({shown}, Utf8ToWide(*name)) == 0 ? shown : Utf8ToWide(*name);
        FBase.SetName(WideToUtf8(FNameText));
    }
    if (size) {
        // Without a common size, the size edit keeps the text it already had, which is "12" on a
        // fresh page.
        FSizeText = Utf8ToWide(std::to_string(*size));
        FBase.SetSize(*size);
    }
    // FColor stays empty when no colour came back, and Apply then writes a colour only if
    // ChooseColor is called.
    FColor = color;
    if (color) FBase.SetColor(*color);
    const std::optional<int> shape = styles ? ShapeOf(*styles) : std::nullopt;
    // The shape edit is empty when the styles came back as nothing or ShapeOf refused them, so
    // ShapeIndex finds no entry.
    FShapeText = shape ? WideString(FontShapeCaptions[static_cast<std::size_t>(*shape)]) : WideString();
    // The values 1 and 0 are the UnderlineCaptions entries for single underline and none.
    FUnderline = styles ? std::optional<int>(styles->Contains(fsUnderline) ? 1 : 0) : std::nullopt;
    if (styles) FBase.SetStyle(*styles);
    // While StrikeOut is Grey, PreviewFont leaves strike-out as FBase has it.
    StrikeOut.Load(strikeOut);
}

void TGdFontPage::ClickName(int Index)
{
    // Indexes outside the list are ignored. A valid click goes through TypeName, so a click and
    // typing the same text leave identical state.
    if (Index < 0 || static_cast<std::size_t>(Index) >= FNames.size()) return;
    TypeName(FNames[static_cast<std::size_t>(Index)]);
}

void TGdFontPage::TypeName(WideStringView Text)
{
    FNameText = WideString(Text);
    FNameChanged = true;
}

void TGdFontPage::ClickShape(int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= FontShapeCaptions.size()) return;
    TypeShape(FontShapeCaptions[static_cast<std::size_t>(Index)]);
}

void TGdFontPage::TypeShape(WideStringView Text)
{
    FShapeText = WideString(Text);
    FShapeChanged = true;
}

void TGdFontPage::ClickSize(int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= FontSizeCaptions.size()) return;
    TypeSize(FontSizeCaptions[static_cast<std::size_t>(Index)]);
}

void TGdFontPage::TypeSize(WideStringView Text)
{
    FSizeText = WideString(Text);
    FSizeChanged = true;
}

void TGdFontPage::SelectUnderline(int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= UnderlineCaptions.size()) return;
    FUnderline = Index;
    FUnderlineChanged = true;
}

// ChooseColor always stores a colour, so a raised FColorChanged comes with a value in FColor.
void TGdFontPage::ChooseColor(TColor Color)
{
    // No colour ("Auto") is the window text colour for a font: clNone would paint nothing visible.
    FColor = Color == clNone ? clWindowText : Color;
    FColorChanged = true;
}

// The index is worked out from the edit text each time, which is how typing text equal to an entry
// selects that entry.
std::optional<int> TGdFontPage::NameIndex() const { return EntryOf(FNames, FNameText); }
std::optional<int> TGdFontPage::ShapeIndex() const { return EntryOf(ListOf(FontShapeCaptions), FShapeText); }
std::optional<int> TGdFontPage::SizeIndex() const { return EntryOf(ListOf(FontSizeCaptions), FSizeText); }

TGdFont TGdFontPage::PreviewFont() const
{
    // FBase already holds the sheet font plus the common values from Load. Each setting below
    // overrides it only when the page has a usable value: a listed name, a valid size or a known
    // shape.
    TGdFont font = FBase;
    if (const auto name = NameIndex()) font.SetName(WideToUtf8(FNames[static_cast<std::size_t>(*name)]));
    if (const auto size = SizeOf(FSizeText)) font.SetSize(*size);
    if (FColor) font.SetColor(*FColor);
    TFontStyles styles = font.GetStyle();
    // Bit 0 of the shape index is bold and bit 1 is italic. For example, index 3 sets both, and
    // index 0 clears both.
    if (const auto shape = ShapeIndex()) styles.Set(fsBold, (*shape & 1) != 0).Set(fsItalic, (*shape & 2) != 0);
    if (FUnderline) styles.Set(fsUnderline, *FUnderline != 0);
    if (StrikeOut.State != TGdCheckState::Grey) styles.Set(fsStrikeOut, StrikeOut.IsChecked());
    font.SetStyle(styles);
    return font;
}

std::optional<WideString> TGdFontPage::Refusal() const
{
    // Only a size the user changed is checked, so a size text that was only loaded is never
    // refused. For example, typing "410" or clearing the edit gives the range message.
    if (FSizeChanged && !SizeOf(FSizeText)) return WideString(FontSizeRangeMessage);
    return std::nullopt;
}

void TGdFontPage::Apply(TGdCustomGrid& Sheet) const
{
    TGdGridSelection& selection = Sheet.GetSelection();
    // Each setting is written only when its flag is raised and its value is usable. A typed name
    // that matches no list entry, or an invalid size, is silently not written.
    if (FSizeChanged)
        if (const auto size = SizeOf(FSizeText)) selection.SetFontSize(*size);
    if (FColorChanged && FColor) selection.SetFontColor(*FColor);
    if (FNameChanged)
        if (const auto name = NameIndex()) selection.SetFontName(WideToUtf8(FNames[static_cast<std::size_t>(*name)]));
    if (FShapeChanged)
        if (const auto shape = ShapeIndex()) {
            selection.SetBold((*shape & 1) != 0);
            selection.SetItalic((*shape & 2) != 0);
        }
    // Strike-out goes cell by cell through SetStrikeOut rather than through a selection setter.
    if (StrikeOut.Changed) SetStrikeOut(Sheet, StrikeOut.IsChecked());
    if (FUnderlineChanged && FUnderline) selection.SetUnderline(*FUnderline != 0);
}
