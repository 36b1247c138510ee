#pragma once

#include "platform/WideString.h"

#include <algorithm>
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

// One XLUnicodeRichExtendedString as a TShareStrList holds it: the text, and the rich-text runs
// and phonetic data kept as bytes, all in the list's own storage.
struct TXlsString {
    WideStringView Text;
    const std::uint8_t* Formatting = nullptr; // the runs, then the phonetic block
    std::uint32_t PhoneticSize = 0;
    std::uint16_t RunCount = 0;
    std::uint8_t Options = 0;

    std::span<const std::uint8_t> Runs() const { return {Formatting, static_cast<std::size_t>(RunCount) * 4}; }
    std::span<const std::uint8_t> Phonetic() const { return {Formatting + Runs().size(), PhoneticSize}; }
};

class TShareStrList;

// Reads an XLUnicodeRichExtendedString (shared strings: 16-bit count, options, runs, phonetic
// data) and adds it to strings.
void ReadRichString(TXlsCursor& cursor, TShareStrList& strings);

// Reads an XLUnicodeString with an 8- or 16-bit character count.
enum TXlsCountWidth { xcw8, xcw16 };
WideString ReadUnicodeString(TXlsCursor& cursor, TXlsCountWidth countWidth);

// Copies of small arrays kept side by side in blocks that never move: one allocation per block
// instead of one per array.
template <typename T>
class TXlsBlockStore {
public:
    // A copy of items in the store; a long array gets a block of its own, so the current block
    // keeps its room for the short ones.
    std::span<const T> Keep(std::span<const T> items)
    {
        if (items.empty()) return {};
        T* at;
        if (items.size() > BlockSize / 4) {
            FBlocks.push_back(std::make_unique_for_overwrite<T[]>(items.size()));
            at = FBlocks.back().get();
        } else {
            if (items.size() > FFreeCount) {
                FBlocks.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
                FFree = FBlocks.back().get();
                FFreeCount = BlockSize;
            }
            at = FFree;
            FFree += items.size();
            FFreeCount -= items.size();
        }
        std::copy(items.begin(), items.end(), at);
        return {at, items.size()};
    }

private:
    static constexpr std::size_t BlockSize = 65536 / sizeof(T);
    std::vector<std::unique_ptr<T[]>> FBlocks;
    T* FFree = nullptr;
    std::size_t FFreeCount = 0;
};

// The shared strings of a workbook (SST), indexed by LABELSST. Texts and formatting bytes are
// kept once, in block stores, so a string takes no allocation of its own.
class TShareStrList {
public:
    // Adds a string with copies of its text and of its formatting: runCount runs of 4 bytes, then
    // the phonetic block.
    void Add(WideStringView text, std::uint8_t options, std::uint16_t runCount, std::span<const std::uint8_t> formatting);
    void Reserve(std::size_t count) { FStrings.reserve(count); }
    std::size_t Count() const { return FStrings.size(); }
    // The string at index, nullptr when the index is outside the list.
    const TXlsString* Find(std::uint32_t index) const { return index < FStrings.size() ? &FStrings[index] : nullptr; }

private:
    std::vector<TXlsString> FStrings;
    TXlsBlockStore<char16_t> FTexts;
    TXlsBlockStore<std::uint8_t> FFormatting;
};
