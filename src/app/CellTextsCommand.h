#pragma once

#include "history/GdGridCommands.h"

#include <algorithm>
#include <vector>

// New texts for cells of one grid with the texts they replace, all characters in one buffer:
// gathering many costs no allocation per cell.
class TGdCellTextBatch {
public:
    // Adds the cell at (Col, Row), which holds Old, with the new text AppendNew appends to the
    // buffer it is given. A text equal to Old is dropped: false.
    template <class TAppendNew>
    bool Add(int Col, int Row, WideStringView Old, TAppendNew&& AppendNew)
    {
        const std::size_t at = FTexts.size();
        FTexts.append(Old);
        AppendNew(FTexts);
        const std::size_t newLength = FTexts.size() - at - Old.size();
        if (newLength == Old.size() && std::ranges::equal(Old, WideStringView(FTexts).substr(at + Old.size()))) {
            FTexts.resize(at);
            return false;
        }
        FChanges.push_back({Col, Row, at, Old.size(), newLength});
        return true;
    }
    // The new text of the cell added last.
    WideStringView LastNewText() const { return NewText(FChanges.back()); }
    // Gives every cell of the grid its new text (New) or its old one, as it stands.
    void Store(TGdCustomGrid& Grid, bool New) const;

private:
    struct TChange {
        int Col;
        int Row;
        std::size_t At; // the old text, the new one right after it
        std::size_t OldLength;
        std::size_t NewLength;
    };
    WideStringView NewText(const TChange& Change) const { return WideStringView(FTexts).substr(Change.At + Change.OldLength, Change.NewLength); }

    std::vector<TChange> FChanges;
    WideString FTexts;
};

// Texts stored into cells of one grid as they stand, as replacing within texts does: none is read
// as a formula, number or date, so a text cell stays a text cell. Undo writes back the texts the
// cells held before. Meant for cells that hold texts; styles and row heights are left alone.
// Made once the cells hold their new texts, and recorded as done.
class TGdCellTextsCommand final : public TGdGridBaseCommand {
public:
    TGdCellTextsCommand(TGdCustomGrid& Grid, TGdCellTextBatch Texts);
    WideString GetDescription() const override { return u"编辑"; }
    WideString GetCommandName() const override { return u"CellTextsCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    void Store(bool New);

    TGdCellTextBatch FTexts;
};
