#pragma once

#include "cells/GdFooterGrid.h"
#include "cells/VelaDataGrid.h"
#include "platform/headless/FakeChildControls.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

// A sheet in a 400 x 300 window with a footer of two rows docked below its data.
struct TFooterSheet : TInputSheet {
    explicit TFooterSheet(int footerRows = 2) { Data().SetFooterRowCount(footerRows); }

    TVelaDataGrid& Data() { return *Sheet; }
    TGdFooterGrid& Footer() { return *Data().GetFooterGrid(); }
    // The footer's window inside the sheet's, and the host the footer paints in.
    TGdFakeChildWindow& FooterWindow() { return dynamic_cast<TGdFakeChildWindow&>(*Host.Children().at(0)); }
    TGdFakeWindowHost& FooterHost() { return FooterWindow().ContentHost(); }
};
