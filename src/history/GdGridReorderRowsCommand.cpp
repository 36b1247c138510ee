/*
 * Reorders rows from FTop by FOrder; undo applies the inverse order.
 */
#include "history/GdGridCommands.h"

#include "core/GdStableOrder.h"
#include "grid/GXGrid.h"

void TGdGridReorderRowsCommand::DoExecute() { FGrid.DoReorderRows(FTop, FOrder); }

void TGdGridReorderRowsCommand::DoUndo() { FGrid.DoReorderRows(FTop, InvertOrder(FOrder)); }
