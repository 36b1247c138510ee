/*
 * Turns a grid range into clipboard bytes and clipboard bytes back into cells. FormatsOf lists the
 * forms a range can offer, Render builds the bytes of one of them, and Paste picks one offered
 * form, fetches its bytes and hands them to that form's reader: a workbook is read into a scratch
 * sheet and copied from there, text is parsed on tabs, and a bitmap goes to the picture paste.
 * Each failure that a reader raises reaches the caller as an EGdError.
 */
#include "io/VlClipboardForms.h"

#include "grid/GXGrid.h"
#include "io/VlClipboardPicture.h"
#include "io/VlGridExcelHelper.h"
#include "io/VlTextParse.h"
#include "io/VlTextWrite.h"
#include "io/VlXlsUtils.h"
#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <algorithm>

namespace {

std::string_view AsChars(const std::vector<std::uint8_t>& Bytes)
{
    // The bytes are viewed in place, not copied, so the view is only good while Bytes lives; the
    // text decoders read it at once.
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
}

// The clipboard's text ends at a NUL.
void PasteText(TGdCustomGrid& Grid, const TRect& Target, WideStringView Text)
{
    TGxSheet sheet;
    // Text with no NUL gives npos from find, and substr(0, npos) keeps the whole text.
    ParseTabText(Text.substr(0, Text.find(u'\0')), sheet);
    Grid.PasteTextSheet(sheet, Target);
}

// The form a paste reads: the one asked for when offered, else the richest offered.
std::string ChosenFormat(const std::vector<std::string>& Offered, std::string_view Asked)
{
    const auto offered = [&](std::string_view name) { return std::find(Offered.begin(), Offered.end(), name) != Offered.end(); };
    // A form that was asked for is never swapped for another: if the clipboard lacks it, the empty
    // name makes Paste do nothing.
    if (!Asked.empty()) return offered(Asked) ? std::string(Asked) : std::string();
    // The list runs richest first: with BIFF8 and Unicode text both offered, BIFF8 is chosen.
    for (const std::string_view name : {GdClipboardBiff8, GdClipboardUnicodeText, GdClipboardAnsiText, GdClipboardBitmap})
        if (offered(name)) return std::string(name);
    return {};
}

} // namespace

WideString ClipboardTextOf(const TGdCustomGrid& Grid, const TRect& Cells) { return CellsAsTabText(Grid, Cells, true); }

std::vector<std::string> TVlGridClipboardForms::FormatsOf(const TGdCustomGrid&, const TRect& Cells) const
{
    std::vector<std::string> formats;
    // Rect edges are inclusive, so Bottom - Top is one less than the row count: the workbook form
    // is offered only when the rows and columns fit the XLS limits. Text is offered for any range.
    if (Cells.Bottom - Cells.Top < XlsMaxRows && Cells.Right - Cells.Left < XlsMaxCols) formats.emplace_back(GdClipboardBiff8);
    formats.emplace_back(GdClipboardUnicodeText);
    return formats;
}

std::vector<std::uint8_t> TVlGridClipboardForms::Render(const TGdCustomGrid& Grid, const TRect& Cells, std::string_view Format)
{
    if (Format == GdClipboardUnicodeText) {
        const std::string bytes = EncodeUtf16(ClipboardTextOf(Grid, Cells), false);
        return {bytes.begin(), bytes.end()};
    }
    if (Format == GdClipboardBiff8) {
        TVelaGridExcelHelper workbook(FMetrics);
        // The clipboard sheet gets no fixed-line colours (clNone) and no grid-line borders, and
        // the range is written from row 0, column 0.
        workbook.AddGridRange(u"VelaGrid", Grid, clNone, clNone, false, 0, 0, Cells);
        return workbook.SaveToBytes();
    }
    // Only the two forms FormatsOf can list are rendered; any other name is refused.
    throw EGdError(u"剪贴板中的数据无法粘贴");
}

void TVlGridClipboardForms::Paste(TGdCustomGrid& Grid, const TRect& Target, IGdClipboard& Clipboard, std::string_view Format)
{
    const std::string format = ChosenFormat(Clipboard.Formats(), Format);
    if (format.empty()) return;
    // A form that is listed but whose data cannot be had counts as nothing to paste.
    const std::optional<std::vector<std::uint8_t>> bytes = Clipboard.GetData(format);
    if (!bytes) return;
    if (format == GdClipboardBiff8)
        PasteWorkbook(Grid, Target, *bytes);
    else if (format == GdClipboardUnicodeText)
        PasteText(Grid, Target, DecodeUtf16(AsChars(*bytes), false));
    else if (format == GdClipboardAnsiText)
        PasteText(Grid, Target, DecodeText(AsChars(*bytes)).Text);
    else if (format == GdClipboardBitmap)
        PasteClipboardPicture(Grid, Target, *bytes);
}

void TVlGridClipboardForms::PasteWorkbook(TGdCustomGrid& Grid, const TRect& Target, const std::vector<std::uint8_t>& Bytes) const
{
    // The workbook's first sheet is read into a sheet of its own, whose used range is then
    // pasted as a copy of cells is.
    TGdFormulaCalcGraph graph;
    // The scratch sheet takes a formula graph of its own that lives only for this paste.
    const std::unique_ptr<TVelaDataGrid> scratch = MakeSheet(graph, {nullptr, nullptr, &FMetrics});
    TRect used;
    try {
        TVelaGridExcelHelper workbook(FMetrics);
        workbook.LoadFromBytes(Bytes);
        // A workbook without sheets pastes nothing.
        if (workbook.GetSheetCount() == 0) return;
        workbook.BeginRead();
        // Offsets of -1 place the cells after the scratch sheet's fixed rows and columns; used
        // receives the grid indexes the cells took.
        used = workbook.ReadSheet(*scratch, 0, -1, -1);
        workbook.EndRead();
    } catch (const EGdError& error) {
        // The reader's reason follows the paste message, so the user sees both.
        throw EGdError(u"剪贴板中的数据无法粘贴: " + error.Message());
    }
    // An empty rect means the sheet had no used range.
    if (used == TRect{}) return;
    Grid.PasteCells(*scratch, used, Target, pmPasteNormal, false);
}
