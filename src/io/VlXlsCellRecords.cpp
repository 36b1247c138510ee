#include "io/VlXlsRecords.h"

#include "core/GdNumberText.h"

double TCellRecord::AsFloat() const
{
    const TXlsValue value = GetValue();
    if (const double* number = std::get_if<double>(&value)) return *number;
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
    RequireSize(8);
    TXlsCursor cursor = Cursor(6);
    FText = ReadUnicodeString(cursor, xcw16);
    if (Kind() != xrRString) return;
    const std::uint16_t runCount = cursor.U16();
    if (static_cast<std::size_t>(runCount) * 4 > cursor.Remaining()) RaiseInvalidRecord(Kind());
    FRuns = cursor.Bytes(static_cast<std::size_t>(runCount) * 4);
}

TXlsValue TLabelSSTRecord::GetValue() const
{
    const TXlsString* string = FStrings == nullptr ? nullptr : FStrings->Find(StringIndex());
    return string == nullptr ? WideString() : string->Text;
}

TXlsValue TBoolErrRecord::GetValue() const
{
    if (IsError()) return BiffErrorText(U8(6));
    return U8(6) != 0 ? 1.0 : 0.0;
}

TXlsValue TFormulaRecord::GetValue() const
{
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
    return Payload().subspan(22, std::min<std::size_t>(U16(20), Size() - 22));
}

std::span<const std::uint8_t> TFormulaRecord::ExtraData() const { return Payload().subspan(22 + Tokens().size()); }

void TStringRecord::AfterRead()
{
    RequireSize(2);
    TXlsCursor cursor = Cursor();
    FText = ReadUnicodeString(cursor, xcw16);
}

namespace {

// The number of entries of a MULRK or MULBLANK: first column at offset 2, entries of entrySize
// bytes from offset 4, last column in the last two bytes. The declared count must fit the bytes.
std::uint16_t MulEntryCount(const TXlsRecord& record, std::size_t entrySize)
{
    const auto payload = record.Payload();
    if (payload.size() < 6 + entrySize) RaiseInvalidRecord(record.Kind());
    const std::uint16_t first = GetU16LE(&payload[2]);
    const std::uint16_t last = GetU16LE(&payload[payload.size() - 2]);
    const std::size_t available = (payload.size() - 6) / entrySize;
    if (last < first || last >= XlsMaxCols || static_cast<std::size_t>(last - first) + 1 > available)
        RaiseInvalidRecord(record.Kind());
    return static_cast<std::uint16_t>(last - first + 1);
}

template <typename TCell>
std::unique_ptr<TCellRecord> MakeCell(std::uint16_t kind, std::uint16_t row, std::uint16_t col,
                                      std::span<const std::uint8_t> rest)
{
    std::uint8_t payload[10] = {};
    PutU16LE(&payload[0], row);
    PutU16LE(&payload[2], col);
    std::copy(rest.begin(), rest.end(), payload + 4);
    return std::make_unique<TCell>(kind, std::span(payload, 4 + rest.size()));
}

} // namespace

void TMulRKRecord::AfterRead() { FCount = MulEntryCount(*this, 6); }

std::vector<std::unique_ptr<TCellRecord>> TMulRKRecord::Expand() const
{
    std::vector<std::unique_ptr<TCellRecord>> cells;
    cells.reserve(FCount);
    for (std::uint16_t i = 0; i < FCount; ++i)
        cells.push_back(MakeCell<TRKRecord>(xrRK, Row(), static_cast<std::uint16_t>(Col() + i),
                                            Payload().subspan(4 + 6 * static_cast<std::size_t>(i), 6)));
    return cells;
}

void TMulBlankRecord::AfterRead() { FCount = MulEntryCount(*this, 2); }

std::vector<std::unique_ptr<TCellRecord>> TMulBlankRecord::Expand() const
{
    std::vector<std::unique_ptr<TCellRecord>> cells;
    cells.reserve(FCount);
    for (std::uint16_t i = 0; i < FCount; ++i)
        cells.push_back(MakeCell<TBlankRecord>(xrBlank, Row(), static_cast<std::uint16_t>(Col() + i),
                                               Payload().subspan(4 + 2 * static_cast<std::size_t>(i), 2)));
    return cells;
}
