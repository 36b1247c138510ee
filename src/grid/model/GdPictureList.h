#pragma once

#include "platform/GdPicture.h"

#include <optional>
#include <vector>

// EGdRangeError "指定的图片序号超出了列表范围" with the index.
[[noreturn]] void RaisePictureIndexError(int Index);

// The numbered pictures that picture cells show: a grid's own, or the one all sheets of a
// workbook share. Entries may be nil.
class TGdPictureList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Contains(int Index) const { return Index >= 0 && Index < Count(); }
    // Nil for a nil entry and for any index outside the list.
    const TGdPicture* At(int Index) const;
    // Appends the picture or a nil entry; its number.
    int Add(std::optional<TGdPicture> Picture);
    // An index outside the list raises EGdRangeError "指定的图片序号超出了列表范围" with the
    // index; the list stays as it was.
    void Replace(int Index, std::optional<TGdPicture> Picture);
    void CheckIndex(int Index) const;
    void Clear() { FItems.clear(); }
    // Drops the last entry; an empty list stays empty.
    void RemoveLast()
    {
        if (!FItems.empty()) FItems.pop_back();
    }

private:
    std::vector<std::optional<TGdPicture>> FItems;
};
