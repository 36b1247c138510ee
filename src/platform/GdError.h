#pragma once

#include "platform/WideString.h"

#include <exception>
#include <string>

// The base of every failure the engine raises. It carries the fixed message shown to the user
// (most are Chinese); what() gives it as UTF-8.
class EGdError : public std::exception {
public:
    explicit EGdError(WideString message);
    const WideString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    WideString FMessage;
    std::string FUtf8;
};
