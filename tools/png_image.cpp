#include "tools/png_image.h"

#include "platform/mono_image.h"

#include <QBuffer>

std::string EncodeMonochromePng(const uint8_t* bits, int width, int height, ptrdiff_t stride)
{
    // One bit a pixel: an eighth of the grey image, far quicker to compress.
    QImage mono = platform::MonoImage(bits, width, height, stride);
    if (mono.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!mono.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}
