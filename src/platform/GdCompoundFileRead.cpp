// Reading a compound file. Every sector number is checked against the sectors present, every
// chain is bounded by the number of sectors (so a cycle ends with an error, not a loop), every
// size against the bytes its chain really holds, and what all streams read together may take is
// bounded by the file's size (directory entries may share one chain).
#include "platform/GdCompoundFile.h"

#include "platform/GdCompoundFileFormat.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <string>
#include <unordered_set>

using namespace CompoundFileFormat;

namespace {

// Raised for structural damage, where a value points somewhere the format does not allow.
[[noreturn]] void Corrupt() { throw EGdCompoundFile(u"复合文档已损坏"); }

// Raised when the bytes run out before a structure the file refers to; the message gives the
// file's size in bytes.
[[noreturn]] void EndsAt(std::size_t size)
{
    const std::string offset = std::to_string(size);
    throw EGdCompoundFile(u"文件已损坏: 复合文档在第 " + WideString(offset.begin(), offset.end()) + u" 字节处结束");
}

// Streams of well-formed files never overlap, so together they hold at most the file's bytes;
// twice that is the most a file may make the reader copy.
constexpr std::size_t ReadBudgetFactor = 2;

// Read drives the steps in order: header, FAT, directory, then each wanted stream, with the mini
// stream loaded only when the first small stream needs it. All state lives in the reader, and each
// reader is used for one Read.
class TCompoundFileReader {
public:
    // The budget starts at twice the input size (for example, 20000 bytes for a 10000-byte file),
    // and every directory, table or stream read draws from it.
    TCompoundFileReader(std::span<const std::uint8_t> bytes, std::span<const WideStringView> only)
        : FBytes(bytes), FOnly(only), FBudget(ReadBudgetFactor * bytes.size())
    {
    }

    std::vector<TGdCompoundFile::TStream> Read();

private:
    void ReadHeader();
    void ReadFat();
    std::vector<std::uint32_t> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                     std::size_t limit) const;
    std::vector<std::uint8_t> ReadChainBytes(const std::vector<std::uint32_t>& chain, std::uint64_t size);
    void ReadMiniStream();
    std::vector<std::uint8_t> ReadMiniStreamBytes(std::uint32_t start, std::uint64_t size);
    std::span<const std::uint8_t> Sector(std::uint32_t index) const;
    std::span<const std::uint8_t> Entry(std::uint32_t index) const;
    WideString EntryName(std::span<const std::uint8_t> entry) const;
    std::uint64_t EntrySize(std::span<const std::uint8_t> entry) const;
    std::vector<std::uint32_t> RootStreamEntries() const;
    bool Wanted(WideStringView name) const;
    void Spend(std::uint64_t size);

    std::span<const std::uint8_t> FBytes;
    std::span<const WideStringView> FOnly;
    std::size_t FBudget;
    // These defaults hold until ReadHeader sets them from the header.
    std::uint32_t FSectorSize = 512;
    bool FVersion4 = false;
    // The number of sectors the bytes reach after the first block, counting a short last one.
    std::uint32_t FSectorCount = 0;
    // Entry n of the FAT is the number of the sector that follows sector n in its chain.
    std::vector<std::uint32_t> FFat;
    std::vector<std::uint32_t> FMiniFat;
    // The directory chain's bytes, 128 per entry; entry 0 must be the root.
    std::vector<std::uint8_t> FDirectory;
    std::vector<std::uint8_t> FMiniStream;
    bool FMiniStreamRead = false;
};

// Sector n starts after the header's sector-sized block, at (n + 1) × sector size, so with
// 512-byte sectors sector 0 starts at byte 512. The span is shortened when the file ends inside
// the sector. Numbers at or above DifSect are special markers, not sectors, and count as
// corruption rather than truncation.
std::span<const std::uint8_t> TCompoundFileReader::Sector(std::uint32_t index) const
{
    if (index >= FSectorCount) {
        if (index < DifSect) EndsAt(FBytes.size()); // a sector the cut-off file no longer holds
        Corrupt();
    }
    const std::size_t offset = (static_cast<std::size_t>(index) + 1) * FSectorSize;
    return FBytes.subspan(offset, std::min<std::size_t>(FSectorSize, FBytes.size() - offset));
}

void TCompoundFileReader::ReadHeader()
{
    // The signature is checked first, so bytes that lack it are reported as not a compound file
    // rather than as cut short.
    if (!TGdCompoundFile::HasSignature(FBytes)) throw EGdCompoundFile(u"文件不是复合文档");
    if (FBytes.size() < HeaderSize) EndsAt(FBytes.size());
    const std::uint8_t* h = FBytes.data();
    const std::uint16_t shift = GetU16LE(h + OffSectorShift);
    // Only 512- and 4096-byte sectors (shift 9 or 12) with 64-byte mini sectors are accepted.
    if ((shift != 9 && shift != 12) || GetU16LE(h + OffMiniSectorShift) != MiniSectorShift ||
        GetU16LE(h + OffByteOrder) != 0xFFFE)
        throw EGdCompoundFile(u"复合文档的版本不受支持");
    FSectorSize = 1u << shift;
    FVersion4 = shift == 12;
    // With 4096-byte sectors the header fills a whole first block, so the file must hold at least
    // that much. The sector count rounds up the bytes after that block: 1500 bytes with 512-byte
    // sectors give (988 + 511) / 512 = 2, and the second sector holds only 476 bytes. The cap
    // keeps the count below DifSect and the other special numbers.
    if (FBytes.size() < FSectorSize) EndsAt(FBytes.size());
    // A short last sector still counts: writers are allowed to leave the tail of the file out.
    FSectorCount = static_cast<std::uint32_t>(
        std::min<std::size_t>((FBytes.size() - FSectorSize + FSectorSize - 1) / FSectorSize, 0xFFFFFFF0u));
}

void TCompoundFileReader::ReadFat()
{
    const std::uint8_t* h = FBytes.data();
    const std::uint32_t fatSectorCount = GetU32LE(h + OffFatSectorCount);
    // A FAT cannot have more sectors than the file holds, and this check also bounds the reserve
    // below.
    if (fatSectorCount > FSectorCount) Corrupt();

    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatSectorCount);
    // The header supplies the first 109 FAT sector numbers; any further ones come from the DIFAT
    // chain.
    for (std::uint32_t i = 0; i < HeaderDifatCount && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(GetU32LE(h + OffHeaderDifat + 4 * i));
    // Each DIFAT sector holds sector size / 4 − 1 FAT sector numbers (127 for 512-byte sectors),
    // and its last four bytes name the next DIFAT sector.
    const std::uint32_t perDifatSector = FSectorSize / 4 - 1;
    std::uint32_t difatSector = GetU32LE(h + OffFirstDifatSector);
    std::uint32_t difatSectorsRead = 0;
    while (fatSectors.size() < fatSectorCount) {
        // Counting DIFAT sectors against the sector count ends a DIFAT chain that loops back on
        // itself.
        if (++difatSectorsRead > FSectorCount) Corrupt();
        const std::span<const std::uint8_t> sector = Sector(difatSector);
        // A short DIFAT sector would put the link to the next one outside the file.
        if (sector.size() < FSectorSize) Corrupt();
        for (std::uint32_t i = 0; i < perDifatSector && fatSectors.size() < fatSectorCount; ++i)
            fatSectors.push_back(GetU32LE(sector.data() + 4 * i));
        difatSector = GetU32LE(sector.data() + 4 * perDifatSector);
    }

    FFat.reserve(static_cast<std::size_t>(fatSectorCount) * (FSectorSize / 4));
    for (const std::uint32_t fatSector : fatSectors) {
        const std::span<const std::uint8_t> sector = Sector(fatSector);
        // Each FAT sector adds sector size / 4 entries (128 for 512-byte sectors); a short final
        // sector adds only its whole four-byte entries.
        for (std::size_t i = 0; i + 4 <= sector.size(); i += 4) FFat.push_back(GetU32LE(sector.data() + i));
    }
}

// The sector numbers of a chain: at most limit entries (the number of sectors that can exist), each
// a valid index of the table.
std::vector<std::uint32_t> TCompoundFileReader::Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                                      std::size_t limit) const
{
    std::vector<std::uint32_t> chain;
    // A start of EndOfChain gives an empty chain.
    for (std::uint32_t sector = start; sector != EndOfChain; sector = table[sector]) {
        // The table is compared by address, so this applies only to FAT chains: a number below the
        // special values but past the last sector means the file was cut short.
        if (&table == &FFat && sector >= FSectorCount && sector < DifSect) EndsAt(FBytes.size());
        // This is checked before table[sector] is read. The limit stops cycles: with the table {1,
        // 0}, start 0 and limit 2, sectors 0 and 1 are taken and the step back to 0 fails.
        if (sector >= table.size() || chain.size() >= limit) Corrupt();
        chain.push_back(sector);
    }
    return chain;
}

std::vector<std::uint8_t> TCompoundFileReader::ReadChainBytes(const std::vector<std::uint32_t>& chain,
                                                              std::uint64_t size)
{
    // The size must fit the chain's sectors; for example, a 1000-byte stream needs at least two
    // 512-byte sectors.
    if (size > static_cast<std::uint64_t>(chain.size()) * FSectorSize) Corrupt();
    // The budget is charged before copying, so an oversized read fails before anything is
    // allocated.
    Spend(size);
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(size));
    for (const std::uint32_t sector : chain) {
        // Sectors beyond those the size needs are not read.
        if (data.size() == size) break;
        const std::span<const std::uint8_t> bytes = Sector(sector);
        const std::size_t wanted = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(size) - data.size());
        // A sector may hold more than is needed, but not less while data is still missing. For a
        // 1000-byte stream over two 512-byte sectors, the second must supply 488 bytes; if the
        // file ends after 300 of them, the file is reported as cut short.
        if (wanted < std::min<std::size_t>(FSectorSize, static_cast<std::size_t>(size) - data.size()))
            EndsAt(FBytes.size());
        data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(wanted));
    }
    return data;
}

std::vector<std::uint8_t> TCompoundFileReader::ReadMiniStreamBytes(std::uint32_t start, std::uint64_t size)
{
    // The first small stream triggers the loading of the mini FAT and the mini stream.
    if (!FMiniStreamRead) ReadMiniStream();
    // Only whole 64-byte mini sectors count; a partial trailing one cannot be addressed.
    const std::size_t miniSectorCount = FMiniStream.size() / MiniSectorSize;
    const std::vector<std::uint32_t> chain = Chain(start, FMiniFat, miniSectorCount);
    if (size > static_cast<std::uint64_t>(chain.size()) * MiniSectorSize) Corrupt();
    Spend(size);
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(size));
    for (const std::uint32_t miniSector : chain) {
        // The mini FAT may hold numbers past the end of the mini stream, and Chain checks only
        // against the table's size, so each mini sector is checked here.
        if (miniSector >= miniSectorCount) Corrupt();
        // The last piece takes only the remainder: a 100-byte stream takes 64 bytes, then 36.
        const std::size_t wanted = std::min<std::size_t>(MiniSectorSize, static_cast<std::size_t>(size) - data.size());
        const auto first = FMiniStream.begin() + static_cast<std::ptrdiff_t>(miniSector * MiniSectorSize);
        data.insert(data.end(), first, first + static_cast<std::ptrdiff_t>(wanted));
        if (data.size() == size) break;
    }
    return data;
}

std::span<const std::uint8_t> TCompoundFileReader::Entry(std::uint32_t index) const
{
    // Callers keep the index below the number of entries: Read checks the directory's size before
    // Entry(0), and RootStreamEntries checks every index it follows.
    return std::span(FDirectory).subspan(static_cast<std::size_t>(index) * DirEntrySize, DirEntrySize);
}

WideString TCompoundFileReader::EntryName(std::span<const std::uint8_t> entry) const
{
    // The length field counts bytes including the terminating zero, so 22 gives 11 characters. It
    // is capped at the 32 characters the 64-byte name field holds, and reading stops at the first
    // zero. A 32-character result is later rejected by IsValidStreamName.
    const std::uint16_t byteLength = GetU16LE(entry.data() + OffEntryNameLength);
    const std::size_t length = std::min<std::size_t>(byteLength / 2, MaxNameLength + 1);
    WideString name;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = GetU16LE(entry.data() + 2 * i);
        if (c == 0) break;
        name.push_back(c);
    }
    return name;
}

std::uint64_t TCompoundFileReader::EntrySize(std::span<const std::uint8_t> entry) const
{
    // Version 3 files may leave garbage in the high half of the size.
    return FVersion4 ? GetU64LE(entry.data() + OffEntrySize) : GetU32LE(entry.data() + OffEntrySize);
}

// The directory entries of the root's children: a binary tree walked without recursion, each
// entry visited at most once.
std::vector<std::uint32_t> TCompoundFileReader::RootStreamEntries() const
{
    // Each walk gets its own visited vector, so every entry is taken at most once.
    const std::uint32_t entryCount = static_cast<std::uint32_t>(FDirectory.size() / DirEntrySize);
    std::vector<bool> visited(entryCount, false);
    // The root is marked as visited, so any link back to entry 0 counts as corruption.
    visited[0] = true;
    std::vector<std::uint32_t> streams;
    std::vector<std::uint32_t> pending{GetU32LE(Entry(0).data() + OffEntryChild)};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // NoStream marks an empty subtree.
        if (index == NoStream) continue;
        // Reaching an entry twice means a cycle or a shared subtree.
        if (index >= entryCount || visited[index]) Corrupt();
        visited[index] = true;
        const std::span<const std::uint8_t> entry = Entry(index);
        // Only streams are collected. Storage entries are still walked as siblings, but their
        // child links are not followed, so nested storages are skipped.
        if (entry[OffEntryType] == TypeStream) streams.push_back(index);
        pending.push_back(GetU32LE(entry.data() + OffEntryLeft));
        pending.push_back(GetU32LE(entry.data() + OffEntryRight));
    }
    // Sorting by entry number gives the streams in directory order, whatever the shape of the
    // tree.
    std::sort(streams.begin(), streams.end());
    return streams;
}

bool TCompoundFileReader::Wanted(WideStringView name) const
{
    // An empty FOnly means every stream is wanted.
    return FOnly.empty() ||
           std::any_of(FOnly.begin(), FOnly.end(), [name](WideStringView only) { return CompareNames(name, only) == 0; });
}

void TCompoundFileReader::Spend(std::uint64_t size)
{
    // Two entries pointing at the same large chain make the reader copy its bytes twice, and
    // enough of them run the budget out.
    if (size > FBudget) throw EGdCompoundFile(u"复合文档已损坏: 流的数据互相重叠");
    FBudget -= static_cast<std::size_t>(size);
}

std::vector<TGdCompoundFile::TStream> TCompoundFileReader::Read()
{
    ReadHeader();
    ReadFat();
    const std::uint8_t* h = FBytes.data();

    // The directory is read as all the bytes of its chain, so its size is sectors × sector size.
    const std::vector<std::uint32_t> dirChain = Chain(GetU32LE(h + OffFirstDirSector), FFat, FSectorCount);
    FDirectory = ReadChainBytes(dirChain, static_cast<std::uint64_t>(dirChain.size()) * FSectorSize);
    // The directory must hold at least one whole entry before Entry(0) is read.
    if (FDirectory.size() < DirEntrySize || Entry(0)[OffEntryType] != TypeRoot)
        throw EGdCompoundFile(u"复合文档已损坏: 没有根目录");

    std::vector<TGdCompoundFile::TStream> streams;
    std::unordered_set<WideString> names; // upper-cased, as names compare
    for (const std::uint32_t index : RootStreamEntries()) {
        const std::span<const std::uint8_t> entry = Entry(index);
        WideString name = EntryName(entry);
        // Entries with a name no stream may have, or a repeated name, carry nothing usable.
        if (!IsValidStreamName(name) || !Wanted(name)) continue;
        // The key folds case the way names compare, so of "Data" and "DATA" only the entry with
        // the lower number is kept.
        WideString key = name;
        std::transform(key.begin(), key.end(), key.begin(), UpperNameChar);
        if (!names.insert(std::move(key)).second) continue;
        const std::uint64_t size = EntrySize(entry);
        const std::uint32_t start = GetU32LE(entry.data() + OffEntryStartSector);
        std::vector<std::uint8_t> data;
        // Streams of 4096 bytes or more come from FAT sectors and smaller ones from the mini
        // stream; an empty stream reads nothing, whatever its start sector says.
        if (size >= MiniStreamCutoff)
            data = ReadChainBytes(Chain(start, FFat, FSectorCount), size);
        else if (size > 0)
            data = ReadMiniStreamBytes(start, size);
        streams.push_back({std::move(name), std::move(data)});
    }
    return streams;
}

// The mini stream and its table, read the first time a small stream needs them.
void TCompoundFileReader::ReadMiniStream()
{
    // The flag is set first, so later small streams skip the loading.
    FMiniStreamRead = true;
    const std::uint8_t* h = FBytes.data();
    const std::uint32_t firstMiniFat = GetU32LE(h + OffFirstMiniFatSector);
    // EndOfChain or FreeSect means there is no mini FAT. FMiniFat then stays empty, and any
    // non-empty mini chain fails in Chain.
    if (firstMiniFat != EndOfChain && firstMiniFat != FreeSect) {
        const std::vector<std::uint32_t> miniFatChain = Chain(firstMiniFat, FFat, FSectorCount);
        const std::vector<std::uint8_t> miniFatBytes =
            ReadChainBytes(miniFatChain, static_cast<std::uint64_t>(miniFatChain.size()) * FSectorSize);
        FMiniFat.reserve(miniFatBytes.size() / 4);
        for (std::size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) FMiniFat.push_back(GetU32LE(&miniFatBytes[i]));
    }
    const std::span<const std::uint8_t> root = Entry(0);
    // The root entry's start sector and size describe the mini stream, and ReadChainBytes checks
    // that size against the chain.
    const std::uint32_t miniStreamStart = GetU32LE(root.data() + OffEntryStartSector);
    if (miniStreamStart != EndOfChain && miniStreamStart != FreeSect)
        FMiniStream = ReadChainBytes(Chain(miniStreamStart, FFat, FSectorCount), EntrySize(root));
}

} // namespace

bool TGdCompoundFile::HasSignature(std::span<const std::uint8_t> bytes)
{
    const std::span<const std::uint8_t> signature = CompoundFileFormat::Signature;
    // Only the first eight bytes are compared, and shorter input gives false.
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

TGdCompoundFile TGdCompoundFile::LoadFromBytes(std::span<const std::uint8_t> bytes, std::span<const WideStringView> only)
{
    TGdCompoundFile file;
    // The reader is a temporary; any failure leaves as EGdCompoundFile, and no file is returned.
    file.FStreams = TCompoundFileReader(bytes, only).Read();
    return file;
}
