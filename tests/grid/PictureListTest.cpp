/*
 * Tests the grid's image list: entries added, replaced or cleared, some of them nil, read by index
 * with out-of-range indices giving null, and pictures read from files through the decoder set with
 * SetPictureDecoder. The fixture installs a bitmap file decoder; tests write encoded bitmaps into
 * the test temp directory and check that unreadable files, bad indices or a missing decoder raise
 * errors and leave the list unchanged.
 */
#include "support/TestGrid.h"

#include "platform/GdError.h"
#include "platform/GdPicture.h"
#include "platform/TextCodec.h"
#include "platform/headless/BitmapFileDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = testing::TempDir() + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The sizes of the entries, "nil" for a nil entry.
std::vector<std::string> Entries(const TGdCustomGrid& grid)
{
    std::vector<std::string> entries;
    for (int i = 0; i < grid.ImageCount(); ++i) {
        const TGdPicture* picture = grid.Images(i);
        entries.push_back(picture ? std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()) : "nil");
    }
    return entries;
}

// Fails when the action raises nothing; an exception other than EGdError leaves this helper
// uncaught.
void ExpectError(const std::function<void()>& action, const std::u16string& message)
{
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), message);
    }
}

class PictureListTest : public ::testing::Test {
protected:
    // Decoder is declared before Grid, so it is built first and destroyed only after the grid that
    // points to it.
    PictureListTest() { Grid.SetPictureDecoder(&Decoder); }

    const TGdBitmapFileDecoder Decoder;
    TTestGrid Grid;
};

} // namespace

TEST_F(PictureListTest, AddReplaceAndClearWithNilEntries)
{
    EXPECT_EQ(Grid.ImageCount(), 0);
    EXPECT_EQ(Grid.Images(0), nullptr);
    // AddImage returns the new entry's index; a nil entry still takes a slot, as index 1 shows.
    EXPECT_EQ(Grid.AddImage(TGdPicture::FromBitmap(TGdBitmap(3, 2))), 0);
    EXPECT_EQ(Grid.AddImage(std::nullopt), 1);
    EXPECT_EQ(Entries(Grid), (std::vector<std::string>{"3x2", "nil"}));
    EXPECT_TRUE(Grid.HasImage(1));
    for (const int outside : {-1, 2, 1 << 30}) {
        EXPECT_FALSE(Grid.HasImage(outside));
        EXPECT_EQ(Grid.Images(outside), nullptr);
    }

    Grid.ReplaceImage(1, TGdPicture::FromBitmap(TGdBitmap(5, 5)));
    Grid.ReplaceImage(0, std::nullopt);
    EXPECT_EQ(Entries(Grid), (std::vector<std::string>{"nil", "5x5"}));
    // The out-of-range message ends with the offending index.
    ExpectError([&] { Grid.ReplaceImage(2, std::nullopt); }, u"指定的图片序号超出了列表范围2");
    ExpectError([&] { Grid.ReplaceImage(-1, std::nullopt); }, u"指定的图片序号超出了列表范围-1");
    EXPECT_EQ(Entries(Grid), (std::vector<std::string>{"nil", "5x5"}));

    Grid.ClearImages();
    EXPECT_EQ(Grid.ImageCount(), 0);
    EXPECT_FALSE(Grid.HasImage(0));
}

TEST_F(PictureListTest, FilesKeepTheirBytesAndDecodeThroughTheHostsDecoder)
{
    TGdBitmap bitmap(4, 3);
    bitmap.SetPixel(1, 1, 0x0000FF);
    const std::vector<std::uint8_t> bytes = EncodeBitmapFile(bitmap);
    const std::string path = WriteFile("picture.bmp", bytes);
    EXPECT_EQ(Grid.AddImageFromFile(path), 0);
    ASSERT_NE(Grid.Images(0), nullptr);
    EXPECT_EQ(Grid.Images(0)->Bytes(), bytes);
    EXPECT_EQ(Grid.Images(0)->Image()->Pixel(1, 1), TColor{0x0000FF});
    Grid.AddImage(std::nullopt);
    Grid.ReplaceImageFromFile(1, path);
    EXPECT_EQ(Entries(Grid), (std::vector<std::string>{"4x3", "4x3"}));
}

TEST_F(PictureListTest, FilesThatCannotBeReadLeaveTheListAsItWas)
{
    Grid.AddImage(std::nullopt);
    std::vector<std::uint8_t> damaged = EncodeBitmapFile(TGdBitmap(4, 3));
    // Cutting five bytes off the end makes the decoder reject the file.
    damaged.resize(damaged.size() - 5);
    const std::string damagedPath = WriteFile("damaged.bmp", damaged);
    const std::string missingPath = testing::TempDir() + "missing.bmp";
    const std::u16string damagedName = Utf8ToWide(damagedPath);
    ExpectError([&] { Grid.AddImageFromFile(damagedPath); }, u"无法读取图片文件 " + damagedName + u": 不是可识别的图片或文件已损坏");
    ExpectError([&] { Grid.ReplaceImageFromFile(0, damagedPath); },
                u"无法读取图片文件 " + damagedName + u": 不是可识别的图片或文件已损坏");
    try {
        Grid.AddImageFromFile(missingPath);
        ADD_FAILURE() << "read a missing file";
    } catch (const EGdError& error) {
        EXPECT_TRUE(error.Message().starts_with(u"无法读取图片文件 " + Utf8ToWide(missingPath) + u": ")) << error.what();
    }
    // The index is checked before the file is read.
    ExpectError([&] { Grid.ReplaceImageFromFile(1, missingPath); }, u"指定的图片序号超出了列表范围1");
    // Without a decoder even a file that can be read is refused, with its own message.
    Grid.SetPictureDecoder(nullptr);
    ExpectError([&] { Grid.AddImageFromFile(damagedPath); }, u"无法读取图片文件 " + damagedName + u": 没有图片解码器");
    EXPECT_EQ(Entries(Grid), (std::vector<std::string>{"nil"}));
}
