#include "platform/mono_image.h"

QImage platform::MonoImage(const uint8_t* grey, int width, int height, ptrdiff_t stride)
{
    QImage mono(width, height, QImage::Format_Mono);
    if (mono.isNull())
        return mono;
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = grey + y * stride;
        uchar* packed = mono.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                byte = (byte << 1) | (row[x + bit] >> 7);
            packed[x / 8] = static_cast<uchar>(byte);
        }
        if (x < width) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                byte = (byte << 1) | (x + bit < width ? row[x + bit] >> 7 : 0);
            packed[x / 8] = static_cast<uchar>(byte);
        }
    }
    return mono;
}
