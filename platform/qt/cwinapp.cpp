/*
 * Keeps the most recently constructed application object for AfxGetApp and AfxGetMainWnd, and
 * works out its name and help file from the program's path. m_pszAppName and m_pszHelpFilePath
 * point into the owned strings, so they are pointed again after each change. Help requests use the
 * innermost modal dialog's help id and are launched through the platform help viewer.
 */
#include "platform/cwinapp.h"

#include "platform/cdialog.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/icon_resource.h"
#include "platform/qt/message_box.h"

namespace {

CWinApp* g_app = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName)
{
    // A later CWinApp replaces this one as the registered application.
    g_app = this;
    if (appName)
        m_appName = appName;
    m_pszAppName = m_appName.c_str();
    m_pszHelpFilePath = m_helpFilePath.c_str();
}

CWinApp::~CWinApp()
{
    // The pointer is cleared only if no later application has replaced it.
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetProgramPath(const std::string& path)
{
    // For "/opt/app/prog.bin", file is "prog.bin", stem "prog", folder "/opt/app/", and the help
    // file is "/opt/app/prog.HLP".
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // A name with only a leading dot, such as ".prog", keeps the whole name as its stem.
    std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // A name given to the constructor takes precedence over the one from the path.
    if (m_appName.empty())
        m_appName = stem;
    m_helpFilePath = folder + stem + ".HLP";
    // The strings were just reassigned and may have moved, so the raw pointers are refreshed.
    m_pszAppName = m_appName.c_str();
    m_pszHelpFilePath = m_helpFilePath.c_str();
}

HICON CWinApp::LoadIcon(UINT id) const { return platform::LoadIconResource(id); }

void CWinApp::OnAppExit()
{
    // Exiting closes the main window through its own WM_CLOSE handling, and does nothing if there
    // is no main window.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    // The topic of the dialog that has the focus: the innermost one running,
    // since every dialog is modal.
    if (CDialog* dialog = CDialog::InnermostModal())
        WinHelp(HID_BASE_RESOURCE + dialog->m_nIDHelp, HELP_CONTEXT);
}

void CWinApp::WinHelp(DWORD data, UINT command)
{
    if (!platform::LaunchHelp(m_helpFilePath, command, data))
        platform::FrameworkMessage("Failed to launch help.");
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
