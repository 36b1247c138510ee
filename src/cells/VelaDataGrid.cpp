/*
 * Constructs the grid and lets its commander fill the default popup menu.
 */
#include "cells/VelaDataGrid.h"

TVelaDataGrid::TVelaDataGrid(const TFormulaHostFactory& MakeFormulaHost) : TGdCustomDataGrid(MakeFormulaHost)
{
    FCommander.FillMenu(GetDefaultPopupMenu());
}
