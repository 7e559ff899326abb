#include "platform/qt/message_box.h"

#include "platform/cdialog.h"
#include "platform/cwinapp.h"
#include "platform/qt/frame_in_flight.h"
#include "platform/qt/modal_session.h"
#include "platform/qt/window_handle.h"

#include <QApplication>
#include <QMessageBox>

void platform::FrameworkMessage(const char* text)
{
    // The box belongs to the innermost running dialog, the main window at the
    // least, which takes no input until the box is closed.
    CWnd* owner = CDialog::InnermostModal();
    if (!owner)
        owner = AfxGetMainWnd();
    QWidget* parent = platform::WidgetOf(owner ? owner->m_hWnd : nullptr);
    if (!parent)
        parent = QApplication::activeWindow();
    ModalSession session(owner);
    CWinApp* app = AfxGetApp();
    platform::FrameFinishing<QMessageBox> box(QMessageBox::Warning, QString::fromUtf8(app ? app->m_pszAppName : ""),
                                              QString::fromUtf8(text), QMessageBox::Ok, parent);
    session.Run(box);
}
