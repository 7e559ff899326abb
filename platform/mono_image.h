// A black-and-white image of one bit a pixel, packed from the raster
// surface's grey pixels (every pixel below mid-grey is black).
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace platform {

// A null image when one of this size cannot be had.
QImage MonoImage(const uint8_t* grey, int width, int height, ptrdiff_t stride);

} // namespace platform
