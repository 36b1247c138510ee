#pragma once

#include <optional>

// A paper's portrait size in millimetres.
struct TGdPaperMM {
    double Width = 0;
    double Height = 0;
};

// The published size of a standard paper code 1 .. 68; nothing for the reserved codes 48 and 49
// and for any other code.
std::optional<TGdPaperMM> StandardPaperSize(int Code);
