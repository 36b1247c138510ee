// How the XLS model keeps its records: payloads inside the record or out of line with their
// CONTINUE records, cells in each sheet's own memory, shared strings in block stores.
#include "support/BiffBuilder.h"

#include "io/VlXlsClasses.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TBytes Filled(std::size_t size, std::uint8_t first)
{
    TBytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Payloads at and around the size kept inside the record, with and without CONTINUE records: the
// bytes and their continuation read back unchanged, in order.
TEST(XlsStorage, PayloadsAndContinuesReadBackWhereverTheyAreKept)
{
    const struct {
        std::size_t Size;
        std::size_t Continues;
    } cases[] = {{0, 0}, {6, 0}, {19, 0}, {20, 0}, {300, 0}, {0, 1}, {10, 2}, {19, 1}, {20, 1}, {8224, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size) + " bytes, " + std::to_string(c.Continues) + " CONTINUE");
        const TBytes payload = Filled(c.Size, 1);
        TXlsRecord record(xrLabel, payload);
        TBytes all = payload;
        for (std::size_t i = 0; i < c.Continues; ++i) {
            const TBytes more = Filled(5 + i, static_cast<std::uint8_t>(100 + 10 * i));
            record.AddContinue(more);
            all.insert(all.end(), more.begin(), more.end());
        }
        EXPECT_EQ(TBytes(record.Payload().begin(), record.Payload().end()), payload);
        ASSERT_EQ(record.Continues().size(), c.Continues);
        TXlsCursor cursor = record.Cursor();
        EXPECT_EQ(cursor.Bytes(all.size()), all);
        EXPECT_TRUE(cursor.AtEnd());
    }
}

TBytes NumberPayload(int row, int col, double value)
{
    return TPayload().U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col)).U16(15).Double(value);
}

// Cells created after a Finish join the sorted ones: earlier positions merge in, a later cell at
// a position replaces the earlier one, and replaced cells are released (the sanitizers watch).
TEST(XlsStorage, CellsFinishedTwiceMergeAndTheLaterOneWins)
{
    TXlsCells cells;
    for (int row = 0; row < 3; ++row) cells.Create(xrNumber, NumberPayload(row * 2, 1, row * 10)).AfterRead();
    cells.Finish();
    cells.Create(xrNumber, NumberPayload(1, 0, 5)).AfterRead();   // between the rows already there
    cells.Create(xrNumber, NumberPayload(2, 1, -1)).AfterRead();  // replaces (2, 1)
    // Beyond the rest, a text long enough to be on the heap: leaks if the record is not destroyed.
    cells.Create(xrLabel, TBytes(TPayload().U16(9).U16(0).U16(15).String16(u"一段比短字符串的缓冲更长的文本"))).AfterRead();
    cells.Create(xrNumber, NumberPayload(2, 1, -2)).AfterRead();  // replaces that replacement
    EXPECT_TRUE(cells.Rows().empty()) << "rows are rebuilt by Finish";
    EXPECT_EQ(cells.Find(0, 1)->AsFloat(), 0) << "found as the last Finish left them";
    cells.Finish();
    EXPECT_EQ(cells.CellCount(), 5u);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 0}, {2, 1}, {4, 1}, {9, 0}};
    std::vector<std::pair<int, int>> positions;
    for (const TXlsCells::TRow& row : cells.Rows())
        for (const TCellRecord* cell : row.Cells) positions.emplace_back(row.Row, cell->Col());
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(cells.Find(2, 1)->AsFloat(), -2);
    EXPECT_EQ(cells.Find(1, 0)->AsFloat(), 5);
    EXPECT_EQ(cells.Find(3, 0), nullptr);
    EXPECT_EQ(cells.Find(9, 0)->AsText(), u"一段比短字符串的缓冲更长的文本");
}

// Rows released in order give their memory back block by block; a released row keeps its place
// without cells, the others are still found, and cells created afterwards join the rest.
TEST(XlsStorage, ReleasedRowsGiveTheirMemoryBack)
{
    TXlsCells cells;
    constexpr int Rows = 600;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < 10; ++col) cells.Create(xrNumber, NumberPayload(row, col, row * 100 + col)).AfterRead();
    cells.Finish();
    const std::size_t blocks = cells.BlockCount();
    ASSERT_GT(blocks, 2u);
    for (std::size_t i = 0; i + 1 < Rows; ++i) cells.ReleaseRow(i);
    EXPECT_EQ(cells.BlockCount(), 1u) << "only the block the last row lives in";
    EXPECT_EQ(cells.CellCount(), 10u);
    EXPECT_EQ(cells.Rows().size(), static_cast<std::size_t>(Rows));
    EXPECT_TRUE(cells.Rows()[5].Cells.empty());
    EXPECT_EQ(cells.Find(5, 3), nullptr);
    EXPECT_EQ(cells.Find(Rows - 1, 3)->AsFloat(), (Rows - 1) * 100 + 3);

    cells.Create(xrNumber, NumberPayload(2, 0, -1)).AfterRead();
    EXPECT_EQ(cells.Find(Rows - 1, 9)->AsFloat(), (Rows - 1) * 100 + 9) << "found between a Create and Finish";
    cells.Finish();
    EXPECT_EQ(cells.CellCount(), 11u);
    ASSERT_EQ(cells.Rows().size(), 2u);
    EXPECT_EQ(cells.Find(2, 0)->AsFloat(), -1);
    cells.ReleaseRow(1);
    cells.ReleaseRow(0);
    EXPECT_EQ(cells.CellCount(), 0u);
    EXPECT_EQ(cells.BlockCount(), 1u);
}

TEST(XlsStorage, OnlyCellKindsAreCreatedAmongTheCells)
{
    TXlsCells cells;
    EXPECT_THROW(cells.Create(xrRow, TBytes(16, 0)), EXlsError);
    EXPECT_THROW(cells.Create(xrMulRK, TBytes(12, 0)), EXlsError);
    cells.Finish();
    EXPECT_EQ(cells.CellCount(), 0u);
}

// Short and long texts, with and without formatting, over several blocks: each string keeps its
// own text, runs and phonetic bytes; a run count beyond the bytes is cut to them.
TEST(XlsStorage, SharedStringsKeepTheirTextsAndFormattingAcrossBlocks)
{
    TShareStrList strings;
    std::vector<WideString> texts;
    for (int i = 0; i < 3000; ++i) {
        const std::size_t length = i % 500 == 7 ? 20000 : static_cast<std::size_t>(i % 40);
        texts.push_back(WideString(length, static_cast<char16_t>(u'一' + i)));
        const TBytes formatting = i % 3 == 0 ? Filled(4 * 2 + 3, static_cast<std::uint8_t>(i)) : TBytes();
        strings.Add(texts.back(), static_cast<std::uint8_t>(i % 16), i % 3 == 0 ? 2 : 0, formatting);
    }
    strings.Add(u"cut", xsoRichText, 5, Filled(6, 0));
    ASSERT_EQ(strings.Count(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TXlsString& string = *strings.Find(static_cast<std::uint32_t>(i));
        ASSERT_EQ(string.Text, texts[i]) << i;
        EXPECT_EQ(string.Options, i % 16);
        if (i % 3 != 0) {
            EXPECT_TRUE(string.Runs().empty() && string.Phonetic().empty()) << i;
            continue;
        }
        const TBytes formatting = Filled(11, static_cast<std::uint8_t>(i));
        EXPECT_EQ(TBytes(string.Runs().begin(), string.Runs().end()), TBytes(formatting.begin(), formatting.begin() + 8)) << i;
        EXPECT_EQ(TBytes(string.Phonetic().begin(), string.Phonetic().end()), TBytes(formatting.begin() + 8, formatting.end())) << i;
    }
    const TXlsString& cut = *strings.Find(static_cast<std::uint32_t>(texts.size()));
    EXPECT_EQ(cut.Runs().size(), 4u);
    EXPECT_EQ(cut.Phonetic().size(), 2u);
    EXPECT_EQ(strings.Find(static_cast<std::uint32_t>(texts.size() + 1)), nullptr);
}

} // namespace
