#pragma once

// The number page and the selected cells: what the page opens on and what OK writes.
#include "platform/WideString.h"

class TGdCustomGrid;
class TGdNumberFormatPage;
class TGridHelper;

// The selection's format text; empty when the cells' formats differ.
WideString SelectionFormatText(TGdCustomGrid& Sheet, TGridHelper& Helper);

// Writes the page's format to the selection when the page was changed. Raises EGdError, before
// anything changes, for a format too long to store.
void ApplyNumberPage(const TGdNumberFormatPage& Page, TGdCustomGrid& Sheet);
