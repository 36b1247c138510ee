/*
 * Walks a byte span of BIFF8 records, each a 4-byte header (little-endian kind and payload length)
 * followed by its payload. PeekHeader checks the next header against the bytes left without
 * moving; TakePayload then moves FPosition past header and payload, so the position only advances.
 * ReadRecord and ReadCell create the record from its payload and pass it to Complete, which takes
 * the CONTINUE records after it, runs AfterRead, then peeks at the next record to claim a
 * formula's STRING or TABLE record.
 */
#include "io/VlXlsReader.h"

#include <algorithm>

std::optional<TXlsReader::THeader> TXlsReader::PeekHeader() const
{
    const std::size_t remaining = FStream.size() - FPosition;
    if (remaining < 4) {
        // Zero padding after the last record is the end; other stray bytes are a damaged stream.
        if (std::all_of(FStream.begin() + static_cast<std::ptrdiff_t>(FPosition), FStream.end(),
                        [](std::uint8_t b) { return b == 0; }))
            return std::nullopt;
        throw EXlsError(XlsMessages::ReadFailed);
    }
    const THeader header{GetU16LE(&FStream[FPosition]), GetU16LE(&FStream[FPosition + 2])};
    // Here remaining is at least 4, so remaining - 4 cannot wrap; e.g. 10 bytes left and a length
    // of 7 throws, since only 6 follow the header.
    if (header.Length > remaining - 4) throw EXlsError(XlsMessages::TruncatedRecord);
    return header;
}

std::optional<std::uint16_t> TXlsReader::PeekKind() const
{
    const std::optional<THeader> header = PeekHeader();
    return header ? std::optional(header->Kind) : std::nullopt;
}

std::span<const std::uint8_t> TXlsReader::TakePayload(const THeader& header)
{
    const std::span<const std::uint8_t> payload = FStream.subspan(FPosition + 4, header.Length);
    FPosition += 4 + static_cast<std::size_t>(header.Length);
    return payload;
}

void TXlsReader::SkipRecord()
{
    if (const std::optional<THeader> header = PeekHeader()) FPosition += 4 + static_cast<std::size_t>(header->Length);
}

// CONTINUE records are read in a loop, however many follow.
void TXlsReader::AttachContinues(TXlsRecord& record)
{
    for (std::optional<THeader> next = PeekHeader(); next && next->Kind == xrContinue; next = PeekHeader())
        record.AddContinue(TakePayload(*next));
}

std::unique_ptr<TXlsRecord> TXlsReader::ReadRecord()
{
    const std::optional<THeader> header = PeekHeader();
    // The synthetic EOF gets an empty payload and skips Complete, so its AfterRead does not run.
    if (!header) return CreateXlsRecord(xrEOF, {});
    std::unique_ptr<TXlsRecord> record = CreateXlsRecord(header->Kind, TakePayload(*header));
    Complete(*record);
    return record;
}

TCellRecord& TXlsReader::ReadCell(TXlsCells& cells)
{
    const std::optional<THeader> header = PeekHeader();
    if (!header) throw EXlsError(XlsMessages::ReadFailed);
    TCellRecord& cell = cells.Create(header->Kind, TakePayload(*header));
    Complete(cell);
    return cell;
}

void TXlsReader::Complete(TXlsRecord& record)
{
    // CONTINUE payloads are attached before AfterRead because parsers read through a cursor
    // spanning the payload and its continues.
    AttachContinues(record);
    record.AfterRead();

    const std::optional<THeader> next = PeekHeader();
    if (!next) return;
    auto* formula = record.Kind() == xrFormula ? static_cast<TFormulaRecord*>(&record) : nullptr;
    if (next->Kind == xrString) {
        if (formula != nullptr && formula->WaitsForString()) {
            std::unique_ptr<TXlsRecord> string = CreateXlsRecord(next->Kind, TakePayload(*next));
            AttachContinues(*string);
            string->AfterRead();
            formula->SetStringResult(static_cast<const TStringRecord&>(*string).Text());
        } else if (record.Kind() != xrFormula && record.Kind() != xrShrFmla && record.Kind() != xrTable &&
                   record.Kind() != xrArray) {
            // A STRING record after a formula that is not waiting for one, or after SHRFMLA, TABLE
            // or ARRAY, is left in the stream for the caller; after any other record it marks the
            // stream as damaged.
            throw EXlsError(XlsMessages::ReadFailed);
        }
    } else if (next->Kind == xrTable) {
        if (formula == nullptr) throw EXlsError(XlsMessages::ReadFailed);
        std::unique_ptr<TXlsRecord> table = CreateXlsRecord(next->Kind, TakePayload(*next));
        AttachContinues(*table);
        formula->AttachTable(std::move(table));
    }
}
