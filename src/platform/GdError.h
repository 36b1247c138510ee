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

// An index or count outside what an operation accepts (an index beyond a list's capacity).
class EGdRangeError : public EGdError {
public:
    using EGdError::EGdError;
};

// A text that is not the number or date asked for, or a number that does not fit the type asked for.
class EGdConvertError : public EGdError {
public:
    using EGdError::EGdError;
};

// Bytes read from a stream that are missing or do not form what the reader expects.
class EGdStreamError : public EGdError {
public:
    using EGdError::EGdError;
};
