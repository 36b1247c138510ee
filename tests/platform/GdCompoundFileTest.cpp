/*
 * Tests TGdCompoundFile, which holds named streams, saves them as a compound file with 512- or
 * 4096-byte sectors and loads them back. Round trips are compared stream by stream. Writing one
 * stream in pieces must give the same bytes as SaveToBytes, and an external Python reader must
 * open the output. Chosen header and directory fields are corrupted, and each damaged or truncated
 * file must raise EGdCompoundFile.
 */
#include "platform/GdCompoundFile.h"
#include "platform/GdStream.h"
#include "platform/LittleEndian.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <unistd.h>

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> data(size);
    // Byte i is i × 7 + seed cut to 8 bits, so streams with different seeds differ from their
    // first byte.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return data;
}

// Streams on both sides of the mini stream cut-off and of sector boundaries.
TGdCompoundFile SampleFile()
{
    TGdCompoundFile file;
    // Sizes sit around 64 and 4096, where streams below 4096 bytes go to the mini stream and
    // larger ones to regular sectors. 0, 1 and 513 cover an empty stream, a single byte and one
    // byte past a 512-byte sector. Each stream gets its own seed.
    const std::pair<const char16_t*, std::size_t> streams[] = {
        {u"Workbook", 10000}, {u"\x05SummaryInformation", 4095}, {u"Empty", 0}, {u"One", 1},
        {u"MiniSector", 64},  {u"Cutoff", 4096},                {u"数据", 513},  {u"b", 200}};
    unsigned seed = 1;
    for (const auto& [name, size] : streams) file.SetStream(name, Pattern(size, seed++));
    return file;
}

void ExpectSameStreams(const TGdCompoundFile& expected, const TGdCompoundFile& actual)
{
    // Streams are matched by name, so their order in either file does not matter.
    ASSERT_EQ(actual.Streams().size(), expected.Streams().size());
    for (const TGdCompoundFile::TStream& stream : expected.Streams()) {
        const TGdCompoundFile::TStream* read = actual.FindStream(stream.Name);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Data, stream.Data);
    }
}

TEST(GdCompoundFile, RoundTripsStreamsOfEverySizeWithBothSectorSizes)
{
    const TGdCompoundFile file = SampleFile();
    for (const auto sectorSize : {TGdCompoundFile::css512, TGdCompoundFile::css4096}) {
        const std::vector<std::uint8_t> bytes = file.SaveToBytes(sectorSize);
        EXPECT_TRUE(TGdCompoundFile::IsCompoundFile(bytes));
        // A saved file is a whole number of sectors long.
        EXPECT_EQ(bytes.size() % (sectorSize == TGdCompoundFile::css512 ? 512 : 4096), 0u);
        ExpectSameStreams(file, TGdCompoundFile::LoadFromBytes(bytes));
    }
}

// One stream given in uneven pieces makes the same file as the stream held whole: small (the mini
// stream), on sector boundaries, and large enough to need DIFAT sectors.
TEST(GdCompoundFile, StreamWrittenInPiecesMatchesTheWholeStream)
{
    for (const std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{70000}, std::size_t{8000000}}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> data = Pattern(size, 3);
        std::vector<std::span<const std::uint8_t>> pieces;
        // Pieces grow as 1, 4, 13, 40, 121 and so on, each step three times the last plus one, and
        // the last piece is cut at the stream's end. This puts piece edges at uneven offsets.
        for (std::size_t at = 0, step = 1; at < size; at += step, step = step * 3 + 1)
            pieces.push_back(std::span(data).subspan(at, std::min(step, size - at)));
        TGdMemoryStream out;
        // WriteStream writes a whole file from the pieces, and its bytes must equal SaveToBytes of
        // a file holding the same data under the same name.
        TGdCompoundFile::WriteStream(out, u"Workbook", pieces);
        TGdCompoundFile whole;
        whole.SetStream(u"Workbook", data);
        EXPECT_EQ(out.Bytes(), whole.SaveToBytes());
    }
}

TEST(GdCompoundFile, NamesCompareWithoutCaseAndReplaceData)
{
    TGdCompoundFile file;
    file.SetStream(u"Workbook", {1, 2});
    // A name differing only in case replaces the existing stream's data instead of adding a second
    // stream.
    file.SetStream(u"WORKBOOK", {3});
    ASSERT_EQ(file.Streams().size(), 1u);
    EXPECT_EQ(file.FindStream(u"workbook")->Data, std::vector<std::uint8_t>{3});
    EXPECT_EQ(file.FindStream(u"Book"), nullptr);
    // Empty names, names with /, : or !, and the 34-character name are each refused with
    // EGdCompoundFile.
    for (const char16_t* bad : {u"", u"a/b", u"a:b", u"a!", u"0123456789012345678901234567890123"})
        EXPECT_THROW(file.SetStream(bad, {}), EGdCompoundFile) << WideToUtf8(bad);
}

// More than 109 FAT sectors (about 7 MB with 512-byte sectors) need DIFAT sectors.
TEST(GdCompoundFile, LargeStreamUsesDifatSectors)
{
    TGdCompoundFile file;
    // 8 MiB is 16384 sectors of 512 bytes. 109 FAT sectors of 128 entries map only 13952 sectors,
    // so the FAT must be listed in DIFAT sectors.
    file.SetStream(u"Workbook", Pattern(8 * 1024 * 1024, 3));
    file.SetStream(u"Small", Pattern(100, 4));
    const std::vector<std::uint8_t> bytes = file.SaveToBytes();
    EXPECT_GT(GetU32LE(&bytes[0x48]), 0u) << "DIFAT sector count";
    ExpectSameStreams(file, TGdCompoundFile::LoadFromBytes(bytes));
}

// A second reader, written independently of this one, opens what the writer produces.
TEST(GdCompoundFile, IndependentReaderOpensWrittenFiles)
{
    if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-olefile is not installed";
    TGdCompoundFile file = SampleFile();
    file.SetStream(u"Large", Pattern(8 * 1024 * 1024, 9));
    for (const auto sectorSize : {TGdCompoundFile::css512, TGdCompoundFile::css4096}) {
        // The process id in the name keeps concurrent test runs off the same file.
        const std::string path = testing::TempDir() + "cfb_" + std::to_string(getpid()) + ".bin";
        const std::vector<std::uint8_t> bytes = file.SaveToBytes(sectorSize);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // One line per stream: its name (UTF-8), size and byte sum, in any order.
        const std::string script = "import olefile,sys\n"
                                   "f=olefile.OleFileIO(sys.argv[1])\n"
                                   "for e in f.listdir():\n"
                                   "  d=f.openstream(e).read()\n"
                                   "  print(e[0], len(d), sum(d))\n";
        const std::string command =
            "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"" + script + "\" '" + path + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256];
        std::multiset<std::string> lines;
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) lines.insert(buffer);
        EXPECT_EQ(pclose(pipe), 0);
        std::remove(path.c_str());
        std::multiset<std::string> expected;
        for (const TGdCompoundFile::TStream& stream : file.Streams())
            expected.insert(WideToUtf8(stream.Name) + " " + std::to_string(stream.Data.size()) + " " +
                            std::to_string(std::accumulate(stream.Data.begin(), stream.Data.end(), 0ull)) + "\n");
        EXPECT_EQ(lines, expected) << sectorSize;
    }
}

// Takes the bytes by value and returns them with one little-endian 32-bit value written at offset,
// so good stays intact for the other cases.
std::vector<std::uint8_t> WithU32(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    PutU32LE(&bytes[offset], value);
    return bytes;
}

// Damaged files raise EGdCompoundFile: nothing crashes, reads outside the bytes or loops.
TEST(GdCompoundFile, DamagedFilesAreRefused)
{
    const std::vector<std::uint8_t> good = SampleFile().SaveToBytes();
    // Layout of the sample: sector 0 is the FAT, sector 1 the directory (8 entries would need 2).
    const std::size_t fat = 512;
    // Sector n starts at byte (n + 1) × 512, after the 512-byte header. So the directory begins at
    // (firstDir + 1) × 512, and FAT entry n lies at 512 + 4n.
    const std::uint32_t firstDir = GetU32LE(&good[0x30]);
    const std::size_t dir = (firstDir + 1) * 512;
    // Each case changes one field of an intact copy. It changes header fields at 0x1C, 0x2C, 0x30
    // or 0x4C, or makes the first directory sector's FAT entry point to itself. It also alters
    // fields of the first two 128-byte directory entries, or makes the first mini FAT entry point
    // to mini sector 0.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100)},
        {"signature", WithU32(good, 0, 0x12345678)},
        {"sector shift", WithU32(good, 0x1C, 0x000FFFFE)},
        {"FAT sector count beyond file", WithU32(good, 0x2C, 0x7FFFFFFF)},
        {"FAT sector beyond file", WithU32(good, 0x4C, 5000)},
        {"directory start beyond file", WithU32(good, 0x30, 5000)},
        {"directory chain loops", WithU32(good, fat + 4 * firstDir, firstDir)},
        {"root is no root", WithU32(good, dir + 64, 0x00010012)},
        {"stream size beyond its chain", WithU32(good, dir + 128 + 120, 0x00F00000)},
        {"child beyond directory", WithU32(good, dir + 76, 1000)},
        {"mini FAT loops", WithU32(good, (GetU32LE(&good[0x3C]) + 1) * 512, 0)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(TGdCompoundFile::LoadFromBytes(bytes), EGdCompoundFile) << name;
}

// A file cut short is damaged, named by where it ends, not "not a compound file".
TEST(GdCompoundFile, ShortFilesSayWhereTheyEnd)
{
    const std::vector<std::uint8_t> good = SampleFile().SaveToBytes();
    // Returns the EGdCompoundFile message for the first size bytes of good, or "<loaded>" if they
    // load.
    const auto messageOf = [&](std::size_t size) {
        try {
            TGdCompoundFile::LoadFromBytes(std::span(good).first(size));
        } catch (const EGdCompoundFile& error) {
            return WideToUtf8(error.Message());
        }
        return std::string("<loaded>");
    };
    EXPECT_EQ(messageOf(100), "文件已损坏: 复合文档在第 100 字节处结束");
    EXPECT_EQ(messageOf(700), "文件已损坏: 复合文档在第 700 字节处结束");
    EXPECT_EQ(messageOf(4), "文件不是复合文档");
}

// Directory entries may all point at one chain. Only the streams asked for are read, and the
// streams read together may not hold more than twice the file's bytes.
TEST(GdCompoundFile, StreamsSharingOneChainCannotMultiplyTheFile)
{
    TGdCompoundFile file;
    file.SetStream(u"Big", Pattern(64 * 1024, 1));
    for (int i = 0; i < 60; ++i) file.SetStream(u"S" + Utf8ToWide(std::to_string(i)), {1, 2, 3});
    std::vector<std::uint8_t> bytes = file.SaveToBytes();
    // Scans every 128-byte slot after the header for Big's directory entry and returns its start
    // sector at +116. The entry is a stream (type byte 2 at +66) whose 8-byte name length counts
    // "Big" and its terminator in UTF-16LE, and which starts with B and i.
    const std::uint32_t bigStart = [&] {
        for (std::size_t at = 512; at + 128 <= bytes.size(); at += 128)
            if (bytes[at + 66] == 2 && GetU16LE(&bytes[at + 64]) == 8 && bytes[at] == 'B' && bytes[at + 2] == 'i')
                return GetU32LE(&bytes[at + 116]);
        return 0u;
    }();
    int shared = 0;
    // Every S entry is pointed at Big's chain with Big's 64 KiB size, so 60 streams read the same
    // sectors.
    for (std::size_t at = 512; at + 128 <= bytes.size(); at += 128) {
        if (bytes[at + 66] != 2 || bytes[at] != 'S') continue;
        PutU32LE(&bytes[at + 116], bigStart);
        PutU32LE(&bytes[at + 120], 64 * 1024);
        ++shared;
    }
    ASSERT_EQ(shared, 60);
    try {
        TGdCompoundFile::LoadFromBytes(bytes);
        ADD_FAILURE() << "loaded";
    } catch (const EGdCompoundFile& error) {
        EXPECT_EQ(WideToUtf8(error.Message()), "复合文档已损坏: 流的数据互相重叠");
    }
    const WideStringView only[] = {u"s7", u"Big"};
    // Names compare without case, so s7 finds S7. The two streams read 2 × 64 KiB, within twice
    // the file's size, so this load succeeds and S7 returns Big's bytes.
    const TGdCompoundFile some = TGdCompoundFile::LoadFromBytes(bytes, only);
    ASSERT_EQ(some.Streams().size(), 2u);
    EXPECT_EQ(some.FindStream(u"S7")->Data, Pattern(64 * 1024, 1));
}

// Every truncation of a file either reads or fails cleanly.
TEST(GdCompoundFile, TruncationsNeverCrash)
{
    const std::vector<std::uint8_t> good = SampleFile().SaveToBytes();
    // Steps of 97 bytes put the cut at many offsets within sectors, the header and directory
    // entries. Only EGdCompoundFile is caught, so any other exception fails the test.
    for (std::size_t size = 0; size < good.size(); size += 97) {
        try {
            TGdCompoundFile::LoadFromBytes(std::span(good).first(size));
        } catch (const EGdCompoundFile&) {
        }
    }
}

} // namespace
