#pragma once

#include <cstdint>

// Which pages the print dialog asks for.
enum class TGdPrintRange : std::uint8_t {
    prAllPages,
    prSelection,   // the preview's current page
    prPageNums,    // FromPage .. ToPage
    prCurrentPage, // the preview's current page, where the dialog offers it by that name
};

// What the print dialog shows and what the user answers: the page range (pages counted from 1),
// copies and collation. The dialog also offers printing into a PDF file; the printer then writes
// there.
struct TGdPrintDialogOptions {
    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 1;
    int ToPage = 1;
    int Copies = 1;
    bool Collate = false;
    bool AllowSelection = false;
    bool AllowCurrentPage = false;
    TGdPrintRange Range = TGdPrintRange::prAllPages;
};
