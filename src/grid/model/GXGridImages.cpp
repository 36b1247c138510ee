// The grid's list of pictures: entries may be nil; files are read under the rules for outside
// bytes and decoded through the host's decoder before the list changes.
#include "grid/GXGrid.h"

#include "platform/GdError.h"
#include "platform/GdInputFile.h"
#include "platform/TextCodec.h"

const TGdPicture* TGdCustomGrid::Images(int Index) const { return FImages.At(Index); }

int TGdCustomGrid::AddImage(std::optional<TGdPicture> Picture) { return FImages.Add(std::move(Picture)); }

int TGdCustomGrid::AddImageFromFile(const std::string& FileName)
{
    return AddImage(ReadPictureFile(FileName));
}

void TGdCustomGrid::ReplaceImage(int Index, std::optional<TGdPicture> Picture)
{
    FImages.Replace(Index, std::move(Picture));
    InvalidateGrid();
}

void TGdCustomGrid::ReplaceImageFromFile(int Index, const std::string& FileName)
{
    CheckImageIndex(Index);
    ReplaceImage(Index, ReadPictureFile(FileName));
}

void TGdCustomGrid::ClearImages()
{
    FImages.Clear();
    InvalidateGrid();
}

void TGdCustomGrid::RemoveLastImage()
{
    FImages.RemoveLast();
    InvalidateGrid();
}

// The list the grid works on may be another's (a sheet's workbook's).
void TGdCustomGrid::CheckImageIndex(int Index) const
{
    if (!HasImage(Index)) RaisePictureIndexError(Index);
}

TGdPicture TGdCustomGrid::ReadPictureFile(const std::string& Path) const
{
    const WideString failed = u"无法读取图片文件 " + Utf8ToWide(Path) + u": ";
    if (!FPictureDecoder) throw EGdError(failed + u"没有图片解码器");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadInputFile(Path);
    } catch (const EGdError& error) {
        throw EGdError(failed + error.Message());
    }
    TGdPicture picture = TGdPicture::FromBytes(std::move(bytes), *FPictureDecoder);
    if (!picture.IsDecoded()) throw EGdError(failed + u"不是可识别的图片或文件已损坏");
    return picture;
}
