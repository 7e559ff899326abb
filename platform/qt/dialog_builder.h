// A dialog's widgets made from its template: its font, its dialog units, its
// menu bar and its controls. Menu items and buttons send their command ids.
#pragma once

#include "platform/qt/window_handle.h"
#include "platform/resources.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <memory>

class QMenuBar;
class QObject;
class QWidget;

namespace platform {

using SendCommand = std::function<void(int id)>;
using ControlHandles = std::map<int, std::unique_ptr<WindowHandle>>;

// Pixels from dialog units: a quarter of the font's average letter width
// across, an eighth of its height down.
class DialogUnits {
public:
    DialogUnits() = default;
    explicit DialogUnits(const QFont& font);
    // Logical pixels.
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    QSize m_base;
};

// The template's font where it is installed, else the desktop's sans-serif
// face at the same size.
QFont DialogFont(const DialogTemplate& dialog);

// The menu bar of a menu resource, or null where there is none. `watcher`
// watches the menus' events.
QMenuBar* BuildMenuBar(QWidget& window, UINT menuId, QObject& watcher, const SendCommand& send);

// The template's controls, made on `client`, with their handles by id.
ControlHandles BuildControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget& client, QObject& watcher,
                             const SendCommand& send);

} // namespace platform
