#include "platform/qt/window_placement.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/x11_desktop.h"
#include "platform/system_metrics.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

WindowPlacement::WindowPlacement(QWidget& window)
    : m_window(window)
{
}

// The native window, with the size it will have, so that the window manager
// can tell the frame it will get before the window shows.
void WindowPlacement::PlaceByClient(const QRect& client)
{
    m_window.winId();
    m_window.windowHandle()->installEventFilter(this);
    m_window.setFixedSize(client.size());
    m_frame = platform::WindowFrameOf(&m_window, true);
    QRect device = platform::ToDevice(client, m_window.devicePixelRatioF());
    m_outer = QRect(device.topLeft(), device.size().grownBy(m_frame));
    Apply();
}

void WindowPlacement::FollowScreen()
{
    QScreen* screen = m_window.windowHandle()->screen();
    if (!screen)
        return;
    connect(screen, &QScreen::geometryChanged, this, &WindowPlacement::FollowScreenChange);
    connect(screen, &QScreen::availableGeometryChanged, this, &WindowPlacement::FollowScreenChange);
    platform::X11WhenWorkAreaChanges(this, [this] { FollowScreenChange(); });
}

QRect WindowPlacement::OuterRect() const
{
    if (!m_window.isVisible())
        return m_outer;
    QRect client = platform::ToDevice(m_window.geometry(), m_window.devicePixelRatioF());
    return client.marginsAdded(platform::WindowFrameOf(&m_window, false));
}

void WindowPlacement::SetOuterRect(const QRect& outer)
{
    m_outer = outer;
    m_outerGiven = true;
    // What the desktop has told of frames since the window was made.
    if (!m_shown)
        m_frame = platform::WindowFrameOf(&m_window, false);
    Apply();
}

void WindowPlacement::MoveOuterTo(const QPoint& topLeft)
{
    m_outer.moveTopLeft(topLeft);
    Apply();
}

// Qt places a top-level window by its own area, in logical pixels.
void WindowPlacement::Apply()
{
    QRect client = platform::ToLogical(m_outer.marginsRemoved(m_frame), m_window.devicePixelRatioF());
    client.setSize(client.size().expandedTo(QSize(1, 1)));
    m_window.setFixedSize(client.size());
    m_window.setGeometry(client);
}

bool WindowPlacement::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Expose && !m_shown && m_window.windowHandle()->isExposed()) {
        m_shown = true;
        PlaceAgainIfMisplaced();
    }
    return false;
}

// As the window shows, the desktop has framed and placed it; where it was
// not as asked, the window is placed once more, before anyone could have
// moved it. A desktop that did not say the frame before says it now: a window
// sized by its template keeps its client area and its centre, a window that
// was given an outer rectangle keeps that. A window manager may also have put
// a new window elsewhere than asked (i3 puts its frame where the window itself
// was asked to be); asked again, it places the window as asked.
void WindowPlacement::PlaceAgainIfMisplaced()
{
    QPoint asked = m_outer.topLeft() + QPoint(m_frame.left(), m_frame.top());
    std::optional<QPoint> placed = platform::X11WindowPosition(&m_window);
    QMargins frame = platform::WindowFrameOf(&m_window, false);
    if (frame == m_frame && (!placed || *placed == asked))
        return;
    if (frame != m_frame && !m_outerGiven) {
        QSize size = m_outer.size().shrunkBy(m_frame).grownBy(frame);
        m_outer = platform::ToQRect(platform::CenterRect(platform::ToRECT(QRect(QPoint(), size)),
                                                         platform::ToRECT(m_outer), platform::WorkArea()));
    }
    bool sameRequest = frame == m_frame;
    m_frame = frame;
    Apply();
    // Qt does not ask again for the geometry it asked for already.
    if (sameRequest)
        platform::X11MoveWindow(&m_window, asked);
}

// The screen or its work area changed. A window that nobody has moved since
// it was placed (the work area of a session just starting may come late) is
// placed again, once: centred in the new work area, and made no larger than
// it. Any other window that now lies partly off the screen is moved back onto
// the work area, its size kept.
void WindowPlacement::FollowScreenChange()
{
    if (!m_window.isVisible() || m_window.isMinimized() || !platform::OnX11())
        return;
    QRect outer = OuterRect();
    QRect work = platform::ToQRect(platform::WorkArea());
    bool wherePut = outer.topLeft() == m_outer.topLeft();
    if (!m_placedAgain && wherePut) {
        m_placedAgain = true;
        QRect fitting(QPoint(), outer.size().boundedTo(work.size()));
        RECT centred = platform::CenterRect(platform::ToRECT(fitting), platform::ToRECT(work), platform::ToRECT(work));
        m_outer = platform::ToQRect(centred);
        Apply();
        return;
    }
    // A window moved by hand is moved back only once it leaves the screen;
    // one the program moved back keeps to the work area as that changes (a
    // panel reserves its strip again some time after the screen changed).
    std::optional<QRect> screen = platform::X11ScreenRect();
    bool offScreen = screen && !screen->contains(outer);
    if (!offScreen && !(wherePut && m_movedBack && !work.contains(outer)))
        return;
    m_movedBack = true;
    m_outer = outer;
    QPoint inside(std::max(work.left(), std::min(outer.left(), work.left() + work.width() - outer.width())),
                  std::max(work.top(), std::min(outer.top(), work.top() + work.height() - outer.height())));
    MoveOuterTo(inside);
}
