#pragma once

#include "cells/GdDataGrid.h"
#include "cells/GdGridCommander.h"

// The data grid an application places on its window; a workbook's sheets are made as one. Its
// own menu offers the standard edits through its commander.
class TVelaDataGrid : public TGdCustomDataGrid {
public:
    explicit TVelaDataGrid(const TFormulaHostFactory& MakeFormulaHost = {});

private:
    TGdGridCommander FCommander{*this};
};
