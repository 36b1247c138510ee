#pragma once

#include "platform/GdClipboard.h"
#include "platform/Geometry.h"

#include <string_view>

class TGdCustomGrid;

// What a grid asks of the clipboard's forms, which the file layer renders and reads: the forms of
// a copied range, and the paste of what another program (or a copy no longer waiting) offers.
class IGdGridClipboardForms {
public:
    virtual ~IGdGridClipboardForms() = default;
    // The forms a copy of Cells (inclusive) offers, in the order of preference.
    virtual std::vector<std::string> FormatsOf(const TGdCustomGrid& Grid, const TRect& Cells) const = 0;
    // The bytes of one form of Cells; raises EGdError when it cannot be rendered.
    virtual std::vector<std::uint8_t> Render(const TGdCustomGrid& Grid, const TRect& Cells, std::string_view Format) = 0;
    // Pastes the clipboard's content at Target's top-left cell: the named form, or with an empty
    // name the richest form offered. Raises EGdError for content that cannot be pasted, with the
    // grid unchanged.
    virtual void Paste(TGdCustomGrid& Grid, const TRect& Target, IGdClipboard& Clipboard, std::string_view Format) = 0;
};

// A grid's copied range on the clipboard. Its forms are rendered from the grid when asked; the
// grid learns when the clipboard lets go of it.
class TGdGridCopyData final : public IGdClipboardData {
public:
    TGdGridCopyData(TGdCustomGrid& Grid, const TRect& Cells, bool Cut, IGdGridClipboardForms& Forms)
        : FGrid(&Grid), FCells(Cells), FCut(Cut), FForms(Forms)
    {
    }

    // The source grid, nil once it is gone.
    TGdCustomGrid* GetGrid() const { return FGrid; }
    const TRect& GetCells() const { return FCells; }
    bool IsCut() const { return FCut; }

    std::vector<std::string> Formats() const override;
    std::vector<std::uint8_t> Render(std::string_view Format) override;
    void Released() override;

private:
    friend class TGdCustomGrid;
    void Detach() { FGrid = nullptr; }

    TGdCustomGrid* FGrid;
    TRect FCells;
    bool FCut;
    IGdGridClipboardForms& FForms;
};
