#pragma once

// The item list of the cell type page as a text file ("加载文件", "保存文件"), read as text files
// are (a byte-order mark, else valid UTF-8, else GBK) and saved in the encoding it was loaded in,
// else GBK; a text GBK cannot hold is saved as UTF-8 with a byte-order mark. Lines end in CR LF
// in the file and in LF in the page.
#include "platform/GdTextEncoding.h"

#include <string>

inline constexpr const char16_t* ItemsFileFilter = u"文本文档(*.txt)|*.txt";

class TGdItemsFile {
public:
    // Raises EGdError when the file cannot be read.
    WideString Load(const std::string& Path);
    // Raises EGdError when the file cannot be written; the file on disk stays as it was.
    void Save(const std::string& Path, WideStringView Text) const;

private:
    TGdTextEncoding FEncoding = TGdTextEncoding::teAnsi;
};
