#pragma once

#include <string>

class TVelaSheetControl;

// The kinds of workbook file the main window opens and saves; the name's extension decides.
enum class TVelaFileFormat { vffNative, vffXls, vffText };

// Reads and writes workbooks for the main window. Load fills an empty workbook made for it (the
// window adopts it only when Load returns); Save writes the workbook, replacing the file only when
// the whole of it was written. Both raise EGdError with a message for the user; a format the host
// cannot handle is refused the same way.
class IVelaWorkbookFiles {
public:
    virtual ~IVelaWorkbookFiles() = default;
    virtual void Load(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) = 0;
    virtual void Save(const std::string& Path, TVelaFileFormat Format, TVelaSheetControl& Control) = 0;
};
