#pragma once

#include <memory>
#include <string>
#include <string_view>

class TVelaSheetControl;

// The workbook formats velacli tells apart by a file name's extension (letter case aside).
enum class TCliFileFormat { cffVela, cffXls, cffText, cffUnknown };
// The extension in lower case, without its dot; empty for none.
std::string ExtensionOf(std::string_view Path);
// ".vela", and ".csv", which names files of the same format.
TCliFileFormat FileFormatOf(std::string_view Path);
inline bool IsVelaFileName(std::string_view Path) { return FileFormatOf(Path) == TCliFileFormat::cffVela; }

// A workbook for velacli: a sheet control with headless services (fixed text metrics, prompts that
// collect reports, the bitmap decoder, the system clock), on a sheet manager of its own. It is left
// to the end of the process.
class TCliWorkbook {
public:
    TCliWorkbook();
    ~TCliWorkbook();
    TCliWorkbook(const TCliWorkbook&) = delete;
    TCliWorkbook& operator=(const TCliWorkbook&) = delete;

    TVelaSheetControl& Control() const { return *FControl; }

private:
    struct TServices;
    std::unique_ptr<TServices> FServices;
    std::unique_ptr<TVelaSheetControl> FControl;
};
