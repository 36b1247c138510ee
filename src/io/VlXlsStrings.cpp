/*
 * Reads the strings of a BIFF8 record and its CONTINUE records through a cursor, then keeps shared
 * strings in a list. TXlsCursor walks a list of byte segments with a segment index and offset. It
 * also tracks the total bytes left, and every read checks that total first and throws EXlsError
 * through PastEnd when it runs short. ReadRichString and ReadUnicodeString read a count and option
 * header through the cursor, then the characters with Chars. TShareStrList::Add copies text and
 * formatting into block stores, so each TXlsString points into storage that stays put.
 */
#include "io/VlXlsStrings.h"

#include "io/VlXlsUtils.h"

#include <algorithm>

TXlsCursor::TXlsCursor(std::vector<std::span<const std::uint8_t>> segments, std::size_t offset)
    : FSegments(std::move(segments))
{
    // The total over all segments lets each read be checked once against FRemaining instead of per
    // segment.
    for (const auto& segment : FSegments) FRemaining += segment.size();
    // Throws through PastEnd when offset exceeds the total bytes.
    Skip(offset);
}

void TXlsCursor::PastEnd() { throw EXlsError(XlsMessages::StringReadError); }

void TXlsCursor::NextSegmentIfDone()
{
    // Also steps over empty segments; after the last segment FSegment equals the segment count.
    while (FSegment < FSegments.size() && FOffset == FSegments[FSegment].size()) {
        ++FSegment;
        FOffset = 0;
    }
}

std::uint8_t TXlsCursor::U8()
{
    // Checking first guarantees that NextSegmentIfDone stops on a segment that still holds a byte.
    if (FRemaining == 0) PastEnd();
    NextSegmentIfDone();
    --FRemaining;
    return FSegments[FSegment][FOffset++];
}

std::uint16_t TXlsCursor::U16()
{
    // A separate statement fixes the order, low byte first, which the unsequenced operands of one
    // expression would not.
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t TXlsCursor::U32()
{
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

void TXlsCursor::Skip(std::size_t count)
{
    // With the total checked up front, the loop always finds a segment with bytes and cannot run
    // past the last one.
    if (count > FRemaining) PastEnd();
    FRemaining -= count;
    while (count > 0) {
        NextSegmentIfDone();
        const std::size_t step = std::min(count, FSegments[FSegment].size() - FOffset);
        FOffset += step;
        count -= step;
    }
}

std::vector<std::uint8_t> TXlsCursor::Bytes(std::size_t count)
{
    if (count > FRemaining) PastEnd();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        NextSegmentIfDone();
        const auto segment = FSegments[FSegment];
        const std::size_t step = std::min(count - bytes.size(), segment.size() - FOffset);
        bytes.insert(bytes.end(), segment.begin() + static_cast<std::ptrdiff_t>(FOffset),
                     segment.begin() + static_cast<std::ptrdiff_t>(FOffset + step));
        FOffset += step;
    }
    FRemaining -= count;
    return bytes;
}

WideString TXlsCursor::Chars(std::size_t count, bool wide)
{
    // Each character needs at least one byte: a count beyond the bytes present is refused before
    // anything is allocated.
    if (count > FRemaining) PastEnd();
    WideString text;
    text.reserve(count);
    while (text.size() < count) {
        // Unlike NextSegmentIfDone, crossing a boundary here consumes an option byte through U8,
        // which also lowers FRemaining.
        if (FSegment < FSegments.size() && FOffset == FSegments[FSegment].size()) {
            ++FSegment;
            FOffset = 0;
            if (FSegment >= FSegments.size()) PastEnd();
            wide = (U8() & xsoWide) != 0; // a CONTINUE record starts with a fresh option byte
            continue;
        }
        if (FSegment >= FSegments.size()) PastEnd();
        const auto segment = FSegments[FSegment];
        const std::size_t charSize = wide ? 2 : 1;
        const std::size_t available = (segment.size() - FOffset) / charSize;
        // For example, wide text with 3 bytes left takes one character; the odd byte then gives 0
        // available and throws.
        if (available == 0) PastEnd(); // half a UTF-16 character before a record boundary
        const std::size_t take = std::min(count - text.size(), available);
        const std::uint8_t* p = segment.data() + FOffset;
        for (std::size_t i = 0; i < take; ++i)
            text.push_back(wide ? static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8)) : static_cast<char16_t>(p[i]));
        FOffset += take * charSize;
        FRemaining -= take * charSize;
    }
    return text;
}

void ReadRichString(TXlsCursor& cursor, TShareStrList& strings)
{
    // Header order is count, options, run count if rich, phonetic size if phonetic; the characters
    // follow, then runCount*4 + phoneticSize bytes, e.g. 2 runs and 10 phonetic bytes read 18.
    const std::uint16_t count = cursor.U16();
    const std::uint8_t options = cursor.U8();
    const std::uint16_t runCount = (options & xsoRichText) ? cursor.U16() : 0;
    const std::uint32_t phoneticSize = (options & xsoPhonetic) ? cursor.U32() : 0;
    const WideString text = cursor.Chars(count, (options & xsoWide) != 0);
    const std::vector<std::uint8_t> formatting = cursor.Bytes(static_cast<std::size_t>(runCount) * 4 + phoneticSize);
    strings.Add(text, options, runCount, formatting);
}

WideString ReadUnicodeString(TXlsCursor& cursor, TXlsCountWidth countWidth)
{
    const std::size_t count = countWidth == xcw8 ? cursor.U8() : cursor.U16();
    // Only an empty count at the very end skips the option byte; otherwise the option byte must be
    // present.
    if (count == 0 && cursor.AtEnd()) return {}; // an empty string may be stored as its count alone
    const std::uint8_t options = cursor.U8();
    return cursor.Chars(count, (options & xsoWide) != 0);
}

void TShareStrList::Add(WideStringView text, std::uint8_t options, std::uint16_t runCount,
                        std::span<const std::uint8_t> formatting)
{
    TXlsString string;
    // The view takes its size from text, since Keep returns an empty span for empty input.
    string.Text = WideStringView(FTexts.Keep(text).data(), text.size());
    string.Formatting = FFormatting.Keep(formatting).data();
    // Clamped to the runs the bytes hold: runCount 5 with 12 bytes gives 3 runs and PhoneticSize
    // 0.
    string.RunCount = static_cast<std::uint16_t>(std::min<std::size_t>(runCount, formatting.size() / 4));
    string.PhoneticSize = static_cast<std::uint32_t>(formatting.size() - string.Runs().size());
    string.Options = options;
    FStrings.push_back(string);
}
