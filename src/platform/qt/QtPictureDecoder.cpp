/*
 * Decodes picture bytes with Qt's image readers and paints the result onto a new bitmap's own
 * pixel memory. Images larger than the bitmap's maximum side are rejected.
 */
#include "platform/qt/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstring>

std::unique_ptr<TGdBitmap> TGdQtPictureDecoder::Decode(std::span<const std::uint8_t> bytes) const
{
    // Wraps the caller's bytes without copying; they only need to live until this function
    // returns.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Refuse sizes the bitmap cannot hold before anything is allocated for them.
    if (size.isValid() && (size.width() > TGdBitmap::MaxSide || size.height() > TGdBitmap::MaxSide)) return nullptr;
    const QImage decoded = reader.read();
    if (decoded.isNull() || decoded.width() > TGdBitmap::MaxSide || decoded.height() > TGdBitmap::MaxSide) return nullptr;

    auto bitmap = std::make_unique<TGdBitmap>(decoded.width(), decoded.height());
    QImage target(reinterpret_cast<uchar*>(bitmap->ScanLine(0)), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                  QImage::Format_RGB32);
    QPainter painter(&target);
    painter.drawImage(0, 0, decoded); // over the bitmap's white
    painter.end();
    return bitmap;
}
