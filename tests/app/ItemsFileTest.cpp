/*
 * Checks that an items file is read by its byte-order mark or, lacking one, by its content, then
 * written back in the encoding it was read in with CRLF line ends. New files are written as GBK
 * unless a character needs UTF-8 with a mark.
 */
#include "app/GdItemsFile.h"
#include "platform/GdError.h"
#include "support/TempDirTest.h"

namespace {

using ItemsFileTest = TTempDirTest;

TEST_F(ItemsFileTest, LoadsByMarkOrContentAndSavesInTheEncodingLoaded)
{
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Saved; // after loading and saving the same text
    } cases[] = {
        {"GBK", "\xBC\xD7\r\n\xD2\xD2", "\xBC\xD7\r\n\xD2\xD2"},
        {"UTF-8", "\xE7\x94\xB2\r\n\xE4\xB9\x99", "\xE7\x94\xB2\r\n\xE4\xB9\x99"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xE7\x94\xB2\n\xE4\xB9\x99", "\xEF\xBB\xBF\xE7\x94\xB2\r\n\xE4\xB9\x99"},
        {"UTF-16", std::string("\xFF\xFE\x32\x75\x0A\x00\x59\x4E", 8), std::string("\xFF\xFE\x32\x75\x0D\x00\x0A\x00\x59\x4E", 10)},
    };
    for (const auto& c : cases) {
        TGdItemsFile file;
        // A new TGdItemsFile is made for each case because the encoding Save uses comes from that
        // object's last Load.
        const std::string path = Write("items.txt", c.Bytes);
        EXPECT_EQ(file.Load(path), u"甲\n乙") << c.Name;
        file.Save(path, u"甲\n乙");
        EXPECT_EQ(Read(path), c.Saved) << c.Name;
    }
}

TEST_F(ItemsFileTest, NewFilesAreGbkUnlessATextNeedsUtf8)
{
    TGdItemsFile file;
    const std::string path = Dir + "items.txt";
    file.Save(path, u"甲\n乙");
    EXPECT_EQ(Read(path), "\xBC\xD7\r\n\xD2\xD2");
    // A character beyond the BMP has no GBK form, so this save switches to UTF-8 and writes a
    // mark.
    file.Save(path, u"甲\n\U0001F600");
    EXPECT_EQ(Read(path), "\xEF\xBB\xBF\xE7\x94\xB2\r\n\xF0\x9F\x98\x80");
}

TEST_F(ItemsFileTest, AMissingFileIsAnErrorAndNothingIsWrittenToABadPath)
{
    TGdItemsFile file;
    // Loading a missing file and saving into a folder that does not exist both throw EGdError.
    EXPECT_THROW(file.Load(Dir + "missing.txt"), EGdError);
    EXPECT_THROW(file.Save(Dir + "no/such/folder/items.txt", u"a"), EGdError);
}

} // namespace
