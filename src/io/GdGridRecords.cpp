/*
 * Provides the byte-level layer under the record layouts. TGdFieldReader takes little-endian
 * fields from a payload in order, and every access goes through Bytes, which calls Invalid when a
 * field would run past the end. TGdFieldWriter appends fields to the record it builds and returns
 * itself for chaining. TGdReader and TGdWriter move records between a stream and memory, each
 * framed by a kind and a 16- or 32-bit length. TGdRecordList keeps records with equal content only
 * once and writes them in the order they were added.
 */
#include "io/GdGridRecords.h"

#include "io/GdExtendedFloat.h"
#include "platform/LittleEndian.h"

#include <cstdio>
#include <cstring>

// The message is the kind in hex followed by the fixed suffix, for example kind 0x31 gives "0x31
// 记录无效".
void RaiseInvalidGridRecord(std::uint16_t Kind)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%x", Kind);
    throw EGdStreamError(WideString(text, text + std::strlen(text)) + u" 记录无效");
}

void TGdFieldReader::RequireSize(std::size_t Size) const
{
    if (FBytes.size() < Size) Invalid();
}

// Returns a view into the payload, not a copy, and advances the offset past it.
std::span<const std::uint8_t> TGdFieldReader::Bytes(std::size_t Count)
{
    if (Count > Remaining()) Invalid();
    const auto bytes = FBytes.subspan(FOffset, Count);
    FOffset += Count;
    return bytes;
}

std::uint8_t TGdFieldReader::U8() { return Bytes(1)[0]; }
std::uint16_t TGdFieldReader::U16() { return GetU16LE(Bytes(2).data()); }
std::uint32_t TGdFieldReader::U32() { return GetU32LE(Bytes(4).data()); }
double TGdFieldReader::F64() { return GetDoubleLE(Bytes(8).data()); }

double TGdFieldReader::Extended()
{
    const std::optional<double> value = ExtendedToDouble(Bytes(10).data());
    if (!value) Invalid();
    return *value;
}

namespace {

// One bounds check covers all units: Count units take 2×Count bytes.
WideString ReadUnits(TGdFieldReader& Reader, std::size_t Count)
{
    const std::span<const std::uint8_t> bytes = Reader.Bytes(2 * Count);
    WideString text(Count, u'\0');
    for (std::size_t i = 0; i < Count; ++i) text[i] = static_cast<char16_t>(GetU16LE(bytes.data() + 2 * i));
    return text;
}

} // namespace

// Text has a 16-bit unit count before its units, and ShortText has an 8-bit one.
WideString TGdFieldReader::Text() { return ReadUnits(*this, U16()); }
WideString TGdFieldReader::ShortText() { return ReadUnits(*this, U8()); }

TGdFieldWriter& TGdFieldWriter::U8(std::uint8_t Value)
{
    FRecord.Payload.push_back(Value);
    return *this;
}

TGdFieldWriter& TGdFieldWriter::U16(std::uint16_t Value)
{
    std::uint8_t bytes[2];
    PutU16LE(bytes, Value);
    return Bytes(bytes);
}

TGdFieldWriter& TGdFieldWriter::U32(std::uint32_t Value)
{
    std::uint8_t bytes[4];
    PutU32LE(bytes, Value);
    return Bytes(bytes);
}

TGdFieldWriter& TGdFieldWriter::F64(double Value)
{
    std::uint8_t bytes[8];
    PutDoubleLE(bytes, Value);
    return Bytes(bytes);
}

TGdFieldWriter& TGdFieldWriter::Extended(double Value) { return Bytes(DoubleToExtended(Value)); }

TGdFieldWriter& TGdFieldWriter::Text(WideStringView Value)
{
    // The length is cast to 16 bits, matching the prefix Text reads.
    U16(static_cast<std::uint16_t>(Value.size()));
    for (const char16_t unit : Value) U16(unit);
    return *this;
}

TGdFieldWriter& TGdFieldWriter::ShortText(WideStringView Value)
{
    U8(static_cast<std::uint8_t>(Value.size()));
    for (const char16_t unit : Value) U16(unit);
    return *this;
}

TGdFieldWriter& TGdFieldWriter::Bytes(std::span<const std::uint8_t> Value)
{
    FRecord.Payload.insert(FRecord.Payload.end(), Value.begin(), Value.end());
    return *this;
}

TGdFieldWriter& TGdFieldWriter::Zeros(std::size_t Count)
{
    FRecord.Payload.resize(FRecord.Payload.size() + Count, 0);
    return *this;
}

TGdDataRecord TGdReader::ReadRecord()
{
    TGdDataRecord record;
    ReadRecord(record);
    return record;
}

void TGdReader::ReadRecord(TGdDataRecord& Record)
{
    std::uint8_t header[4];
    if (FStream.Read(header, sizeof header) != sizeof header) throw EGdStreamError(GdFileMessages::ReadFailed);
    Record.Kind = GetU16LE(header);
    std::uint32_t length = GetU16LE(header + 2);
    // A length of 0xFFFF marks a 32-bit length right after the header.
    if (length == 0xFFFF) {
        std::uint8_t longLength[4];
        if (FStream.Read(longLength, sizeof longLength) != sizeof longLength) throw EGdStreamError(GdFileMessages::ReadFailed);
        length = GetU32LE(longLength);
    }
    // Checked before resizing, so a corrupt length cannot allocate more than the stream holds.
    if (length > FStream.Remaining()) throw EGdStreamError(GdFileMessages::ReadFailed);
    Record.Payload.resize(length);
    if (length > 0) FStream.ReadBuffer(Record.Payload.data(), length);
}

void TGdWriter::WriteRecord(std::uint16_t Kind, std::span<const std::uint8_t> Payload)
{
    std::uint8_t header[8];
    PutU16LE(header, Kind);
    std::size_t headerSize = 4;
    // Payloads of 0xFFFF bytes or more take the long form, so the short field never holds 0xFFFF
    // itself; 70000 bytes give an 8-byte header.
    if (Payload.size() >= 0xFFFF) {
        PutU16LE(header + 2, 0xFFFF);
        PutU32LE(header + 4, static_cast<std::uint32_t>(Payload.size()));
        headerSize = 8;
    } else {
        PutU16LE(header + 2, static_cast<std::uint16_t>(Payload.size()));
    }
    FStream.Write(header, headerSize);
    if (!Payload.empty()) FStream.Write(Payload.data(), Payload.size());
}

int TGdRecordList::AddUnique(TGdDataRecord Record, std::string_view ExtraKey)
{
    // The key is the payload's bytes plus ExtraKey. An equal key returns the earlier record's
    // index, and a new record gets Count() taken before the push.
    std::string key(Record.Payload.begin(), Record.Payload.end());
    key += ExtraKey;
    const auto [found, added] = FIndex.try_emplace(std::move(key), Count());
    if (added) FRecords.push_back(std::move(Record));
    return found->second;
}

void TGdRecordList::WriteTo(TGdWriter& Writer) const
{
    for (const TGdDataRecord& record : FRecords) Writer.WriteRecord(record);
}
