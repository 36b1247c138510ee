#pragma once

#include "cells/GdDataGrid.h"

// The data grid an application places on its window; a workbook's sheets are made as one.
class TVelaDataGrid : public TGdCustomDataGrid {
public:
    using TGdCustomDataGrid::TGdCustomDataGrid;
};
