// Prints the size in device pixels that a dialog template's client area has
// on this desktop, with its fonts and scale: what the desktop tests expect of
// the settings dialog on screen.
#include "platform/cwnd.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/dialog_window.h"
#include "res/resource.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const DialogTemplate* dialog = platform::FindDialogTemplate(IDD_SETTINGS);
    if (!dialog)
        return 1;
    CWnd wnd;
    DialogWindow window(wnd, *dialog, nullptr);
    QRect client =
        platform::ToDevice(window.DialogUnitsToPixels(0, 0, dialog->cx, dialog->cy), window.DevicePixelRatio());
    std::printf("%d %d\n", client.width(), client.height());
    return 0;
}
