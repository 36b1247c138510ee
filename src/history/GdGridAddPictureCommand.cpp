/*
 * Appends a picture to a grid, recorded as an undoable step when possible.
 */
#include "history/GdGridAddPictureCommand.h"

#include "grid/GXGrid.h"

void TGdGridAddPictureCommand::DoExecute() { FGrid.AddImage(FPicture); }

void TGdGridAddPictureCommand::DoUndo() { FGrid.RemoveLastImage(); }

int AddPictureAsStep(TGdCustomGrid& Grid, TGdPicture Picture)
{
    const int index = Grid.ImageCount();
    IGdGridCommandSink* history = Grid.GetCommandSink();
    // With no history, or inside a running command, the picture is appended directly and no nested
    // step is recorded.
    if (history && !TGdGridCommand::IsRunning())
        history->ExecuteGridCommand(std::make_unique<TGdGridAddPictureCommand>(Grid, std::move(Picture)));
    else
        Grid.AddImage(std::move(Picture));
    return index;
}
