/*
 * Decodes the payloads of BIFF8 cell records. AfterRead checks and parses a record's bytes once
 * after it is read, and GetValue turns the payload into a TXlsValue holding a number, text or
 * bool. AsFloat and AsText are both built on GetValue. MULRK and MULBLANK records pack several
 * cells into one record, and CellPayload rebuilds a single-cell payload for any one of them.
 */
#include "io/VlXlsRecords.h"

#include "core/GdNumberText.h"

double TCellRecord::AsFloat() const
{
    const TXlsValue value = GetValue();
    if (const double* number = std::get_if<double>(&value)) return *number;
    // Booleans count as 1 or 0. Text, including the text of an error value, gives 0.
    if (const bool* boolean = std::get_if<bool>(&value)) return *boolean ? 1 : 0;
    return 0;
}

WideString TCellRecord::AsText() const
{
    const TXlsValue value = GetValue();
    if (const double* number = std::get_if<double>(&value)) return FloatToGeneralText(*number, 15, u'.');
    if (const WideString* text = std::get_if<WideString>(&value)) return *text;
    if (const bool* boolean = std::get_if<bool>(&value)) return *boolean ? u"TRUE" : u"FALSE";
    return {};
}

void TLabelRecord::AfterRead()
{
    // Row, column and XF take the first 6 bytes, and a string with a 16-bit character count starts
    // at offset 6, so 8 bytes is the least a valid record holds.
    RequireSize(8);
    TXlsCursor cursor = Cursor(6);
    FText = ReadUnicodeString(cursor, xcw16);
    if (Kind() != xrRString) return;
    // An RSTRING has a run count after its text, with 4 bytes per run. The check keeps the runs
    // inside the record: 3 runs need 12 remaining bytes.
    const std::uint16_t runCount = cursor.U16();
    if (static_cast<std::size_t>(runCount) * 4 > cursor.Remaining()) RaiseInvalidRecord(Kind());
    FRuns = cursor.Bytes(static_cast<std::size_t>(runCount) * 4);
}

TXlsValue TLabelSSTRecord::GetValue() const
{
    // A missing string table, or an index it does not hold, gives empty text rather than an error.
    const TXlsString* string = FStrings == nullptr ? nullptr : FStrings->Find(StringIndex());
    return string == nullptr ? WideString() : WideString(string->Text);
}

TXlsValue TBoolErrRecord::GetValue() const
{
    if (IsError()) return BiffErrorText(U8(6));
    // A boolean comes back as the number 1.0 or 0.0, not as bool, so AsText shows it as a number.
    return U8(6) != 0 ? 1.0 : 0.0;
}

TXlsValue TFormulaRecord::GetValue() const
{
    // Without a special result, the 8 bytes at offset 6 are the cached double. Otherwise byte 6
    // picks the type: 0 is text held in FStringResult (empty when none is set), 1 is a boolean in
    // byte 8, and 2 is an error code in byte 8.
    if (!HasSpecialResult()) return GetDoubleLE(&Payload()[6]);
    switch (U8(6)) {
    case 0: return FStringResult.value_or(WideString());
    case 1: return U8(8) != 0;
    case 2: return BiffErrorText(U8(8));
    default: return WideString();
    }
}

std::span<const std::uint8_t> TFormulaRecord::Tokens() const
{
    // The token byte count sits at offset 20 and the tokens start at offset 22. The count is
    // clipped to the payload: with a size of 30 and a count of 50, only 8 bytes are returned.
    return Payload().subspan(22, std::min<std::size_t>(U16(20), Size() - 22));
}

std::span<const std::uint8_t> TFormulaRecord::ExtraData() const { return Payload().subspan(22 + Tokens().size()); }

void TStringRecord::AfterRead()
{
    RequireSize(2);
    TXlsCursor cursor = Cursor();
    FText = ReadUnicodeString(cursor, xcw16);
}

// The entries of a MULRK or MULBLANK: first column at offset 2, entries of EntrySize() bytes from
// offset 4, last column in the last two bytes. The declared count must fit the bytes.
void TMulCellsRecord::AfterRead()
{
    // The record needs at least one entry plus 6 bytes for row, first column and last column.
    RequireSize(6 + EntrySize());
    const std::uint16_t first = Col();
    const std::uint16_t last = U16(Size() - 2);
    // With 6-byte entries and a size of 24, three entries fit ((24-6)/6). A range from first 2 to
    // last 4 passes, but a last column of 5 would claim four entries and is rejected.
    const std::size_t available = (Size() - 6) / EntrySize();
    if (last < first || last >= XlsMaxCols || static_cast<std::size_t>(last - first) + 1 > available)
        RaiseInvalidRecord(Kind());
    FCount = static_cast<std::uint16_t>(last - first + 1);
}

std::span<const std::uint8_t> TMulCellsRecord::CellPayload(std::uint16_t index, std::span<std::uint8_t, 10> buffer) const
{
    // Fills the caller's 10-byte buffer with the row, the entry's column (first + index) and the
    // entry's bytes, so the entry reads like a one-cell record. The result points into buffer, and
    // index must be below the count set by AfterRead.
    PutU16LE(&buffer[0], Row());
    PutU16LE(&buffer[2], static_cast<std::uint16_t>(Col() + index));
    const auto entry = Payload().subspan(4 + EntrySize() * index, EntrySize());
    std::copy(entry.begin(), entry.end(), buffer.begin() + 4);
    return buffer.first(4 + EntrySize());
}
