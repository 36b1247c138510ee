/*
 * Pairs the header cell class with the text-box cell class.
 */
#include "cells/GdStdCells.h"

TGdDefaultCellClasses StandardCellClasses() { return {CellClassOf<TGxProFixedCell>(), CellClassOf<TGdTextBoxCell>()}; }
