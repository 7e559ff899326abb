// What stands behind a device context handle: a window's paint or a printer's
// page, each with the one drawing surface that lines and rectangles go to.
#pragma once

#include "platform/cdc.h"
#include "platform/marking_part.h"
#include "platform/win_types.h"

#include <cstdint>
#include <memory>

namespace platform {

// A surface in device pixels, whatever its pixels are.
class DrawingSurface {
public:
    DrawingSurface() = default;
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // Moves the current point; the point it had before.
    virtual POINT MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual bool PaintMarks(const MarkPaint& paint) = 0;
};

} // namespace platform

struct DeviceContext {
    DeviceContext() = default;
    virtual ~DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Null while a printer is between pages.
    virtual platform::DrawingSurface* Surface() = 0;

    // Pixels across and down: HORZRES and VERTRES.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void DrawIcon(int x, int y, HICON icon) = 0;
    virtual void FillBackground(uint32_t rgb) = 0;

    // Print jobs; a screen has none.
    virtual int StartDoc(LPCTSTR) { return -1; }
    virtual int StartPage() { return -1; }
    virtual int EndPage() { return -1; }
    virtual int EndDoc() { return -1; }

    // What CDC::FromHandle gives for this handle: it lives as long as the
    // device context.
    std::unique_ptr<CDC> temporary;
};
