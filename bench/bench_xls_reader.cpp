// Reading speed of the compound file and of the BIFF8 reader on generated workbooks, and of a whole
// workbook file named by VELA_BENCH_XLS (when set). The whole-program comparison with other
// spreadsheet programs is bench/xls_cat_compare.py.
#include "io/VlWorkBooks.h"
#include "io/VlXlsClasses.h"
#include "platform/GdCompoundFile.h"
#include "platform/LittleEndian.h"
#include "platform/headless/FixedTextMetrics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// A record is a 4-byte header holding its kind and payload length as little-endian 16-bit values,
// followed by the payload. Payloads longer than 65,535 bytes cannot be represented in that length
// field.
void AppendRecord(TBytes& stream, std::uint16_t kind, const TBytes& payload)
{
    std::uint8_t header[4];
    PutU16LE(header, kind);
    PutU16LE(header + 2, static_cast<std::uint16_t>(payload.size()));
    stream.insert(stream.end(), header, header + 4);
    stream.insert(stream.end(), payload.begin(), payload.end());
}

// Builds a cell payload with row at byte 0, column at byte 2 and 15 at byte 4, then valueSize zero
// bytes from byte 6 for the caller to fill.
TBytes Cell(int row, int col, std::size_t valueSize)
{
    TBytes payload(6 + valueSize, 0);
    PutU16LE(&payload[0], static_cast<std::uint16_t>(row));
    PutU16LE(&payload[2], static_cast<std::uint16_t>(col));
    PutU16LE(&payload[4], 15);
    return payload;
}

// rows x 20 cells: numbers, RK integers and shared strings of Chinese text, a quarter each kind.
TBytes GenerateStream(int rows)
{
    TBytes stream;
    // Each bof record carries 16 bytes: the 16-bit value 0x0600 at byte 0 and the given type at
    // byte 2, with the rest zero.
    const auto bof = [&stream](std::uint16_t type) {
        TBytes payload(16, 0);
        PutU16LE(&payload[0], 0x0600);
        PutU16LE(&payload[2], type);
        AppendRecord(stream, 0x0809, payload);
    };
    bof(0x0005);
    const int strings = 1000;
    // 8-byte header with the string count in bytes 4 to 7; bytes 0 to 3 stay zero.
    TBytes sst(8, 0);
    PutU32LE(&sst[4], strings);
    for (int i = 0; i < strings; ++i) {
        // Five fixed characters plus one of the 50 code points starting at 甲, so the 1,000 entries
        // repeat 50 distinct texts of 6 UTF-16 units each.
        const std::u16string text = u"共享字符串" + std::u16string(1, static_cast<char16_t>(u'甲' + i % 50));
        // Each entry is written as a 16-bit length (low byte, then 0, since it is below 256), a
        // flag byte of 1, and then the characters as UTF-16LE.
        sst.push_back(static_cast<std::uint8_t>(text.size()));
        sst.push_back(0);
        sst.push_back(1);
        for (const char16_t c : text) sst.insert(sst.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
    }
    // 8 + 1,000 × (3 + 12) = 15,008 bytes, which fits the 16-bit length field.
    AppendRecord(stream, 0x00FC, sst);
    AppendRecord(stream, 0x000A, {});
    bof(0x0010);
    // Column 0 modulo 4 gets an 8-byte double, column 1 gets a 4-byte index into the string table,
    // and columns 2 and 3 both fall to the default RK record.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < 20; ++col) {
            switch (col % 4) {
            case 0: {
                TBytes number = Cell(row, col, 8);
                PutDoubleLE(&number[6], row * 1.25 + col);
                AppendRecord(stream, 0x0203, number);
                break;
            }
            case 1: {
                TBytes label = Cell(row, col, 4);
                // The string index cycles through all 1,000 entries; for example, row 3, column 5
                // refers to entry 8.
                PutU32LE(&label[6], static_cast<std::uint32_t>((row + col) % strings));
                AppendRecord(stream, 0x00FD, label);
                break;
            }
            default: {
                TBytes rk = Cell(row, col, 4);
                // The value row * 20 + col is shifted left by 2 with low bits 2, marking it as an
                // integer; row 1, column 2 stores 22 << 2 | 2 = 90. At 50,000 rows the largest
                // value stays well inside 32 bits.
                PutU32LE(&rk[6], static_cast<std::uint32_t>(row * 20 + col) << 2 | 2);
                AppendRecord(stream, 0x027E, rk);
            }
            }
        }
    }
    AppendRecord(stream, 0x000A, {});
    return stream;
}

void BM_ReadXlsStream(benchmark::State& state)
{
    // The stream is generated once outside the loop, with range(0) giving the row count (1,000 or
    // 50,000).
    const TBytes stream = GenerateStream(static_cast<int>(state.range(0)));
    const TGdFixedTextMetrics metrics;
    for (auto _ : state) {
        TXlsWorkbook book(metrics);
        book.LoadFromStream(stream);
        // Reading the first sheet's cell count keeps the load from being optimised away; this
        // relies on the load producing at least one sheet.
        benchmark::DoNotOptimize(book.Sheets.front()->Cells.CellCount());
    }
    // Items are rows × 20 cells per iteration; bytes are the size of the generated record stream.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_ReadXlsStream)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadCompoundFile(benchmark::State& state)
{
    TGdCompoundFile file;
    // The records are wrapped in a compound file under the stream name "Workbook" and serialised
    // once, so the timed loop parses only the container and not the records.
    file.SetStream(u"Workbook", GenerateStream(static_cast<int>(state.range(0))));
    const TBytes bytes = file.SaveToBytes();
    for (auto _ : state) benchmark::DoNotOptimize(TGdCompoundFile::LoadFromBytes(bytes).Streams().size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadCompoundFile)->Arg(50000)->Unit(benchmark::kMillisecond);

// A workbook file read from memory into the model: compound file, then BIFF8 records; cells per
// second in the process, without its start and the file system.
void BM_ReadXlsFile(benchmark::State& state, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // The whole file is read into memory before timing, so file system cost is excluded as the
    // header comment describes.
    const TBytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TGdFixedTextMetrics metrics;
    std::size_t cells = 0;
    for (auto _ : state) {
        TVlWorkbook book(metrics);
        book.LoadFromBytes(bytes);
        // Reset on each load so the count reflects a single load instead of accumulating across
        // iterations.
        cells = 0;
        for (const auto& sheet : book.Model().Sheets) cells += sheet->Cells.CellCount();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells));
    state.counters["cells"] = static_cast<double>(cells);
}

const bool FileBenchmarkRegistered = [] {
    // This runs during static initialisation, before the benchmark main parses its arguments, so
    // the file benchmark exists only when VELA_BENCH_XLS is set at program start.
    if (const char* path = std::getenv("VELA_BENCH_XLS"))
        benchmark::RegisterBenchmark("BM_ReadXlsFile", BM_ReadXlsFile, std::string(path))->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
