#include "app/qt/VelaBorderImages.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

constexpr int IconSize = 16;

// Lines of the 2 x 2 cell block a border button draws: the outer sides, the inner lines, the
// diagonals across the block ("\" from the left top, "/" from the left bottom) and the same
// diagonals across one cell of it.
enum TBorderLines : unsigned {
    blLeft = 1, blTop = 2, blRight = 4, blBottom = 8, blInnerH = 16, blInnerV = 32, blBackslash = 64, blSlash = 128,
    blBackslashTopLeft = 256, blBackslashBottomLeft = 512, blSlashTopRight = 1024, blSlashBottomRight = 2048,
    blOuter = blLeft | blTop | blRight | blBottom,
};

// By the buttons' tags: 外侧, 内边框, 行边框, 列边框, 上, 下, 左, 右, 无, then the diagonals
// (左上, 左, 左下, 右上, 右, 右下) and 所有框线.
constexpr std::array<unsigned, 16> TagLines{
    blOuter, blInnerH | blInnerV, blInnerH, blInnerV, blTop, blBottom, blLeft, blRight,
    0, blBackslashTopLeft, blBackslash, blBackslashBottomLeft, blSlashTopRight, blSlash, blSlashBottomRight,
    blOuter | blInnerH | blInnerV,
};

QPixmap Blank()
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon BorderButtonIcon(int Tag)
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    const int last = IconSize - 2;
    const int middle = IconSize / 2 - 1;
    // The cell block in a light dotted grey, the lines the button sets in black over it.
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine));
    painter.drawRect(1, 1, last - 1, last - 1);
    painter.drawLine(1, middle, last, middle);
    painter.drawLine(middle, 1, middle, last);
    const unsigned lines = Tag >= 0 && Tag < static_cast<int>(TagLines.size()) ? TagLines[static_cast<std::size_t>(Tag)] : 0;
    painter.setPen(QPen(Qt::black, 1));
    if (lines & blLeft) painter.drawLine(1, 1, 1, last);
    if (lines & blTop) painter.drawLine(1, 1, last, 1);
    if (lines & blRight) painter.drawLine(last, 1, last, last);
    if (lines & blBottom) painter.drawLine(1, last, last, last);
    if (lines & blInnerH) painter.drawLine(1, middle, last, middle);
    if (lines & blInnerV) painter.drawLine(middle, 1, middle, last);
    if (lines & blBackslash) painter.drawLine(1, 1, last, last);
    if (lines & blSlash) painter.drawLine(1, last, last, 1);
    if (lines & blBackslashTopLeft) painter.drawLine(1, 1, middle, middle);
    if (lines & blBackslashBottomLeft) painter.drawLine(1, middle, middle, last);
    if (lines & blSlashTopRight) painter.drawLine(middle, middle, last, 1);
    if (lines & blSlashBottomRight) painter.drawLine(middle, last, last, middle);
    return QIcon(pixmap);
}

QIcon BorderLineIcon(int Index)
{
    struct TSample {
        int Width;
        Qt::PenStyle Style;
    };
    // Thin, Medium, Thick, Dashed, Dotted, Medium dashed, Medium dash dot, Medium dash dot dot.
    constexpr std::array<TSample, 8> samples{{{1, Qt::SolidLine}, {2, Qt::SolidLine}, {3, Qt::SolidLine},
                                              {1, Qt::DashLine}, {1, Qt::DotLine}, {2, Qt::DashLine},
                                              {2, Qt::DashDotLine}, {2, Qt::DashDotDotLine}}};
    QPixmap pixmap(48, IconSize);
    pixmap.fill(Qt::transparent);
    if (Index < 0 || Index >= static_cast<int>(samples.size())) return QIcon(pixmap);
    const TSample& sample = samples[static_cast<std::size_t>(Index)];
    QPainter painter(&pixmap);
    QPen pen(Qt::black, sample.Width, sample.Style, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(2, IconSize / 2, 46, IconSize / 2);
    return QIcon(pixmap);
}

QIcon ColorSwatchIcon(const QColor& Color)
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Color);
    painter.drawRect(1, 1, IconSize - 3, IconSize - 3);
    return QIcon(pixmap);
}
