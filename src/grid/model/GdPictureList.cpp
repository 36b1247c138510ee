/*
 * Holds pictures in indexed slots, any of which may be empty; At answers null for an empty slot or
 * an index out of range, while Replace raises a range error instead.
 */
#include "grid/model/GdPictureList.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <string>

const TGdPicture* TGdPictureList::At(int Index) const
{
    if (!Contains(Index)) return nullptr;
    const std::optional<TGdPicture>& entry = FItems[static_cast<std::size_t>(Index)];
    return entry ? &*entry : nullptr;
}

int TGdPictureList::Add(std::optional<TGdPicture> Picture)
{
    FItems.push_back(std::move(Picture));
    // The new slot's index is returned even when the picture given is empty.
    return Count() - 1;
}

void TGdPictureList::Replace(int Index, std::optional<TGdPicture> Picture)
{
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)] = std::move(Picture);
}

void RaisePictureIndexError(int Index)
{
    throw EGdRangeError(u"指定的图片序号超出了列表范围" + Utf8ToWide(std::to_string(Index)));
}

void TGdPictureList::CheckIndex(int Index) const
{
    if (!Contains(Index)) RaisePictureIndexError(Index);
}
