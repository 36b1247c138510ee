#pragma once

#include "io/GdGridFileModel.h"
#include "platform/GdFont.h"

#include <functional>
#include <memory>
#include <string>

class IGdProgress;
class TGdCustomGrid;
class TGdFileStream;
class TGdProgressScope;
class TGdWorkbookWriter;
class TVelaSheetControl;

// The native workbook file (".vela"; ".csv" names use it too) for a sheet control or a single
// grid. Loading checks the whole file into a model first (LoadFromFile, LoadFromStream): a
// damaged file raises and nothing has been touched. Building from the checked model
// (ReadIntoSheetControl, ReadIntoGrid) replaces the target's whole content and never fails on
// content. Saving collects everything first (WriteSheetControl, WriteGrid), refusing what the
// file cannot hold, and then writes (SaveToFile replaces the file safely). Sizes in the file are
// twips, converted at PixelsPerInch. Each of those steps reports to Progress (bytes checked,
// cells built, collected or written) and stops there with EGdCancelled when asked to: a load then
// leaves the half-built target to be thrown away, a save leaves the previous file.
class TGdGridFile {
public:
    explicit TGdGridFile(int PixelsPerInch = ScreenPixelsPerInch, IGdProgress* Progress = nullptr);
    ~TGdGridFile();
    TGdGridFile(const TGdGridFile&) = delete;
    TGdGridFile& operator=(const TGdGridFile&) = delete;

    // "无法打开文件 " and the path when it cannot be opened; a file not starting as a workbook
    // does is refused before the rest is read.
    void LoadFromFile(const std::string& Path);
    // Reads the stream from its current position to its end.
    void LoadFromStream(TGdStream& Stream);
    int SheetCount() const { return static_cast<int>(FModel.Sheets.size()); }
    const WideString& SheetName(int Index) const { return FModel.Sheets.at(static_cast<std::size_t>(Index)).Name; }

    // The control's sheets, pictures and history are replaced by the file's; the first shown
    // sheet becomes active.
    void ReadIntoSheetControl(TVelaSheetControl& Control);
    // The grid gets the first sheet and the pictures; its commands leave the edit history.
    void ReadIntoGrid(TGdCustomGrid& Grid);

    void WriteSheetControl(TVelaSheetControl& Control, bool IncludeFixed);
    // The sheet is named Name and shown.
    void WriteGrid(TGdCustomGrid& Grid, bool IncludeFixed, const WideString& Name = u"VelaGrid");
    // "无法写入文件 " and the path when the file cannot be written; the previous file stays.
    void SaveToFile(const std::string& Path) const;
    void SaveToStream(TGdStream& Stream) const;

private:
    void Check(TGdStream& Stream);
    TGdWorkbookWriter& Writer();
    // Reads the cell records of a sheet again from the checked bytes.
    void ReadCells(const TGdSheetModel& Sheet, TGdProgressScope& Progress,
                   const std::function<void(const TGdCellRecord& Cell)>& Visit) const;

    int FPixelsPerInch;
    IGdProgress* FProgress;
    TGdWorkbookModel FModel;
    std::unique_ptr<TGdStream> FSource;
    std::function<void(std::uint64_t Position)> FSeek;
    std::unique_ptr<TGdWorkbookWriter> FWriter;
    std::int64_t FCellCount = 0; // the cells collected, each written once more
};

// The operations of a workbook and of a grid on files, as the application and velacli call them;
// they report to the progress of the control's services or of the grid. A stopped load leaves
// the control or grid partly filled: load into a new one and keep it only when the load returns.
void LoadSheetControlFromFile(TVelaSheetControl& Control, const std::string& Path, int PixelsPerInch = ScreenPixelsPerInch);
// Also makes Path the control's FileName, so that other workbooks refer to it by its new name.
void SaveSheetControlToFile(TVelaSheetControl& Control, const std::string& Path, int PixelsPerInch = ScreenPixelsPerInch);
void LoadGridFromFile(TGdCustomGrid& Grid, const std::string& Path, int PixelsPerInch = ScreenPixelsPerInch);
void LoadGridFromStream(TGdCustomGrid& Grid, TGdStream& Stream, int PixelsPerInch = ScreenPixelsPerInch);
void SaveGridToFile(TGdCustomGrid& Grid, const std::string& Path, bool IncludeFixed, int PixelsPerInch = ScreenPixelsPerInch);
void SaveGridToStream(TGdCustomGrid& Grid, TGdStream& Stream, bool IncludeFixed, int PixelsPerInch = ScreenPixelsPerInch);
