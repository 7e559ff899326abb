// A dialog on the desktop: a top-level Qt window made from a dialog template,
// with its menu bar, its client area and its controls. It turns Qt's events
// into the messages of its framework object.
#pragma once

#include "platform/qt/client_area.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/frame_in_flight.h"
#include "platform/qt/input_blocker.h"
#include "platform/qt/window_handle.h"
#include "platform/qt/window_placement.h"
#include "platform/resources.h"

#include <QIcon>
#include <QWidget>

class QMenuBar;

class DialogWindow : public platform::FrameFinishing<QWidget> {
public:
    DialogWindow(CWnd& wnd, const DialogTemplate& dialog, DialogWindow* owner);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    WindowHandle* Handle() { return &m_handle; }
    WindowHandle* Control(int id);
    ClientArea* Client() { return m_client; }
    QMenuBar* MenuBar() { return m_menuBar; }
    const DialogTemplate& Template() const { return m_template; }

    // The outer rectangle, frame and caption included, in device pixels of
    // the screen.
    QRect OuterRect() const { return m_placement.OuterRect(); }
    void SetOuterRect(const QRect& outer) { m_placement.SetOuterRect(outer); }
    // Moves the window, its size kept.
    void MoveOuterTo(const QPoint& topLeft) { m_placement.MoveOuterTo(topLeft); }

    qreal DevicePixelRatio() const { return devicePixelRatioF(); }

    // A disabled window takes no keyboard or mouse input but goes on painting.
    void SetInputEnabled(bool enabled) { m_input->SetEnabled(enabled); }
    bool InputEnabled() const { return m_input->Enabled(); }

    // The big (ICON_BIG) or small icon; the window shows both.
    void SetIcon(bool big, const QIcon& icon);

    // Gives the focus to the first enabled, visible control with a tab stop.
    void FocusFirstTabStop();

    // Logical pixels from dialog units, with the dialog font's base units.
    QRect DialogUnitsToPixels(int x, int y, int cx, int cy) const { return m_units.ToPixels(x, y, cx, cy); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SendCommand(int id);
    int DefaultButtonId() const;

    const DialogTemplate& m_template;
    WindowHandle m_handle;
    platform::DialogUnits m_units;
    InputBlocker* m_input;
    WindowPlacement m_placement;
    platform::ControlHandles m_controls;
    QMenuBar* m_menuBar = nullptr;
    ClientArea* m_client = nullptr;
    QIcon m_bigIcon;
    QIcon m_smallIcon;
};

namespace platform {

// The dialog window behind a handle, or null.
DialogWindow* DialogWindowOf(HWND hWnd);

} // namespace platform
