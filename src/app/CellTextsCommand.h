#pragma once

#include "history/GdGridCommands.h"

#include <vector>

// Texts stored into cells of one grid as they stand, as replacing within texts does: none is read
// as a formula, number or date, so a text cell stays a text cell. Undo writes back the texts the
// cells held before. Meant for cells that hold texts; styles and row heights are left alone.
class TGdCellTextsCommand final : public TGdGridBaseCommand {
public:
    struct TChange {
        int Col;
        int Row;
        WideString OldText;
        WideString NewText;
    };
    TGdCellTextsCommand(TGdCustomGrid& Grid, std::vector<TChange> Changes);
    WideString GetDescription() const override { return u"编辑"; }
    WideString GetCommandName() const override { return u"CellTextsCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    void Store(WideString TChange::*Text);

    std::vector<TChange> FChanges;
};

// Stores the texts through the grid's edit history when it has one, else directly.
void StoreCellTexts(TGdCustomGrid& Grid, std::vector<TGdCellTextsCommand::TChange> Changes);
