#pragma once

#include "grid/model/GdGridClasses.h"
#include "platform/GdFont.h"
#include "style/GdGridStyle.h"

#include <memory>
#include <optional>

// One cell's value kept for writing back later, with the cell's own style and font when the mode
// carries formats. Writing back stores the value itself (not a text to be read again), so the
// value type, the number format and the style come back exactly; the cell's dependents then
// recalculate.
class TGdCellValueHolder {
public:
    virtual ~TGdCellValueHolder() = default;
    TGdCellValueHolder(const TGdCellValueHolder&) = delete;
    TGdCellValueHolder& operator=(const TGdCellValueHolder&) = delete;

    TGdGridPasteMode GetMode() const { return FMode; }
    // The kept style, or nil.
    const TGdGridStyle* GetStyle() const { return FStyle.get(); }
    // Writes the kept style and font (when there are any), then the value (when the mode carries
    // values: PasteCarriesValue).
    void ApplyTo(TGdCell& Cell) const;

    // Keeps Style, and with KeepFont the font too (nullopt: the grid's font).
    void KeepFormat(const TGdGridStyle& Style, bool KeepFont, const std::optional<TGdFont>& Font);
    // Keeps the cell type's settings, written back before the value.
    void KeepSettings(TGdCellSettings Settings) { FSettings = std::move(Settings); }
    const std::optional<TGdCellSettings>& GetSettings() const { return FSettings; }

protected:
    explicit TGdCellValueHolder(TGdGridPasteMode Mode) : FMode(Mode) {}
    virtual void ApplyValue(TGdCell& Cell) const = 0;

private:
    TGdGridPasteMode FMode;
    std::unique_ptr<TGdGridStyle> FStyle;
    bool FKeepsFont = false;
    std::optional<TGdFont> FFont;
    std::optional<TGdCellSettings> FSettings;
};

class TGdCellNullValueHolder final : public TGdCellValueHolder {
public:
    explicit TGdCellNullValueHolder(TGdGridPasteMode Mode) : TGdCellValueHolder(Mode) {}

protected:
    void ApplyValue(TGdCell& Cell) const override;
};

class TGdCellNumberValueHolder final : public TGdCellValueHolder {
public:
    TGdCellNumberValueHolder(TGdGridPasteMode Mode, double Number) : TGdCellValueHolder(Mode), FNumber(Number) {}
    double GetNumber() const { return FNumber; }

protected:
    void ApplyValue(TGdCell& Cell) const override;

private:
    double FNumber;
};

class TGdCellIntegerValueHolder final : public TGdCellValueHolder {
public:
    TGdCellIntegerValueHolder(TGdGridPasteMode Mode, int Number) : TGdCellValueHolder(Mode), FNumber(Number) {}
    int GetNumber() const { return FNumber; }

protected:
    void ApplyValue(TGdCell& Cell) const override;

private:
    int FNumber;
};

class TGdCellStringValueHolder final : public TGdCellValueHolder {
public:
    TGdCellStringValueHolder(TGdGridPasteMode Mode, WideString Text) : TGdCellValueHolder(Mode), FText(std::move(Text)) {}
    const WideString& GetText() const { return FText; }

protected:
    void ApplyValue(TGdCell& Cell) const override;

private:
    WideString FText;
};

// A formula as it stood in the cell at (SourceCol, SourceRow): written into another cell, its
// relative references move by the distance between the two; then it is calculated.
class TGdCellFormulaValueHolder final : public TGdCellValueHolder {
public:
    TGdCellFormulaValueHolder(TGdGridPasteMode Mode, WideString Text, int SourceCol, int SourceRow)
        : TGdCellValueHolder(Mode), FText(std::move(Text)), FSourceCol(SourceCol), FSourceRow(SourceRow)
    {
    }
    const WideString& GetText() const { return FText; }

protected:
    void ApplyValue(TGdCell& Cell) const override;

private:
    WideString FText;
    int FSourceCol;
    int FSourceRow;
};

// The cell's value in a holder of its type; with WithFormat (and a mode that carries formats) the
// holder keeps the cell's own style and font, and for pmPasteNormal its type settings. A value type without a holder raises EGdError
// "not support ValueType".
std::unique_ptr<TGdCellValueHolder> CaptureCellValue(const TGdCell& Cell, TGdGridPasteMode Mode, bool WithFormat);
// Whether a cell holds nothing a holder would keep: no value, the default style, the grid's font,
// no type settings.
bool IsBlankCell(const TGdCell& Cell);
