/*
 * Creates the line's style on first access and relays each of its changes to the stored callback.
 */
#include "grid/GdGridRowCol.h"

TGdGridStyle& TGdGridLineData::GetStyle()
{
    if (!FStyle) {
        FStyle = std::make_unique<TGdGridStyle>();
        FStyle->OnChange = [this](TGdGridResObject&) {
            if (FOnStyleChange) FOnStyleChange();
        };
    }
    return *FStyle;
}
