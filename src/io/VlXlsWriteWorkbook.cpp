// The BIFF8 stream of a workbook: the globals substream, then the sheets.
#include "io/VlXlsWriteSheet.h"

namespace {

enum TXlsGlobalRecordKind : std::uint16_t {
    xrMms = 0x00C1,
    xrInterfaceHdr = 0x00E1,
    xrInterfaceEnd = 0x00E2,
    xrExtSst = 0x00FF,
    xrWindow1 = 0x003D,
    xrStyle = 0x0293,
};

// Writes each element, a pointer to an object with Kind and Payload, as one record, in the
// container's order.
void WriteRecords(TXlsWriter& out, const auto& records)
{
    for (const auto& record : records) out.Record(record->Kind(), record->Payload());
}

// The built-in cell styles: Normal and the number styles whose XFs the export defaults hold.
void WriteStyles(TXlsWriter& out)
{
    static constexpr std::pair<std::uint16_t, std::uint8_t> styles[] = {{16, 5}, {0, 0}, {17, 4}, {18, 7}, {19, 3}, {20, 6}};
    // Each pair is an XF index and a built-in style id. The XF index goes out with 0x8000 set, the
    // STYLE record's built-in flag, followed by the id and 0xFF.
    for (const auto& [xf, builtin] : styles)
        out.Record(xrStyle, TXlsPayload().U16(static_cast<std::uint16_t>(0x8000 | xf)).U8(builtin).U8(0xFF));
}

// A SUPBOOK for this workbook and the EXTERNSHEET entries formulas refer to other sheets through.
void WriteExternSheets(TXlsWriter& out, const TXlsWorkbook& workbook)
{
    const TNameDefs& defs = workbook.Globals.NameDefs;
    // With no EXTERNSHEET entries, neither SUPBOOK nor EXTERNSHEET is written.
    if (defs.ExternSheets.empty()) return;
    out.Record(xrSupBook, TXlsPayload().U16(static_cast<std::uint16_t>(workbook.Sheets.size())).U16(0x0401));
    TXlsPayload p;
    p.U16(static_cast<std::uint16_t>(defs.ExternSheets.size()));
    // Each entry takes 6 bytes: the SUPBOOK index, then the first and last sheet.
    for (const TExternSheet& entry : defs.ExternSheets) p.U16(entry.SupBook).U16(entry.FirstSheet).U16(entry.LastSheet);
    out.Record(xrExternSheet, p);
}

// The shared strings, over CONTINUE records as needed, and EXTSST pointing at every n-th string so
// that a reader can find a string without reading those before it.
void WriteSharedStrings(TXlsWriter& out, const TShareStrList& strings)
{
    const std::size_t count = strings.Count();
    // At least 8 strings per bucket, and enough of them to keep at most 128 buckets. For example,
    // 500 strings give 8 per bucket and 2000 give 16, so EXTSST stays within 2 + 128 × 8 bytes.
    const std::size_t perBucket = std::max<std::size_t>(8, (count + 127) / 128);
    TXlsSplitRecord sst(out, xrSST);
    sst.Whole(TXlsPayload().U32(static_cast<std::uint32_t>(count)).U32(static_cast<std::uint32_t>(count)).Data());
    TXlsPayload buckets;
    buckets.U16(static_cast<std::uint16_t>(perBucket));
    for (std::uint32_t i = 0; i < count; ++i) {
        const WideStringView text = strings.Find(i)->Text;
        if (i % perBucket == 0) {
            // PlaceOf(3) flushes first if the 3-byte string header would not fit. The recorded
            // place is therefore where the string really starts, and the bucket stores its stream
            // position, its offset in the record and a zero.
            const TXlsSplitRecord::TPlace place = sst.PlaceOf(3);
            buckets.U32(static_cast<std::uint32_t>(place.StreamPosition)).U16(place.RecordOffset).U16(0);
        }
        WriteXlsLongString(sst, text);
    }
    sst.Finish();
    out.Record(xrExtSst, buckets);
}

} // namespace

void WriteXlsStream(TXlsWriter& out, TXlsWorkbook& workbook)
{
    const TXlsWorkbookGlobals& globals = workbook.Globals;
    out.Record(xrBOF, TXlsPayload().U16(BiffVersion8).U16(bofGlobals).U32(0).U32(0).U32(0));
    out.Record(xrInterfaceHdr, TXlsPayload().U16(1200));
    out.Record(xrMms, TXlsPayload().U16(0));
    out.Record(xrInterfaceEnd, std::span<const std::uint8_t>());
    static constexpr std::uint8_t window1[] = {0xe0, 0x01, 0x4b, 0x00, 0x8b, 0x29, 0xa0, 0x23, 0x38,
                                               0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02};
    out.Record(xrWindow1, window1);
    if (globals.DateMode1904) out.Record(xrDateMode, TXlsPayload().U16(1));
    WriteRecords(out, globals.Fonts);
    WriteRecords(out, globals.Formats);
    WriteRecords(out, globals.XFs);
    WriteStyles(out);
    if (globals.Palette != nullptr) out.Record(xrPalette, globals.Palette->Payload());
    std::vector<std::size_t> positionFields;
    for (const auto& sheet : workbook.Sheets) {
        // The BOUNDSHEET's first payload field, just after the 4-byte header, will hold the
        // sheet's BOF position once the globals are written.
        positionFields.push_back(out.Position() + 4);
        // Sheet names are cut to 31 characters.
        out.Record(xrBoundSheet, TXlsPayload().U32(0).U8(0).U8(0).String8(WideStringView(sheet->Name).substr(0, 31)));
    }
    WriteExternSheets(out, workbook);
    WriteSharedStrings(out, globals.SharedStrings);
    out.Record(xrEOF, std::span<const std::uint8_t>());
    for (std::size_t i = 0; i < workbook.Sheets.size(); ++i) {
        // Each sheet's BOF position is patched into its BOUNDSHEET just before the sheet is
        // written. Only the first sheet is written as selected.
        out.PatchU32(positionFields[i], static_cast<std::uint32_t>(out.Position()));
        WriteXlsSheet(out, *workbook.Sheets[i], i == 0);
    }
    // Ends the stream with four zero bytes: a header of kind 0 and length 0.
    out.Header(0, 0);
}

std::vector<std::uint8_t> WriteXlsStream(TXlsWorkbook& workbook)
{
    TXlsWriter out;
    // Writes into a fresh writer and returns all its bytes as one vector.
    WriteXlsStream(out, workbook);
    return out.Take();
}
