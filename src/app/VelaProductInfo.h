#pragma once

#include "platform/WideString.h"

#include <string>

// What the build tells the window: the version the About box shows and the addresses the help
// commands open (an empty address disables its command).
struct TVelaProductInfo {
    WideString Version;
    std::string HelpUrl;
    std::string ContactUrl; // a mailto: address
    std::string UpdateUrl;
};

// The version and addresses this build was configured with (VELA_HELP_URL, VELA_CONTACT_URL and
// VELA_UPDATE_URL, empty by default).
TVelaProductInfo BuiltProductInfo();
