/*
 * Derives screen sizes from Qt's primary screen, converted to device pixels. Also centres one
 * rectangle on another and then moves it inside a work area while keeping its size.
 */
#include "platform/system_metrics.h"

#include "platform/device_pixels.h"
#include "platform/window_frame.h"

#include <QGuiApplication>
#include <QScreen>

RECT AfxWorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the work area is empty, so both full-screen sizes come out as 0.
    if (!screen)
        return RECT{0, 0, 0, 0};
    // Qt gives the available geometry in its own units, and the screen's device pixel ratio scales
    // it to device pixels.
    return AfxRect(AfxToDevice(screen->availableGeometry(), screen->devicePixelRatio()));
}

int GetSystemMetrics(int index)
{
    RECT work = AfxWorkArea();
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXFULLSCREEN: return work.right - work.left;
    // The full-screen height leaves out one caption height, which is 0 where nothing decorates
    // windows.
    case SM_CYFULLSCREEN: return work.bottom - work.top - AfxCaptionHeight();
    default: return 0;
    }
}

RECT AfxCenterRect(const RECT& window, const RECT& area, const RECT& work)
{
    LONG width = window.right - window.left, height = window.bottom - window.top;
    // Halving the width separately keeps odd sizes whole. A width of 201 over an area from 0 to
    // 1000 gives left = 500 - 100 = 400.
    LONG left = (area.left + area.right) / 2 - width / 2;
    LONG top = (area.top + area.bottom) / 2 - height / 2;
    // Example: a 200-wide window centred at 750 in a work area from 0 to 800 starts at 650. Since
    // 850 > 800, it is moved back to 600.
    if (left < work.left)
        left = work.left;
    else if (left + width > work.right)
        left = work.right - width;
    if (top < work.top)
        top = work.top;
    else if (top + height > work.bottom)
        top = work.bottom - height;
    return RECT{left, top, left + width, top + height};
}
