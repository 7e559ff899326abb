/*
 * Encodes one-bit rows as PNG through Qt: a QImage over the rows, colour 0 black and 1 white,
 * saved into an in-memory byte array.
 */
#include "tools/png_image.h"

#include <QBuffer>
#include <QImage>

std::string EncodeMonochromePng(const MonoByte* bits, int width, int height)
{
    QImage mono(reinterpret_cast<const uchar*>(bits), width, height, mono::RowBytes(width), QImage::Format_Mono);
    if (mono.isNull())
        return {};
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!mono.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}
