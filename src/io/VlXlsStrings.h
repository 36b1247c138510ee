#pragma once

#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Reads the bytes of one record and of the CONTINUE records after it as one sequence. Every read
// is checked against the bytes present and raises EXlsError "读取记录出错" past them.
class TXlsCursor {
public:
    explicit TXlsCursor(std::vector<std::span<const std::uint8_t>> segments, std::size_t offset = 0);

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    void Skip(std::size_t count);
    std::vector<std::uint8_t> Bytes(std::size_t count);
    // count characters, 8-bit (widened byte by byte) or UTF-16; at the start of each CONTINUE
    // record an option byte tells whether the rest of the characters are 8-bit or UTF-16.
    WideString Chars(std::size_t count, bool wide);

    std::size_t Remaining() const { return FRemaining; }
    bool AtEnd() const { return FRemaining == 0; }

private:
    void NextSegmentIfDone();
    [[noreturn]] static void PastEnd();

    std::vector<std::span<const std::uint8_t>> FSegments;
    std::size_t FSegment = 0;
    std::size_t FOffset = 0;
    std::size_t FRemaining = 0;
};

// Option bits of XLUnicodeString and XLUnicodeRichExtendedString.
constexpr std::uint8_t xsoWide = 0x01;
constexpr std::uint8_t xsoPhonetic = 0x04;
constexpr std::uint8_t xsoRichText = 0x08;

// One XLUnicodeRichExtendedString: the text, and the rich-text runs and phonetic data kept as bytes
// (most strings have neither, so they are kept apart).
struct TXlsString {
    struct TFormatting {
        std::vector<std::uint8_t> Runs;     // 4 bytes per run
        std::vector<std::uint8_t> Phonetic; // the phonetic block as stored
    };

    WideString Text;
    std::uint8_t Options = 0;
    std::uint16_t RunCount = 0;
    std::unique_ptr<TFormatting> Formatting; // nullptr when the string has neither

    std::span<const std::uint8_t> Runs() const { return Formatting ? std::span(Formatting->Runs) : std::span<const std::uint8_t>(); }
    std::span<const std::uint8_t> Phonetic() const
    {
        return Formatting ? std::span(Formatting->Phonetic) : std::span<const std::uint8_t>();
    }
};

// Reads an XLUnicodeRichExtendedString (shared strings): 16-bit count, options, runs, phonetic data.
TXlsString ReadRichString(TXlsCursor& cursor);

// Reads an XLUnicodeString with an 8- or 16-bit character count.
enum TXlsCountWidth { xcw8, xcw16 };
WideString ReadUnicodeString(TXlsCursor& cursor, TXlsCountWidth countWidth);

// The shared strings of a workbook (SST), indexed by LABELSST.
class TShareStrList {
public:
    void Add(TXlsString string) { FStrings.push_back(std::move(string)); }
    void Reserve(std::size_t count) { FStrings.reserve(count); }
    std::size_t Count() const { return FStrings.size(); }
    // The string at index, nullptr when the index is outside the list.
    const TXlsString* Find(std::uint32_t index) const { return index < FStrings.size() ? &FStrings[index] : nullptr; }

private:
    std::vector<TXlsString> FStrings;
};
