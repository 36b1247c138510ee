#pragma once

#include "platform/WideString.h"

#include <string>
#include <string_view>

// Conversions between the three encodings the system meets: UTF-8 (8-bit strings in memory),
// UTF-16 (WideString) and the ANSI code page 936 (GBK: files, 8-bit clipboard text, byte counts).
// Nothing else in the system converts text.
//
// Bad input never throws and never loses text silently:
// - an invalid or truncated sequence in UTF-8 or GBK input becomes U+FFFD, one per invalid byte,
//   and decoding resumes at the next byte;
// - an unpaired UTF-16 surrogate becomes U+FFFD in UTF-8 output and '?' in GBK output;
// - a character that GBK cannot represent becomes '?' in GBK output, one per character,
//   as the platform's own conversion does.

WideString Utf8ToWide(std::string_view utf8);
// True when every byte belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);
std::string WideToUtf8(WideStringView wide);
// WideToUtf8 appended to out, for writers of many texts that keep one buffer.
void AppendWideAsUtf8(std::string& out, WideStringView wide);

WideString AnsiToWide(std::string_view ansi);
std::string WideToAnsi(WideStringView wide);

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

constexpr char16_t ReplacementCharacter = u'\uFFFD';
constexpr char AnsiDefaultChar = '?';
