// Memory for a picture: a window's, up to 132 MB on an 8K screen, or a
// printed page's, 15 MB at 1200 dpi. Written whole as soon as it is had, in
// pages of 4 KB a window's would be faulted in some 30,000 times, which here
// takes longer than the writing; it comes in huge pages where the system
// offers them.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct FreePixels {
    void operator()(uint8_t* pixels) const;
};
using PixelMemory = std::unique_ptr<uint8_t[], FreePixels>;

// `bytes` of memory, not cleared; null when there is none.
PixelMemory AllocatePixels(size_t bytes);

// An image of `size` that owns such memory; null when there is none.
QImage ImageInPixelMemory(QSize size, QImage::Format format);

} // namespace platform
