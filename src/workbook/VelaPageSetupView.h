#pragma once

class TGdCustomPageSetup;

// What runs the page setup dialog on a sheet's page setup: the application's window, which the
// workbook layer reaches only through this.
class IVelaPageSetupView {
public:
    virtual ~IVelaPageSetupView() = default;
    // Shows the dialog modally on Setup; true when the user confirmed and Setup took the values.
    virtual bool RunPageSetup(TGdCustomPageSetup& Setup) = 0;
};
