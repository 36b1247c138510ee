#pragma once

// The protection page of the format cells dialog: locked and hidden.
#include "app/GdCheckSetting.h"

class TGdCustomGrid;
class TGridHelper;

struct TGdProtectionPage {
    TGdCheckSetting Locked;
    TGdCheckSetting Hidden;

    void Load(TGdCustomGrid& Sheet, TGridHelper& Helper);
    // Writes the boxes the user changed to every cell of the selection's ranges.
    void Apply(TGdCustomGrid& Sheet) const;
};
