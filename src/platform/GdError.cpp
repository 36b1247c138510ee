/*
 * Converts the message to UTF-8 once, in the constructor, so what() only returns the stored copy.
 */
#include "platform/GdError.h"

#include "platform/TextCodec.h"

EGdError::EGdError(WideString message) : FMessage(std::move(message)), FUtf8(WideToUtf8(FMessage)) {}
