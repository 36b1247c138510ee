/*
 * Loads and saves the native workbook file for a sheet control or a single grid. A load takes two
 * steps: LoadFromFile or LoadFromStream checks the head bytes, keeps the source and reads the
 * workbook model, then ReadIntoSheetControl or ReadIntoGrid builds sheets from that model, seeking
 * back to each sheet's cell records through FSeek. A save also takes two steps: WriteSheetControl
 * or WriteGrid hands pictures and sheets to a writer created on first use and counts the cells,
 * then SaveToFile or SaveToStream writes it out. Each long step reports through a progress scope
 * sized by bytes or cells, and the free functions at the end chain the steps.
 */
#include "io/GdGridFile.h"

#include "io/GdFormulaFixup.h"
#include "io/GdGridFileBuild.h"
#include "io/GdGridFilePictures.h"
#include "io/GdGridFileRead.h"
#include "io/GdGridFileWrite.h"
#include "platform/GdFileStream.h"
#include "platform/GdProgress.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <utility>

namespace {

// The number of leading bytes used to judge the format; a shorter file passes only the bytes it
// has.
constexpr std::size_t HeadSize = 8;

// The file's pictures replace the grid's in the file's order, so picture cells keep their numbers.
void ReplacePictures(TGdCustomGrid& Grid, const TGdWorkbookGlobals& Globals)
{
    Grid.ClearImages();
    for (const TGdImageRecord& image : Globals.Images) Grid.AddImage(PictureOfRecord(image, Grid.GetPictureDecoder()));
}

} // namespace

namespace {

std::int64_t StoredCellCount(const TGdCustomGrid& Grid) { return static_cast<std::int64_t>(Grid.GetCellStore().CellCount()); }

// The writer steps Progress by the cells it visits while this lives.
class TWriterProgress {
public:
    // Detaching in the destructor keeps the writer from stepping a progress scope that is gone,
    // even when AddSheet or WriteTo throws.
    TWriterProgress(TGdWorkbookWriter& Writer, TGdProgressScope& Progress) : FWriter(Writer) { FWriter.SetProgress(&Progress); }
    ~TWriterProgress() { FWriter.SetProgress(nullptr); }
    TWriterProgress(const TWriterProgress&) = delete;
    TWriterProgress& operator=(const TWriterProgress&) = delete;

private:
    TGdWorkbookWriter& FWriter;
};

} // namespace

TGdGridFile::TGdGridFile(int PixelsPerInch, IGdProgress* Progress) : FPixelsPerInch(PixelsPerInch), FProgress(Progress) {}

TGdGridFile::~TGdGridFile() = default;

void TGdGridFile::LoadFromFile(const std::string& Path)
{
    std::unique_ptr<TGdFileStream> file;
    try {
        file = std::make_unique<TGdFileStream>(Path, TGdFileStream::fmOpenRead);
    } catch (const EGdError&) {
        // A file that cannot be opened becomes an error that names the path.
        throw EGdError(u"无法打开文件 " + Utf8ToWide(Path));
    }
    std::uint8_t head[HeadSize];
    const std::size_t headSize = file->Read(head, sizeof head);
    // Short or foreign files fail here, before any parsing starts.
    if (!LooksLikeWorkbookFile({head, headSize})) throw EGdStreamError(GdFileMessages::ReadFailed);
    // Reading the head moved the position, so the model reader is given the stream from its start.
    file->Seek(0);
    TGdFileStream& stream = *file;
    // The lambda holds a reference to the stream object itself; moving the unique_ptr into FSource
    // does not move that object, so the reference stays valid while FSource lives.
    FSeek = [&stream](std::uint64_t position) { stream.Seek(position); };
    FSource = std::move(file);
    Check(*FSource);
}

void TGdGridFile::LoadFromStream(TGdStream& Stream)
{
    // The rest of the caller's stream is copied into memory, so the caller's stream is no longer
    // needed once this returns.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Stream.Remaining()));
    Stream.ReadBuffer(bytes.data(), bytes.size());
    if (!LooksLikeWorkbookFile(bytes)) throw EGdStreamError(GdFileMessages::ReadFailed);
    auto memory = std::make_unique<TGdMemoryStream>(std::move(bytes));
    TGdMemoryStream& stream = *memory;
    FSeek = [&stream](std::uint64_t position) { stream.SetPosition(static_cast<std::size_t>(position)); };
    FSource = std::move(memory);
    Check(*FSource);
}

void TGdGridFile::Check(TGdStream& Stream)
{
    // Reading the model is measured in bytes of the source; building the sheets is measured later
    // in cells.
    TGdProgressScope progress(FProgress, u"正在读取文件", static_cast<std::int64_t>(Stream.GetSize()));
    FModel = ReadWorkbookModel(Stream, progress);
}

void TGdGridFile::ReadCells(const TGdSheetModel& Sheet, TGdProgressScope& Progress,
                            const std::function<void(const TGdCellRecord& Cell)>& Visit) const
{
    // Each sheet seeks to its own first record, so the model alone decides where its cells are
    // read from, and progress steps once per cell record.
    FSeek(Sheet.FirstRecordOffset);
    ReadSheetCells(*FSource, Sheet, [&](const TGdCellRecord& cell) {
        Progress.Step();
        Visit(cell);
    });
}

void TGdGridFile::ReadIntoSheetControl(TVelaSheetControl& Control)
{
    // EndUpdate runs on both the normal and the exception path, and the exception is passed on.
    Control.BeginUpdate();
    try {
        Control.ClearSheets();
        std::uint64_t cells = 0;
        // The cell counts of all sheets are summed, so one progress scope covers every sheet.
        for (const TGdSheetModel& model : FModel.Sheets) cells += model.CellCount;
        TGdProgressScope progress(FProgress, u"正在打开", static_cast<std::int64_t>(cells));
        TGdFormulaFixup fixup;
        TGdSheetBuilder builder(FModel.Globals, FPixelsPerInch);
        bool picturesPlaced = false; // the sheets share one picture list
        for (const TGdSheetModel& model : FModel.Sheets) {
            TVelaGridSheet& sheet = Control.Sheets(Control.AddSheet(model.Name));
            sheet.SetTabVisible(!model.Hidden);
            // std::exchange returns false only on the first pass, so the shared pictures are
            // placed once, on the first sheet.
            if (!std::exchange(picturesPlaced, true)) ReplacePictures(sheet, FModel.Globals);
            builder.Fill(sheet, model, [&](const auto& visit) { ReadCells(model, progress, visit); }, &fixup);
        }
        // Runs only after every sheet has been added, so formulas that refer to other sheets find
        // them.
        fixup.Apply();
        Control.SetActiveSheet(Control.FindNextSheet(nullptr, true, true));
    } catch (...) {
        Control.EndUpdate();
        throw;
    }
    Control.EndUpdate();
}

void TGdGridFile::ReadIntoGrid(TGdCustomGrid& Grid)
{
    // The previous grid state comes back on both paths; loading state holds only while the grid is
    // filled.
    const TGdGridState state = Grid.GetGridState();
    Grid.SetGridState(gsLoading);
    try {
        ClearGridForLoad(Grid);
        ReplacePictures(Grid, FModel.Globals);
        // Only the first sheet of the file is read; a file with no sheets leaves the grid cleared,
        // holding just the file's pictures.
        if (!FModel.Sheets.empty()) {
            const TGdSheetModel& model = FModel.Sheets.front();
            TGdProgressScope progress(FProgress, u"正在打开", static_cast<std::int64_t>(model.CellCount));
            TGdSheetBuilder(FModel.Globals, FPixelsPerInch).Fill(Grid, model, [&](const auto& visit) { ReadCells(model, progress, visit); }, nullptr);
        }
    } catch (...) {
        Grid.SetGridState(state);
        throw;
    }
    Grid.SetGridState(state);
}

TGdWorkbookWriter& TGdGridFile::Writer()
{
    // Created on first use, so successive Write calls add their sheets to the same writer.
    if (!FWriter) FWriter = std::make_unique<TGdWorkbookWriter>(FPixelsPerInch);
    return *FWriter;
}

void TGdGridFile::WriteSheetControl(TVelaSheetControl& Control, bool IncludeFixed)
{
    TGdWorkbookWriter& writer = Writer();
    // The workbook's pictures: every sheet reads the same list from the file.
    if (Control.SheetCount() > 0) {
        const TVelaGridSheet& first = Control.Sheets(0);
        for (int i = 0; i < first.ImageCount(); ++i) writer.AddPicture(first.Images(i));
    }
    std::int64_t cells = 0;
    for (int i = 0; i < Control.SheetCount(); ++i) cells += StoredCellCount(Control.Sheets(i));
    TGdProgressScope progress(FProgress, u"正在准备保存", cells);
    // Declared after progress, so it is destroyed first and the writer lets go of the scope before
    // the scope ends.
    const TWriterProgress stepping(writer, progress);
    for (int i = 0; i < Control.SheetCount(); ++i) {
        TVelaGridSheet& sheet = Control.Sheets(i);
        if (sheet.IsEditing()) sheet.HideEditor(true);
        writer.AddSheet(sheet, sheet.GetCaption(), !sheet.GetTabVisible(), IncludeFixed);
    }
    // Kept so that SaveToStream can size its own progress scope.
    FCellCount = cells;
}

void TGdGridFile::WriteGrid(TGdCustomGrid& Grid, bool IncludeFixed, const WideString& Name)
{
    if (Grid.IsEditing()) Grid.HideEditor(true);
    TGdWorkbookWriter& writer = Writer();
    for (int i = 0; i < Grid.ImageCount(); ++i) writer.AddPicture(Grid.Images(i));
    FCellCount = StoredCellCount(Grid);
    TGdProgressScope progress(FProgress, u"正在准备保存", FCellCount);
    const TWriterProgress stepping(writer, progress);
    writer.AddSheet(Grid, Name, false, IncludeFixed);
}

void TGdGridFile::SaveToFile(const std::string& Path) const
{
    SaveFileSafely(Path, [this](TGdStream& out) { SaveToStream(out); });
}

void TGdGridFile::SaveToStream(TGdStream& Stream) const
{
    // Without an earlier WriteGrid or WriteSheetControl there is no writer, and nothing is written
    // to the stream.
    if (!FWriter) return;
    TGdProgressScope progress(FProgress, u"正在保存", FCellCount);
    const TWriterProgress stepping(*FWriter, progress);
    FWriter->WriteTo(Stream);
}

// The file name is set only after the load succeeds; an exception leaves the control's name
// unchanged.
void LoadSheetControlFromFile(TVelaSheetControl& Control, const std::string& Path, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Control.Services().Progress);
    file.LoadFromFile(Path);
    file.ReadIntoSheetControl(Control);
    Control.SetFileName(Utf8ToWide(Path));
}

void SaveSheetControlToFile(TVelaSheetControl& Control, const std::string& Path, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Control.Services().Progress);
    file.WriteSheetControl(Control, true);
    file.SaveToFile(Path);
    Control.SetFileName(Utf8ToWide(Path));
}

void LoadGridFromFile(TGdCustomGrid& Grid, const std::string& Path, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Grid.GetProgress());
    file.LoadFromFile(Path);
    file.ReadIntoGrid(Grid);
}

void LoadGridFromStream(TGdCustomGrid& Grid, TGdStream& Stream, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Grid.GetProgress());
    file.LoadFromStream(Stream);
    file.ReadIntoGrid(Grid);
}

void SaveGridToFile(TGdCustomGrid& Grid, const std::string& Path, bool IncludeFixed, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Grid.GetProgress());
    file.WriteGrid(Grid, IncludeFixed);
    file.SaveToFile(Path);
}

void SaveGridToStream(TGdCustomGrid& Grid, TGdStream& Stream, bool IncludeFixed, int PixelsPerInch)
{
    TGdGridFile file(PixelsPerInch, Grid.GetProgress());
    file.WriteGrid(Grid, IncludeFixed);
    file.SaveToStream(Stream);
}
