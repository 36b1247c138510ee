// velacli cat --raw prints every stored number in its general text (15 significant digits), whole numbers on
// a shorter path than the others: both must give the same text.
#include "support/BiffBuilder.h"
#include "support/RunCli.h"

#include "core/GdNumberText.h"
#include "platform/GdCompoundFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace {

TEST(XlsCatNumbers, EveryNumberPrintsItsGeneralText)
{
    // The cases include negative zero, integers on either side of 15 significant digits and past
    // exact double range, the smallest subnormal, NaN and both infinities.
    const double values[] = {0, -0.0, 1, -1, 2.5, -2.5, 0.1, 1.0 / 3, 1e-5, 1.5e-6, 123456.7891,
                             999999999999999, -999999999999999, 1e15, -1e15, 1234567890123456, 9007199254740993.0,
                             1e15 + 2, 0.5e15 + 0.5, 1e21, 1e300, -1e-300, 5e-324,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    TBiffBuilder b;
    b.Bof(0x0005);
    // The first field of BoundSheet, after its 4-byte record header, holds the sheet's stream
    // offset; that offset is known only once the globals end with Eof, so it is patched in then.
    const std::size_t position = b.Position() + 4;
    b.BoundSheet(0, u"numbers").Eof();
    b.Patch32(position, static_cast<std::uint32_t>(b.Position()));
    b.Bof(0x0010);
    // One NUMBER record per value, each in its own row of column 0, so the output lines follow the
    // array order.
    for (std::size_t i = 0; i < std::size(values); ++i) b.Number(static_cast<int>(i), 0, values[i]);
    b.Eof();
    TGdCompoundFile file;
    file.SetStream(u"Workbook", b.Bytes());
    const std::string path = testing::TempDir() + "cat_numbers.xls";
    {
        const TBytes bytes = file.SaveToBytes();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const TCliResult result = RunCli("cat '" + path + "' --raw");
    ASSERT_EQ(result.Status, 0) << result.Output;
    std::string expected;
    for (const double value : values) {
        // The expected text comes from the same general-text routine with 15 digits, one value per
        // line.
        const WideString text = FloatToGeneralText(value, 15, u'.');
        (expected += std::string(text.begin(), text.end())) += '\n';
    }
    EXPECT_EQ(result.Output, expected);
    std::remove(path.c_str());
}

} // namespace
