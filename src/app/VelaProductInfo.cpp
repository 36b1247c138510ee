/*
 * Returns the configured version, converted from UTF-8, with the three addresses.
 */
#include "app/VelaProductInfo.h"

#include "platform/TextCodec.h"

TVelaProductInfo BuiltProductInfo() { return {Utf8ToWide(VELA_VERSION), VELA_HELP_URL, VELA_CONTACT_URL, VELA_UPDATE_URL}; }
