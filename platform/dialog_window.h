// A dialog on the desktop: a top-level Qt window made from a dialog template,
// with its menu bar, its client area and its controls. It turns Qt's events
// into the messages of its framework object.
#pragma once

#include "platform/client_area.h"
#include "platform/resources.h"
#include "platform/window_handle.h"

#include <QWidget>

#include <map>
#include <memory>

class QMenuBar;

class DialogWindow : public QWidget {
public:
    DialogWindow(CWnd& wnd, const DialogTemplate& dialog, QWidget* owner);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    WindowHandle* Handle() { return &m_handle; }
    WindowHandle* Control(int id);
    ClientArea* Client() { return m_client; }
    QMenuBar* MenuBar() { return m_menuBar; }
    const DialogTemplate& Template() const { return m_template; }

    // The outer rectangle, frame and caption included, in device pixels of
    // the screen. It is placed as asked; where the desktop told a wrong frame
    // before the window showed, it is placed once more as it shows, never later.
    QRect OuterRect() const;
    void SetOuterRect(const QRect& outer);
    // Moves the window, its size kept.
    void MoveOuterTo(const QPoint& topLeft);

    qreal DevicePixelRatio() const { return devicePixelRatioF(); }

    // A disabled window takes no keyboard or mouse input but goes on painting.
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    bool InputEnabled() const { return m_inputEnabled; }

    void SetIcon(bool big, const QIcon& icon);

    // Gives the focus to the first enabled, visible control with a tab stop.
    void FocusFirstTabStop();

    // Logical pixels from dialog units, with the dialog font's base units.
    QRect DialogUnitsToPixels(int x, int y, int cx, int cy) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu(UINT menuId);
    void BuildControls();
    void SendCommand(int id);
    // Input while disabled: swallowed, keys handed on to the modal window.
    bool BlockInput(QEvent* event);
    void ApplyOuterRect();
    void PlaceAgainIfMisplaced();
    void FollowScreenChange();
    int DefaultButtonId() const;

    const DialogTemplate& m_template;
    WindowHandle m_handle;
    std::map<int, std::unique_ptr<WindowHandle>> m_controls;
    QMenuBar* m_menuBar = nullptr;
    ClientArea* m_client = nullptr;
    QSize m_baseUnits;
    QRect m_outer;
    QMargins m_frame;
    bool m_outerGiven = false;  // sized by its outer rectangle, not by its template
    bool m_placedAgain = false; // after a change of the screen or the work area
    bool m_movedBack = false;   // onto a screen made smaller
    bool m_shown = false;
    bool m_inputEnabled = true;
    QIcon m_bigIcon;
    QIcon m_smallIcon;
};

namespace platform {

// The dialog window behind a handle, or null.
DialogWindow* DialogWindowOf(HWND hWnd);

} // namespace platform
