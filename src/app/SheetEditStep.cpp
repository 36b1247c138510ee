/*
 * Brackets Steps with BeginCompound and EndCompound on the sheet's command sink, closing the
 * compound even when Steps throw before rethrowing.
 */
#include "app/SheetEditStep.h"

#include "grid/GXGrid.h"

void AsOneEditStep(TGdCustomGrid& Sheet, const WideString& Text, const std::function<void()>& Steps)
{
    IGdGridCommandSink* history = Sheet.GetCommandSink();
    if (!history) {
        Steps();
        return;
    }
    history->BeginCompound(Sheet, Text);
    try {
        Steps();
    } catch (...) {
        history->EndCompound();
        throw;
    }
    history->EndCompound();
}
