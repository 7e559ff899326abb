#include "platform/qt/pixel_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

} // namespace

void platform::FreePixels::operator()(uint8_t* pixels) const { std::free(pixels); }

platform::PixelMemory platform::AllocatePixels(size_t bytes)
{
    size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, rounded == 0 ? kHugePage : rounded);
    if (!pixels)
        return nullptr;
    // Only a hint: where the system has no huge pages, small ones serve.
    madvise(pixels, rounded, MADV_HUGEPAGE);
    return PixelMemory(static_cast<uint8_t*>(pixels));
}

QImage platform::ImageInPixelMemory(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage(size, format);
    // Rows as QImage lays them out: 32-bit aligned.
    qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    PixelMemory pixels = AllocatePixels(size_t(bytesPerLine) * size_t(size.height()));
    if (!pixels)
        return QImage();
    uint8_t* bits = pixels.get();
    QImage image(
        bits, size.width(), size.height(), bytesPerLine, format,
        [](void* memory) { FreePixels()(static_cast<uint8_t*>(memory)); }, bits);
    if (!image.isNull())
        pixels.release(); // the image frees it
    return image;
}
