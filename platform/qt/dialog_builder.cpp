/*
 * Builds a dialog's Qt widgets from its template: the font, the dialog-unit scale, the menu bar
 * and one widget per control. Each control is placed by converting its dialog units to logical
 * pixels. Its style bits set its focus policy, enabled state and visibility, and it is stored in
 * the returned map under its id. Buttons and menu actions report their ids through the SendCommand
 * callback. The watcher object is installed as an event filter on the menu bar, each menu and each
 * control.
 */
#include "platform/qt/dialog_builder.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

// a * b / c, rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    // The 64-bit product keeps large coordinates from overflowing before the division.
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    // MulDiv(10, 7, 4) gives (70+2)/4 = 18, with 17.5 rounded up. MulDiv(-10, 7, 4) gives -18.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The desktop's sans-serif face is wider than the one the templates were laid
// out with: a label that would cut its text grows away from its aligned edge.
QRect WholeTextRect(QRect rect, int textWidth, bool rightAligned)
{
    if (textWidth <= rect.width())
        return rect;
    if (rightAligned)
        rect.setLeft(std::max(0, rect.right() + 1 - textWidth));
    else
        rect.setWidth(textWidth);
    return rect;
}

QWidget* MakeControl(const DialogControl& control, QWidget& client, const platform::SendCommand& send)
{
    QString text = QString::fromUtf8(control.text);
    switch (control.controlClass) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, &client);
        button->setAutoDefault(false);
        // The low four bits of the style are the button type. Auto-default is off so that focus
        // never makes a button the default; Enter is handled by the dialog window.
        button->setDefault((control.style & 0xF) == BS_DEFPUSHBUTTON);
        // The connection's context is the button, so the lambda, with its own copy of send, goes
        // away with the button.
        QObject::connect(button, &QPushButton::clicked, button, [send, id = control.id] { send(id); });
        return button;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(text, &client);
        // Top alignment keeps the text on the template's row even when the label is taller than
        // one line.
        label->setAlignment(Qt::AlignTop | ((control.exStyle & WS_EX_RIGHT) ? Qt::AlignRight : Qt::AlignLeft));
        return label;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(text, &client);
        // The frame appears only when the template gives the edit WS_BORDER.
        edit->setFrame(control.style & WS_BORDER);
        edit->setMaxLength(1 << 24); // a field has no length limit of its own
        return edit;
    }
    }
    return nullptr;
}

} // namespace

platform::DialogUnits::DialogUnits(const QFont& font)
{
    QFontMetrics metrics(font);
    // Measuring all 52 letters averages out the varying letter widths. Dividing by 26 gives twice
    // the average width, which the next line halves with rounding.
    int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // A 312-pixel run gives 312/26 = 12, then (12+1)/2 = 6 pixels as the base width.
    m_base = QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect platform::DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    // With a base of 6×13, x 10 becomes MulDiv(10,6,4) = 15 pixels and y 8 becomes 13.
    return QRect(MulDiv(x, m_base.width(), 4), MulDiv(y, m_base.height(), 8), MulDiv(cx, m_base.width(), 4),
                 MulDiv(cy, m_base.height(), 8));
}

// "MS Sans Serif" is not found on this desktop.
QFont platform::DialogFont(const DialogTemplate& dialog)
{
    QFont font;
    if (QFontDatabase::hasFamily(QString::fromUtf8(dialog.fontName)))
        font.setFamily(QString::fromUtf8(dialog.fontName));
    else {
        font.setFamily("sans-serif");
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(dialog.pointSize);
    // A weight of 700 or more is bold; anything lighter is normal.
    font.setWeight(dialog.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(dialog.italic);
    return font;
}

QMenuBar* platform::BuildMenuBar(QWidget& window, UINT menuId, QObject& watcher, const SendCommand& send)
{
    const MenuTemplate* menu = platform::FindMenu(menuId);
    if (!menu)
        return nullptr;
    auto* menuBar = new QMenuBar(&window);
    menuBar->installEventFilter(&watcher);
    for (const MenuPopup& popup : menu->popups) {
        QMenu* qmenu = menuBar->addMenu(QString::fromUtf8(popup.text));
        qmenu->installEventFilter(&watcher);
        for (const MenuItem& item : popup.items) {
            // An item with no text is a separator and gets no id or action.
            if (!item.text) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(QString::fromUtf8(item.text));
            // The status tip is the string resource with the same id as the item, where one
            // exists.
            if (const char* prompt = platform::FindString(item.id))
                action->setStatusTip(QString::fromUtf8(prompt));
            QObject::connect(action, &QAction::triggered, action, [send, id = static_cast<int>(item.id)] { send(id); });
        }
    }
    return menuBar;
}

platform::ControlHandles platform::BuildControls(const DialogTemplate& dialog, const DialogUnits& units,
                                                 QWidget& client, QObject& watcher, const SendCommand& send)
{
    ControlHandles handles;
    // A static text names the next edit after it, for assistive technologies.
    QLabel* naming = nullptr;
    for (const DialogControl& control : dialog.controls) {
        QWidget* widget = MakeControl(control, client, send);
        if (auto* label = qobject_cast<QLabel*>(widget))
            naming = label;
        else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && naming) {
            naming->setBuddy(edit);
            naming = nullptr;
        }
        QRect rect = units.ToPixels(control.x, control.y, control.cx, control.cy);
        // Only static texts are widened to fit their text.
        if (control.controlClass == ControlClass::Static)
            rect = WholeTextRect(rect, widget->sizeHint().width(), control.exStyle & WS_EX_RIGHT);
        widget->setGeometry(rect);
        // A tab stop takes focus by both tab and click. Other controls take it by click only, and
        // static texts keep the label's default policy.
        if (control.style & WS_TABSTOP)
            widget->setFocusPolicy(Qt::StrongFocus);
        else if (control.controlClass != ControlClass::Static)
            widget->setFocusPolicy(Qt::ClickFocus);
        widget->setEnabled(!(control.style & WS_DISABLED));
        // A control without WS_VISIBLE is created hidden.
        if (!(control.style & WS_VISIBLE))
            widget->hide();
        widget->installEventFilter(&watcher);

        auto handle = std::make_unique<WindowHandle>();
        handle->widget = widget;
        handle->id = control.id;
        // emplace leaves an existing entry untouched, so if two controls share an id only the
        // first has a handle.
        handles.emplace(control.id, std::move(handle));
    }
    return handles;
}
