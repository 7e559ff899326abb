// Where a top-level window is: its outer rectangle, frame and caption
// included, in device pixels of the screen. It is placed as asked; where the
// desktop told a wrong frame before the window showed, or put it elsewhere,
// it is placed once more as it shows, never later. A window that follows the
// screen is placed again when the screen or its work area changes.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget& window);

    // Places the window by its own area, in logical pixels of the screen,
    // once its widgets are made.
    void PlaceByClient(const QRect& client);
    // Then keeps it on the screen as that changes: for main windows.
    void FollowScreen();

    QRect OuterRect() const;
    void SetOuterRect(const QRect& outer);
    // Moves the window, its size kept.
    void MoveOuterTo(const QPoint& topLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    void PlaceAgainIfMisplaced();
    void FollowScreenChange();

    QWidget& m_window;
    QRect m_outer;
    QMargins m_frame;
    bool m_outerGiven = false;  // sized by its outer rectangle, not by its template
    bool m_placedAgain = false; // after a change of the screen or the work area
    bool m_movedBack = false;   // onto a screen made smaller
    bool m_shown = false;
};
