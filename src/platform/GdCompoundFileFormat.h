/*
 * Holds the fixed numbers of the compound file layout: header and directory entry sizes, field
 * offsets, the special values that end or mark sector chains, and the rule by which directory
 * names compare and are judged valid. The reader checks a file's header against these values and
 * the writer puts the same values into its output, so both sides agree on sizes such as the
 * 512-byte header and the 128-byte directory entry.
 */
#pragma once

#include "platform/WideString.h"

#include <cstdint>

// Layout constants of the compound file format shared by its reader and writer.
namespace CompoundFileFormat {

constexpr std::uint8_t Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t HeaderSize = 512;
// The header's array of FAT sector numbers starts at OffHeaderDifat, and 0x4C + 109 × 4 = 512, so
// the array fills the header to its end.
constexpr std::uint32_t HeaderDifatCount = 109;
constexpr std::uint32_t DirEntrySize = 128;
constexpr std::uint32_t MiniSectorShift = 6;
// 1 << 6 gives 64-byte mini sectors.
constexpr std::uint32_t MiniSectorSize = 1u << MiniSectorShift;
// Streams smaller than this are kept in the mini stream in 64-byte mini sectors; streams of this
// size or more take whole sectors.
constexpr std::uint32_t MiniStreamCutoff = 4096;
constexpr std::uint32_t MaxNameLength = 31; // characters, without the terminating zero

// Special sector numbers.
constexpr std::uint32_t DifSect = 0xFFFFFFFC;
constexpr std::uint32_t FatSect = 0xFFFFFFFD;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FreeSect = 0xFFFFFFFF;
// Marks an absent left, right or child link in a directory entry; it has the same value as
// FreeSect.
constexpr std::uint32_t NoStream = 0xFFFFFFFF;

// Header field offsets.
constexpr std::uint32_t OffMinorVersion = 0x18;
constexpr std::uint32_t OffMajorVersion = 0x1A;
constexpr std::uint32_t OffByteOrder = 0x1C;
constexpr std::uint32_t OffSectorShift = 0x1E;
constexpr std::uint32_t OffMiniSectorShift = 0x20;
constexpr std::uint32_t OffDirSectorCount = 0x28;
constexpr std::uint32_t OffFatSectorCount = 0x2C;
constexpr std::uint32_t OffFirstDirSector = 0x30;
constexpr std::uint32_t OffMiniStreamCutoff = 0x38;
constexpr std::uint32_t OffFirstMiniFatSector = 0x3C;
constexpr std::uint32_t OffMiniFatSectorCount = 0x40;
constexpr std::uint32_t OffFirstDifatSector = 0x44;
constexpr std::uint32_t OffDifatSectorCount = 0x48;
constexpr std::uint32_t OffHeaderDifat = 0x4C;

// Directory entry field offsets and object types.
constexpr std::uint32_t OffEntryNameLength = 64;
constexpr std::uint32_t OffEntryType = 66;
constexpr std::uint32_t OffEntryColor = 67;
constexpr std::uint32_t OffEntryLeft = 68;
constexpr std::uint32_t OffEntryRight = 72;
constexpr std::uint32_t OffEntryChild = 76;
constexpr std::uint32_t OffEntryStartSector = 116;
constexpr std::uint32_t OffEntrySize = 120;
constexpr std::uint8_t TypeStream = 2;
constexpr std::uint8_t TypeRoot = 5;
constexpr std::uint8_t ColorRed = 0;
constexpr std::uint8_t ColorBlack = 1;

// Directory names compare by length first, then character by character in upper case.
inline char16_t UpperNameChar(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Only ASCII a to z are folded, so "abc" equals "ABC" while other characters must match exactly. A
// shorter name always sorts first, so "ZZ" comes before "aaa".
inline int CompareNames(WideStringView a, WideStringView b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t ca = UpperNameChar(a[i]);
        const char16_t cb = UpperNameChar(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

inline bool IsValidStreamName(WideStringView name)
{
    // For example, "a:b" fails on its colon, and a 32-character name fails the length test.
    return !name.empty() && name.size() <= MaxNameLength && name.find_first_of(u"/\\:!") == WideStringView::npos;
}

} // namespace CompoundFileFormat
