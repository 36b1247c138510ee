// Writing a compound file: header, FAT sectors, DIFAT sectors (when more than 109 FAT sectors are
// needed), directory, MiniFAT, mini stream, then the large streams, each in consecutive sectors.
#include "platform/GdCompoundFile.h"

#include "platform/GdCompoundFileFormat.h"
#include "platform/GdStream.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <ranges>

using namespace CompoundFileFormat;

namespace {

// Rounds up: CeilDiv(100, 64) = 2 and CeilDiv(128, 64) = 2. The result is narrowed to 32 bits.
std::uint32_t CeilDiv(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

// A stream to write: its name and its bytes in consecutive pieces.
struct TStreamPieces {
    // Name and Pieces are views, so the strings and bytes they refer to must outlive Write.
    WideStringView Name;
    std::span<const std::span<const std::uint8_t>> Pieces;
    // The total length of all pieces, which decides whether the stream goes to the mini stream or
    // to whole sectors.
    std::uint64_t Size = 0;
};

// Gives the file's bytes in order, piece by piece.
using TFileSink = std::function<void(std::span<const std::uint8_t>)>;

// Write plans where every region and stream goes, builds the name tree, fills an in-memory block
// with the header and every sector before the large streams, and then streams the large streams
// behind it through the sink.
class TCompoundFileWriter {
public:
    // A sectorShift of 9 gives 512-byte sectors, and 12 gives 4096-byte sectors.
    TCompoundFileWriter(std::vector<TStreamPieces> streams, std::uint32_t sectorShift)
        : FStreams(std::move(streams)), FSectorShift(sectorShift), FSectorSize(1u << sectorShift)
    {
    }

    // Everything before the large streams is built in memory; the large streams' pieces go to the
    // sink as they are, each padded to whole sectors.
    void Write(const TFileSink& sink);

private:
    struct TPlacement {
        // Stays EndOfChain for an empty stream, which has no sectors.
        std::uint32_t Start = EndOfChain; // sector or mini sector
        bool InMiniStream = false;
    };

    void PlanLayout();
    void WriteHeader(std::vector<std::uint8_t>& out) const;
    void WriteFatAndDifat(std::vector<std::uint8_t>& out) const;
    void WriteDirectory(std::vector<std::uint8_t>& out) const;
    void WriteMiniFat(std::vector<std::uint8_t>& out) const;
    void WriteMiniStreams(std::vector<std::uint8_t>& out) const;
    void WriteLargeStreams(const TFileSink& sink) const;
    void BuildTree(std::size_t first, std::size_t last, std::size_t depth, std::uint32_t& root);
    // The + 1 skips the header's sector-sized block.
    std::uint32_t SectorOffset(std::uint32_t sector) const { return (sector + 1) * FSectorSize; }

    std::vector<TStreamPieces> FStreams;
    std::uint32_t FSectorShift;
    std::uint32_t FSectorSize;

    std::vector<TPlacement> FPlacements;
    std::uint32_t FMiniSectorCount = 0;
    // Sector counts of the regions, and below them the first sector of each region, in layout
    // order.
    std::uint32_t FFatSectors = 0, FDifatSectors = 0, FDirSectors = 0, FMiniFatSectors = 0, FMiniStreamSectors = 0;
    std::uint32_t FFirstDir = 0, FFirstMiniFat = 0, FFirstMiniStream = 0, FFirstLarge = 0, FTotalSectors = 0;

    // Directory tree of the root's children, in name order: entry numbers are stream index + 1.
    std::vector<std::size_t> FOrder; // stream indexes sorted by name
    // Indexed by stream index; the values are directory entry numbers or NoStream.
    std::vector<std::uint32_t> FLeft, FRight;
    std::vector<std::uint8_t> FColor;
    std::uint32_t FRootChild = NoStream;
    std::size_t FFullDepth = 0; // depth down to which the tree is complete
};

void TCompoundFileWriter::PlanLayout()
{
    FPlacements.resize(FStreams.size());
    std::uint32_t largeSectors = 0;
    for (std::size_t i = 0; i < FStreams.size(); ++i) {
        const std::size_t size = FStreams[i].Size;
        // Empty streams keep Start at EndOfChain and take no space.
        if (size == 0) continue;
        if (size < MiniStreamCutoff) {
            // Mini sectors are handed out in stream order. With sizes 100 and 10, stream 0 gets
            // mini sectors 0 and 1, and stream 1 starts at 2.
            FPlacements[i] = {FMiniSectorCount, true};
            FMiniSectorCount += CeilDiv(size, MiniSectorSize);
        } else {
            FPlacements[i] = {largeSectors, false}; // relative to the first large sector for now
            largeSectors += CeilDiv(size, FSectorSize);
        }
    }
    const std::uint32_t perSector = FSectorSize / 4;
    // The + 1 is the root entry; three streams need 4 × 128 = 512 bytes, which is one 512-byte
    // sector.
    FDirSectors = CeilDiv((FStreams.size() + 1) * DirEntrySize, FSectorSize);
    FMiniFatSectors = CeilDiv(static_cast<std::uint64_t>(FMiniSectorCount) * 4, FSectorSize);
    // The mini stream is rounded up to whole sectors.
    FMiniStreamSectors = CeilDiv(static_cast<std::uint64_t>(FMiniSectorCount) * MiniSectorSize, FSectorSize);
    const std::uint32_t contentSectors = FDirSectors + FMiniFatSectors + FMiniStreamSectors + largeSectors;

    // The FAT must describe itself and the DIFAT sectors too: grow it until it does.
    FFatSectors = CeilDiv(contentSectors, perSector);
    for (;;) {
        // With 512-byte sectors (128 FAT entries each) and 255 content sectors: 2 FAT sectors give
        // 256 entries, fewer than 2 + 255 = 257, so a third is added, and 384 ≥ 258. DIFAT sectors
        // appear only above 109 FAT sectors, each carrying 127 more FAT numbers.
        FDifatSectors = FFatSectors > HeaderDifatCount ? CeilDiv(FFatSectors - HeaderDifatCount, perSector - 1) : 0;
        if (static_cast<std::uint64_t>(FFatSectors) * perSector >= FFatSectors + FDifatSectors + contentSectors) break;
        ++FFatSectors;
    }
    // The regions follow one another: FAT from sector 0, then DIFAT, directory, MiniFAT, mini
    // stream and the large streams.
    FFirstDir = FFatSectors + FDifatSectors;
    FFirstMiniFat = FFirstDir + FDirSectors;
    FFirstMiniStream = FFirstMiniFat + FMiniFatSectors;
    FFirstLarge = FFirstMiniStream + FMiniStreamSectors;
    FTotalSectors = FFirstLarge + largeSectors;
    // The large placements were counted from 0 and are moved behind everything else.
    for (TPlacement& placement : FPlacements)
        if (!placement.InMiniStream && placement.Start != EndOfChain) placement.Start += FFirstLarge;
}

// A balanced tree over the sorted names. Every node above the last, incomplete level is black and
// the nodes of that level are red, so every path has the same number of black nodes.
void TCompoundFileWriter::BuildTree(std::size_t first, std::size_t last, std::size_t depth, std::uint32_t& root)
{
    if (first >= last) {
        root = NoStream;
        return;
    }
    // The middle of the range becomes the subtree's root and the halves go left and right, so an
    // in-order walk gives the names in sorted order.
    const std::size_t middle = first + (last - first) / 2;
    const std::size_t stream = FOrder[middle];
    // Entry numbers are stream index + 1 because entry 0 is the root entry.
    root = static_cast<std::uint32_t>(stream + 1);
    FColor[stream] = depth < FFullDepth ? ColorBlack : ColorRed;
    BuildTree(first, middle, depth + 1, FLeft[stream]);
    BuildTree(middle + 1, last, depth + 1, FRight[stream]);
}

void TCompoundFileWriter::WriteHeader(std::vector<std::uint8_t>& out) const
{
    std::uint8_t* h = out.data();
    std::copy(std::begin(Signature), std::end(Signature), h);
    PutU16LE(h + OffMinorVersion, 0x003E);
    // The major version follows the sector size: 4 for 4096-byte sectors, 3 otherwise.
    PutU16LE(h + OffMajorVersion, FSectorShift == 12 ? 4 : 3);
    PutU16LE(h + OffByteOrder, 0xFFFE);
    PutU16LE(h + OffSectorShift, static_cast<std::uint16_t>(FSectorShift));
    PutU16LE(h + OffMiniSectorShift, MiniSectorShift);
    // The directory sector count is written only for 4096-byte sectors and is 0 otherwise.
    PutU32LE(h + OffDirSectorCount, FSectorShift == 12 ? FDirSectors : 0);
    PutU32LE(h + OffFatSectorCount, FFatSectors);
    PutU32LE(h + OffFirstDirSector, FFirstDir);
    PutU32LE(h + OffMiniStreamCutoff, MiniStreamCutoff);
    // With no MiniFAT the header says EndOfChain, which the reader takes as no mini FAT.
    PutU32LE(h + OffFirstMiniFatSector, FMiniFatSectors > 0 ? FFirstMiniFat : EndOfChain);
    PutU32LE(h + OffMiniFatSectorCount, FMiniFatSectors);
    // The DIFAT sectors come directly after the FAT sectors.
    PutU32LE(h + OffFirstDifatSector, FDifatSectors > 0 ? FFatSectors : EndOfChain);
    PutU32LE(h + OffDifatSectorCount, FDifatSectors);
    for (std::uint32_t i = 0; i < HeaderDifatCount; ++i)
        PutU32LE(h + OffHeaderDifat + 4 * i, i < FFatSectors ? i : FreeSect);
}

void TCompoundFileWriter::WriteFatAndDifat(std::vector<std::uint8_t>& out) const
{
    std::vector<std::uint32_t> fat(static_cast<std::size_t>(FFatSectors) * (FSectorSize / 4), FreeSect);
    const auto chain = [&fat](std::uint32_t first, std::uint32_t count) {
        // Links consecutive sectors: chain(5, 3) gives fat[5] = 6, fat[6] = 7 and fat[7] =
        // EndOfChain, and a count of 0 writes nothing.
        for (std::uint32_t i = 0; i < count; ++i) fat[first + i] = i + 1 < count ? first + i + 1 : EndOfChain;
    };
    for (std::uint32_t i = 0; i < FFatSectors; ++i) fat[i] = FatSect;
    for (std::uint32_t i = 0; i < FDifatSectors; ++i) fat[FFatSectors + i] = DifSect;
    chain(FFirstDir, FDirSectors);
    chain(FFirstMiniFat, FMiniFatSectors);
    chain(FFirstMiniStream, FMiniStreamSectors);
    for (std::size_t i = 0; i < FStreams.size(); ++i)
        if (!FPlacements[i].InMiniStream && FPlacements[i].Start != EndOfChain)
            chain(FPlacements[i].Start, CeilDiv(FStreams[i].Size, FSectorSize));
    // The FAT sectors are consecutive from sector 0, so the whole table is written as one run.
    for (std::size_t i = 0; i < fat.size(); ++i) PutU32LE(&out[SectorOffset(0) + 4 * i], fat[i]);

    const std::uint32_t perDifat = FSectorSize / 4 - 1;
    for (std::uint32_t d = 0; d < FDifatSectors; ++d) {
        std::uint8_t* sector = &out[SectorOffset(FFatSectors + d)];
        for (std::uint32_t i = 0; i < perDifat; ++i) {
            // DIFAT entries continue after the 109 header slots, so the first DIFAT sector starts
            // with FAT sector 109.
            const std::uint64_t fatIndex = HeaderDifatCount + static_cast<std::uint64_t>(d) * perDifat + i;
            PutU32LE(sector + 4 * i, fatIndex < FFatSectors ? static_cast<std::uint32_t>(fatIndex) : FreeSect);
        }
        // The last four bytes link to the next DIFAT sector, which directly follows this one.
        PutU32LE(sector + 4 * perDifat, d + 1 < FDifatSectors ? FFatSectors + d + 1 : EndOfChain);
    }
}

void TCompoundFileWriter::WriteDirectory(std::vector<std::uint8_t>& out) const
{
    const auto writeEntry = [&](std::uint32_t index, WideStringView name, std::uint8_t type, std::uint8_t color,
                                std::uint32_t left, std::uint32_t right, std::uint32_t child, std::uint32_t start,
                                std::uint64_t size) {
        std::uint8_t* e = &out[SectorOffset(FFirstDir) + static_cast<std::size_t>(index) * DirEntrySize];
        // The terminating zero comes from the zero-filled buffer.
        for (std::size_t i = 0; i < name.size(); ++i) PutU16LE(e + 2 * i, name[i]);
        // The length counts bytes including the zero, so "Root Entry" (10 characters) gives 22; an
        // empty name gives 0.
        PutU16LE(e + OffEntryNameLength, static_cast<std::uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
        e[OffEntryType] = type;
        e[OffEntryColor] = color;
        PutU32LE(e + OffEntryLeft, left);
        PutU32LE(e + OffEntryRight, right);
        PutU32LE(e + OffEntryChild, child);
        PutU32LE(e + OffEntryStartSector, start);
        PutU64LE(e + OffEntrySize, size);
    };
    const std::uint64_t miniStreamSize = static_cast<std::uint64_t>(FMiniSectorCount) * MiniSectorSize;
    // The root entry's start and size describe the mini stream, whose size is mini sectors × 64.
    writeEntry(0, u"Root Entry", TypeRoot, ColorBlack, NoStream, NoStream, FRootChild,
               FMiniStreamSectors > 0 ? FFirstMiniStream : EndOfChain, miniStreamSize);
    for (std::size_t i = 0; i < FStreams.size(); ++i)
        writeEntry(static_cast<std::uint32_t>(i + 1), FStreams[i].Name, TypeStream, FColor[i], FLeft[i], FRight[i],
                   NoStream, FPlacements[i].Start, FStreams[i].Size);
    const std::uint32_t entriesPerSector = FSectorSize / DirEntrySize;
    // The remaining slots of the last directory sector get empty entries with NoStream links; with
    // 512-byte sectors and 2 streams, entry 3 is such a slot.
    for (std::uint32_t i = static_cast<std::uint32_t>(FStreams.size() + 1); i < FDirSectors * entriesPerSector; ++i)
        writeEntry(i, {}, 0, ColorRed, NoStream, NoStream, NoStream, 0, 0);
}

void TCompoundFileWriter::WriteMiniFat(std::vector<std::uint8_t>& out) const
{
    const std::size_t base = SectorOffset(FFirstMiniFat);
    // Every slot of the MiniFAT sectors starts out free.
    for (std::uint32_t i = 0; i < FMiniFatSectors * (FSectorSize / 4); ++i) PutU32LE(&out[base + 4 * i], FreeSect);
    for (std::size_t s = 0; s < FStreams.size(); ++s) {
        if (!FPlacements[s].InMiniStream) continue;
        const std::uint32_t first = FPlacements[s].Start;
        const std::uint32_t count = CeilDiv(FStreams[s].Size, MiniSectorSize);
        for (std::uint32_t i = 0; i < count; ++i)
            PutU32LE(&out[base + 4 * (first + i)], i + 1 < count ? first + i + 1 : EndOfChain);
    }
}

// The mini stream's sectors are consecutive, so mini sector n lies at a fixed offset.
void TCompoundFileWriter::WriteMiniStreams(std::vector<std::uint8_t>& out) const
{
    for (const std::size_t i : std::views::iota(std::size_t{0}, FStreams.size())) {
        const TPlacement& placement = FPlacements[i];
        if (placement.Start == EndOfChain || !placement.InMiniStream) continue;
        auto at = out.begin() + static_cast<std::ptrdiff_t>(SectorOffset(FFirstMiniStream) +
                                                            static_cast<std::size_t>(placement.Start) * MiniSectorSize);
        // The pieces are copied back to back; the rest of the last mini sector stays zero from the
        // buffer.
        for (const std::span<const std::uint8_t> piece : FStreams[i].Pieces) at = std::copy(piece.begin(), piece.end(), at);
    }
}

// Large streams follow each other in the order of their placements, after everything else.
void TCompoundFileWriter::WriteLargeStreams(const TFileSink& sink) const
{
    // 4096 zero bytes cover the padding for either sector size.
    static constexpr std::uint8_t zeros[4096] = {};
    // Streams are visited in the same index order as in PlanLayout, so each one lands on the
    // sectors planned for it.
    for (const std::size_t i : std::views::iota(std::size_t{0}, FStreams.size())) {
        if (FPlacements[i].Start == EndOfChain || FPlacements[i].InMiniStream) continue;
        for (const std::span<const std::uint8_t> piece : FStreams[i].Pieces) sink(piece);
        // A 5000-byte stream with 512-byte sectors leaves a tail of 392, so 120 zero bytes make 10
        // whole sectors.
        const std::size_t tail = FStreams[i].Size % FSectorSize;
        if (tail != 0) sink(std::span(zeros, FSectorSize - tail));
    }
}

void TCompoundFileWriter::Write(const TFileSink& sink)
{
    // PlanLayout runs first because FFirstLarge fixes the size of the in-memory block.
    PlanLayout();
    FOrder.resize(FStreams.size());
    std::iota(FOrder.begin(), FOrder.end(), std::size_t{0});
    std::sort(FOrder.begin(), FOrder.end(),
              [this](std::size_t a, std::size_t b) { return CompareNames(FStreams[a].Name, FStreams[b].Name) < 0; });
    FLeft.assign(FStreams.size(), NoStream);
    FRight.assign(FStreams.size(), NoStream);
    FColor.assign(FStreams.size(), ColorBlack);
    while ((std::size_t{2} << FFullDepth) - 1 <= FStreams.size()) ++FFullDepth;
    // The loop above sets FFullDepth to the number of complete levels: 3 streams give 2, and 4
    // streams also give 2, so the fourth node, on level 2, is red.
    BuildTree(0, FOrder.size(), 0, FRootChild);

    // The block covers the header and every sector before the large streams. It is zero-filled,
    // which supplies the name terminators and the padding.
    std::vector<std::uint8_t> head((static_cast<std::size_t>(FFirstLarge) + 1) * FSectorSize, 0);
    WriteHeader(head);
    WriteFatAndDifat(head);
    WriteDirectory(head);
    WriteMiniFat(head);
    WriteMiniStreams(head);
    // The block goes to the sink before the large streams, which keeps the file's bytes in order.
    sink(head);
    WriteLargeStreams(sink);
}

} // namespace

std::vector<std::uint8_t> TGdCompoundFile::SaveToBytes(TSectorSize sectorSize) const
{
    std::vector<std::span<const std::uint8_t>> pieces;
    // The reserve keeps pieces from reallocating; each stream's span points at pieces.back() and
    // would otherwise dangle.
    pieces.reserve(FStreams.size());
    std::vector<TStreamPieces> streams;
    for (const TStream& stream : FStreams) {
        pieces.emplace_back(stream.Data);
        // Each stream is passed as a single piece.
        streams.push_back({stream.Name, std::span(&pieces.back(), 1), stream.Data.size()});
    }
    std::vector<std::uint8_t> out;
    // css4096 maps to shift 12, and anything else to shift 9 (512-byte sectors).
    TCompoundFileWriter(std::move(streams), sectorSize == css4096 ? 12 : 9).Write([&out](std::span<const std::uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    });
    return out;
}

void TGdCompoundFile::WriteStream(TGdStream& out, WideStringView name, std::span<const std::span<const std::uint8_t>> pieces,
                                  TSectorSize sectorSize)
{
    std::uint64_t size = 0;
    for (const std::span<const std::uint8_t> piece : pieces) size += piece.size();
    // The file holds only this one stream, written through the same writer as SaveToBytes.
    TCompoundFileWriter({{name, pieces, size}}, sectorSize == css4096 ? 12 : 9).Write([&out](std::span<const std::uint8_t> bytes) {
        out.Write(bytes.data(), bytes.size());
    });
}
