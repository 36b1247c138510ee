#pragma once

#include "history/GdGridCommands.h"
#include "platform/GdPicture.h"

// A picture appended to a grid's list as a step of its edit history: undo drops the entry again,
// redo appends it anew, so the picture takes the same number each time.
class TGdGridAddPictureCommand final : public TGdGridBaseCommand {
public:
    TGdGridAddPictureCommand(TGdCustomGrid& Grid, TGdPicture Picture) : TGdGridBaseCommand(Grid), FPicture(std::move(Picture)) {}
    WideString GetCommandName() const override { return u"AddPictureCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    TGdPicture FPicture;
};

// Appends the picture through the grid's edit history when it has one; its number.
int AddPictureAsStep(TGdCustomGrid& Grid, TGdPicture Picture);
