// PNG encoding of the raster surface's black-and-white pictures.
#pragma once

#include "raster/mono_pixels.h"

#include <string>

// A black-and-white PNG of the picture, rows mono::RowBytes apart. Empty
// when the picture cannot be encoded.
std::string EncodeMonochromePng(const MonoByte* bits, int width, int height);
