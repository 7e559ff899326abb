// While a window waits for a modal one, it takes no keyboard or mouse input
// but goes on painting. Keys that reach it belong to the modal window (the
// desktop may have kept the keyboard here after a click, and refused to hand
// activation on): they are handed on, and so is the activation itself.
#pragma once

#include <QObject>

class QWidget;

class InputBlocker : public QObject {
public:
    // Watches the window itself.
    explicit InputBlocker(QWidget& window);

    // Watches one more of the window's parts: its menus and its controls.
    void Watch(QObject* part) { part->installEventFilter(this); }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_enabled = true;
};
