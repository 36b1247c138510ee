/*
 * Turns a cursor number into a Qt cursor. The grid's own cursors are painted once from their mask
 * and pixel images into an ARGB pixmap and then cached; every other number maps to one of Qt's
 * built-in shapes.
 */
#include "platform/qt/QtCursors.h"

#include <QImage>
#include <QPixmap>

#include <map>

namespace {

QCursor GridCursor(TGdCursor cursor)
{
    // Holds one pixmap cursor per number, built on its first request and kept for the life of the
    // program.
    static std::map<TGdCursor, QCursor> cache;
    const auto it = cache.find(cursor);
    if (it != cache.end()) return it->second;
    const TGdCursorImage image = GridCursorImage(cursor);
    QImage argb(TGdCursorImage::Size, TGdCursorImage::Size, QImage::Format_ARGB32);
    for (int y = 0; y < TGdCursorImage::Size; ++y)
        for (int x = 0; x < TGdCursorImage::Size; ++x) {
            // Only a black mask pixel is drawn, and it is black or white by the pixel image;
            // everywhere else the pixel is fully transparent.
            const bool opaque = image.Mask.Pixel(x, y) == clBlack;
            const bool black = image.Pixels.Pixel(x, y) == clBlack;
            argb.setPixel(x, y, !opaque ? qRgba(0, 0, 0, 0) : black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    const QCursor q(QPixmap::fromImage(argb), image.HotSpot.X, image.HotSpot.Y);
    cache.emplace(cursor, q);
    return q;
}

Qt::CursorShape StandardShape(TGdCursor cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Any number not listed above gets the arrow.
    default: return Qt::ArrowCursor;
    }
}

} // namespace

QCursor ToQCursor(TGdCursor cursor)
{
    return IsGridCursor(cursor) ? GridCursor(cursor) : QCursor(StandardShape(cursor));
}
