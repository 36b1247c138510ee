/*
 * Draws the toolbar images of the commands at run time and picks one by the action's exact name.
 * Each image is painted by a small function through Drawn, which owns a cleared 16 by 16 pixmap
 * and its painter and hands the painter to a lambda. Shared helpers draw families of images, with
 * a flag or index choosing the variant. Nothing is cached, so each call to ActionIcon paints anew.
 */
#include "app/qt/VelaActionIcons.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <functional>

namespace {

// Most coordinates below are fixed numbers fitted to 16 and only some derive from Size, so
// changing it alone does not rescale the images.
constexpr int Size = 16;

// The pixmap starts fully transparent, so only what Draw paints shows; pen, brush, font and
// transform set by Draw last for this one image only.
QIcon Drawn(const std::function<void(QPainter&)>& Draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Draw(painter);
    return QIcon(pixmap);
}

// A letter or sign in the middle of the image, over a colour bar when Bar is valid.
QIcon Letter(const QString& Text, bool Bold, bool Italic, bool Underline, const QColor& Bar = QColor())
{
    return Drawn([&](QPainter& painter) {
        QFont font(QStringLiteral("DejaVu Serif"));
        // With a bar the glyph shrinks to 12 px and is centred in rows 0 to 12, leaving rows 13 to
        // 15 for the 3-pixel bar from x 1 to 14; without one it is 14 px and centred over all 16
        // rows.
        font.setPixelSize(Bar.isValid() ? 12 : 14);
        font.setBold(Bold);
        font.setItalic(Italic);
        font.setUnderline(Underline);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, Size, Bar.isValid() ? 13 : Size), Qt::AlignCenter, Text);
        if (Bar.isValid()) painter.fillRect(1, 13, Size - 2, 3, Bar);
    });
}

// Four text lines aligned left (0), centred (1) or right (2).
QIcon HorzLines(int Align)
{
    return Drawn([Align](QPainter& painter) {
        painter.setPen(Qt::black);
        // Long and short lines alternate. Left starts each at x 1; centred uses (16 - width) / 2,
        // giving 1 for 14 and 3 for 9; right uses 15 - width, giving 1 and 6, so both end at x 14
        // since a line covers width pixels.
        constexpr std::array<int, 4> widths{14, 9, 14, 9};
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const int width = widths[i];
            const int left = Align == 0 ? 1 : Align == 1 ? (Size - width) / 2 : Size - 1 - width;
            // Rows 2, 6, 10 and 14, four pixels apart.
            const int y = 2 + static_cast<int>(i) * 4;
            painter.drawLine(left, y, left + width - 1, y);
        }
    });
}

// Two text lines at the top (0), middle (1) or bottom (2) of a cell.
QIcon VertLines(int Align)
{
    return Drawn([Align](QPainter& painter) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // The grey frame stands for the cell; the two lines lie 3 rows apart, at rows 3 and 6, 6
        // and 9, or 10 and 13, from x 3 to 12.
        painter.drawRect(0, 0, Size - 1, Size - 1);
        painter.setPen(Qt::black);
        const int top = Align == 0 ? 3 : Align == 1 ? 6 : 10;
        painter.drawLine(3, top, Size - 4, top);
        painter.drawLine(3, top + 3, Size - 4, top + 3);
    });
}

// A paint bucket's drop of colour over a bar of the fill colour.
QIcon Fill()
{
    return Drawn([](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        // A white diamond outlined in black; the bar below is drawn without a pen so that it fills
        // exactly rows 13 to 15.
        painter.drawPolygon(QPolygon({QPoint(3, 6), QPoint(8, 1), QPoint(13, 6), QPoint(8, 11)}));
        painter.setBrush(Qt::yellow);
        painter.setPen(Qt::NoPen);
        painter.drawRect(1, 13, Size - 2, 3);
    });
}

// A sheet of paper with a folded corner, its top left at (X, Y).
void Page(QPainter& painter, int X, int Y, int Width, int Height)
{
    // The top right corner is cut by a 4-pixel diagonal, and the outline reaches X + Width and Y +
    // Height.
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(X, Y), QPoint(X + Width - 4, Y), QPoint(X + Width, Y + 4), QPoint(X + Width, Y + Height),
                                  QPoint(X, Y + Height)}));
}

QIcon NewFile()
{
    // One page from x 2 to 13 over the whole height.
    return Drawn([](QPainter& painter) { Page(painter, 2, 0, 11, 15); });
}

QIcon OpenFile()
{
    return Drawn([](QPainter& painter) {
        painter.setPen(QColor(0x80, 0x60, 0x10));
        painter.setBrush(QColor(0xF0, 0xC8, 0x50));
        // A folder whose tab, from x 0 to 5, slopes down to the body's top at row 5.
        painter.drawPolygon(QPolygon({QPoint(0, 3), QPoint(5, 3), QPoint(7, 5), QPoint(15, 5), QPoint(15, 14), QPoint(0, 14)}));
    });
}

QIcon SaveFile()
{
    return Drawn([](QPainter& painter) {
        painter.setPen(QColor(0x20, 0x30, 0x70));
        painter.setBrush(QColor(0x40, 0x60, 0xB0));
        // An outlined body with a white label at the top and a grey shutter at the bottom.
        painter.drawRect(1, 1, 13, 13);
        painter.fillRect(4, 2, 8, 5, Qt::white);
        painter.fillRect(5, 10, 6, 4, QColor(0xC0, 0xC0, 0xC0));
    });
}

QIcon Printer(bool Preview)
{
    return Drawn([Preview](QPainter& painter) {
        // The preview is a page under a magnifier: a lens of radius 3.5 centred at (10, 9) and a
        // handle to the bottom right corner; the return skips the printer drawing.
        if (Preview) {
            Page(painter, 1, 0, 10, 14);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1.5));
            painter.setBrush(QColor(0xD0, 0xE8, 0xFF));
            painter.drawEllipse(QPointF(10, 9), 3.5, 3.5);
            painter.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
            return;
        }
        // The paper behind, then the grey body over rows 6 to 12, then the printed sheet drawn
        // last so that it overlaps the body's lower edge.
        Page(painter, 4, 0, 8, 6);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
        painter.drawRect(0, 6, 15, 6);
        Page(painter, 4, 10, 8, 5);
    });
}

QIcon Cut()
{
    return Drawn([](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.2));
        // Two blades cross above two rings centred on row 12.5.
        painter.drawLine(QPointF(4, 1), QPointF(10, 11));
        painter.drawLine(QPointF(12, 1), QPointF(6, 11));
        painter.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
        painter.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
    });
}

QIcon Copy()
{
    return Drawn([](QPainter& painter) {
        // The second page is drawn later and lower right, so it covers the first one's corner.
        Page(painter, 1, 0, 9, 11);
        Page(painter, 6, 4, 9, 11);
    });
}

QIcon Paste()
{
    return Drawn([](QPainter& painter) {
        painter.setPen(QColor(0x60, 0x40, 0x10));
        painter.setBrush(QColor(0xC0, 0x90, 0x50));
        // A board with a grey clip at its top, then a page over its lower right.
        painter.drawRect(1, 2, 11, 13);
        painter.fillRect(4, 1, 5, 3, QColor(0x80, 0x80, 0x80));
        Page(painter, 6, 6, 9, 9);
    });
}

QIcon Brush()
{
    return Drawn([](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // A thick handle from the top right down to a yellow tip drawn without an outline.
        painter.setPen(QPen(QColor(0x80, 0x50, 0x20), 2.5));
        painter.drawLine(QPointF(13, 2), QPointF(7, 9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF0, 0xC0, 0x20));
        painter.drawEllipse(QPointF(5, 12), 3.5, 3);
    });
}

// A curved arrow turning left (back) or right (forward).
QIcon Turn(bool Back)
{
    return Drawn([Back](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Forward is the back image mirrored: the transform maps x to 16 - x, so one arc and one
        // arrowhead serve both.
        if (!Back) painter.setTransform(QTransform(-1, 0, 0, 1, Size, 0));
        painter.setPen(QPen(QColor(0x20, 0x50, 0xA0), 2));
        // Qt gives arc angles in sixteenths of a degree: the arc starts at the top and its
        // negative span sweeps 200 degrees clockwise; the triangle at the left top, at the arc's
        // start, is the arrowhead.
        painter.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -200 * 16);
        painter.setBrush(QColor(0x20, 0x50, 0xA0));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({QPointF(1, 4.5), QPointF(7, 1), QPointF(7, 8)}));
    });
}

// Letters in the order a sort leaves them, beside an arrow down.
QIcon Sort(bool Ascending)
{
    return Drawn([Ascending](QPainter& painter) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(7);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Ascending puts A in the top 8 rows and Z in the bottom 8; descending swaps them.
        painter.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, Ascending ? QStringLiteral("A") : QStringLiteral("Z"));
        painter.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, Ascending ? QStringLiteral("Z") : QStringLiteral("A"));
        painter.setPen(QPen(QColor(0x20, 0x50, 0xA0), 1.5));
        painter.drawLine(12, 1, 12, 14);
        painter.drawLine(9, 11, 12, 14);
        painter.drawLine(15, 11, 12, 14);
    });
}

} // namespace

QIcon ActionIcon(std::string_view Name)
{
    // Exact, case-sensitive comparisons one after another; each name appears once in the chain.
    if (Name == "actEDataFontB") return Letter(QStringLiteral("B"), true, false, false);
    if (Name == "actEDataFontI") return Letter(QStringLiteral("I"), false, true, false);
    if (Name == "actEDataFontU") return Letter(QStringLiteral("U"), false, false, true);
    if (Name == "actFontColor") return Letter(QStringLiteral("A"), true, false, false, Qt::red);
    if (Name == "actExcelBrushFill") return Fill();
    if (Name == "actEDataAlignLeft") return HorzLines(0);
    if (Name == "actEDataAlignCenter") return HorzLines(1);
    if (Name == "actEDataAlignRight") return HorzLines(2);
    if (Name == "actEDataHAlignTop") return VertLines(0);
    if (Name == "actEDataHAlignCenter") return VertLines(1);
    if (Name == "actEDataHAlignBottom") return VertLines(2);
    // The number formats reuse Letter without a bar, so ",0" and the currency signs are drawn at
    // 14 px like the font styles.
    if (Name == "actPercentFormat") return Letter(QStringLiteral("%"), true, false, false);
    if (Name == "actThousandFormat") return Letter(QStringLiteral(",0"), true, false, false);
    if (Name == "actFormatRMB") return Letter(QStringLiteral("￥"), true, false, false);
    if (Name == "actFormatDollar") return Letter(QStringLiteral("$"), true, false, false);
    if (Name == "actFileNew") return NewFile();
    if (Name == "actFileOpen") return OpenFile();
    if (Name == "actFileSave") return SaveFile();
    if (Name == "actPrint") return Printer(false);
    if (Name == "actPrintView") return Printer(true);
    if (Name == "actCut") return Cut();
    if (Name == "actCopy") return Copy();
    if (Name == "actPaste") return Paste();
    if (Name == "actnStyleBrush") return Brush();
    if (Name == "actUndo") return Turn(true);
    if (Name == "actRedo") return Turn(false);
    if (Name == "actEDataAscSort") return Sort(true);
    if (Name == "actEDataDescSort") return Sort(false);
    // Any other name gets a default-constructed, null QIcon.
    return {};
}
