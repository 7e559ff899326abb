/*
 * Runs a dialog from its template as a modal window. DoModal builds the window and ties it to a
 * modal session with its owner. It then calls OnInitDialog, centres the dialog when neither the
 * template nor the initialisation placed it, and runs a local event loop that EndDialog quits.
 * Leaving the session's scope re-enables the owner before the window is destroyed. DDX_Control
 * binds member controls to the template's controls, and DestroyWindow unbinds them again.
 */
#include "platform/cdialog.h"

#include "platform/cwinapp.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/modal_session.h"
#include "platform/system_metrics.h"

#include <QEventLoop>

struct CDialog::ModalLoop {
    QEventLoop loop;
};

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, CDialog::OnOK)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId)
    , m_nIDTemplate(templateId)
    , m_pParentWnd(parent)
{
}

CDialog::~CDialog() { DestroyWindow(); }

CDialog* CDialog::InnermostModal() { return ModalSession::InnermostDialog(); }

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialog = platform::FindDialogTemplate(m_nIDTemplate);
    if (!dialog) {
        qWarning("no dialog template %u in the program's resources", m_nIDTemplate);
        return -1;
    }

    // Without a parent, the main window owns the dialog; it takes no input meanwhile.
    m_pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // An owner that is the dialog itself, or that has no window, is dropped, so the dialog runs
    // without an owner.
    if (m_pOwner == this || (m_pOwner && !m_pOwner->m_hWnd))
        m_pOwner = nullptr;
    {
        ModalSession session(m_pOwner, this);
        auto* window =
            new DialogWindow(*this, *dialog, m_pOwner ? platform::DialogWindowOf(m_pOwner->m_hWnd) : nullptr);
        m_hWnd = window->Handle();
        session.SetWindow(window);
        // Both are reset on each run so that one dialog object can be run again. -1 is the result
        // when nothing calls EndDialog.
        m_ended = false;
        m_nModalResult = -1;

        RECT before;
        GetWindowRect(&before);
        BOOL setFocus = FALSE;
        try {
            setFocus = OnInitDialog();
        } catch (...) {
            // A dialog that fails to start leaves nothing behind.
            DestroyWindow();
            throw;
        }
        CentreIfUnmoved(before);
        if (setFocus)
            window->FocusFirstTabStop();

        // The window is shown and the loop runs only while ContinueModal allows. EndDialog quits
        // the loop through m_loop, which is set only while the loop runs.
        if (ContinueModal()) {
            session.Show(window);
            ModalLoop loop;
            m_loop = &loop;
            loop.loop.exec();
            m_loop = nullptr;
        }
        window->hide();
    } // the owner takes input again and is activated
    DestroyWindow();
    return m_nModalResult;
}

// A dialog that its template puts at (0, 0) without a centring style, and
// that has not moved itself, is centred over its owner, or in the work area.
void CDialog::CentreIfUnmoved(const RECT& before)
{
    const DialogTemplate& dialog = platform::DialogWindowOf(m_hWnd)->Template();
    if (dialog.x != 0 || dialog.y != 0 || (dialog.style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)))
        return;
    RECT after;
    GetWindowRect(&after);
    // A dialog that OnInitDialog moved keeps its place.
    if (after.left != before.left || after.top != before.top)
        return;
    RECT work = platform::WorkArea();
    RECT area = work;
    if (m_pOwner && !m_pOwner->IsIconic())
        m_pOwner->GetWindowRect(&area);
    RECT centred = platform::CenterRect(after, area, work);
    platform::DialogWindowOf(m_hWnd)->MoveOuterTo(QPoint(centred.left, centred.top));
}

void CDialog::DestroyWindow()
{
    if (!m_hWnd)
        return;
    // Bound controls drop the handle before the window that owns it is deleted, so none of them
    // keeps a handle to a deleted control.
    for (CWnd* control : m_boundControls)
        control->m_hWnd = nullptr;
    m_boundControls.clear();
    DialogWindow* window = platform::DialogWindowOf(m_hWnd);
    window->hide(); // first, where its last frame can finish
    delete window;
    m_hWnd = nullptr;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_ended = true;
    if (m_loop)
        m_loop->loop.quit();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A close request is a Cancel.
    if (message == WM_CLOSE) {
        // Sent as a click on the IDCANCEL button, so the dialog handles a close request the way it
        // handles that button.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A control that is already bound keeps its handle, so repeated exchanges bind it only once. A
    // template with no control of that id throws CResourceException.
    if (control.m_hWnd)
        return;
    DialogWindow* window = platform::DialogWindowOf(dx->m_pDlgWnd->m_hWnd);
    WindowHandle* handle = window ? window->Control(id) : nullptr;
    if (!handle)
        throw CResourceException();
    handle->wnd = &control;
    control.m_hWnd = handle;
    dx->m_pDlgWnd->m_boundControls.push_back(&control);
}
