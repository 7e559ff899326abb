#include "platform/qt/afx_main.h"

#include "platform/cwinapp.h"
#include "platform/qt/display_connection.h"
#include "platform/qt/teardown_deadline.h"
#include "platform/qt/x11_keyboard.h"
#include "platform/resources.h"
#include "raster/paint_memory.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

void platform::InitializeApplication(const char* programPath)
{
    KeepPaintScratch();
    QApplication::setQuitOnLastWindowClosed(false);
    // An owned window's native handle, asked for before it shows, would give
    // each part of its owner a native window too: on X11 the keys would then
    // go to the part under the pointer rather than to the owner.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    platform::X11WatchUserTime();
    if (CWinApp* app = AfxGetApp()) {
        app->SetProgramPath(programPath);
        QApplication::setApplicationName(QString::fromUtf8(app->m_pszAppName));
    }
    if (const VersionInfo* version = platform::FindVersionInfo())
        QApplication::setApplicationVersion(QString::fromUtf8(version->productVersion).remove(' ').replace(',', '.'));
    if (const char* desktopId = platform::DesktopId())
        QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
}

namespace {

int RunProgram(CWinApp* app, const std::string& programFile)
{
    if (!app) {
        std::string name = std::filesystem::path(programFile).filename().string();
        std::fprintf(stderr, "%s: the program has no application object\n", name.c_str());
        return 1;
    }
    if (!app->InitApplication())
        return 1;
    if (!app->InitInstance())
        return app->ExitInstance();
    // The program's own message loop, for an application that returns TRUE.
    QApplication::exec();
    return app->ExitInstance();
}

} // namespace

int AfxWinMain(int argc, char** argv)
{
    // On a Wayland desktop the program runs natively, even where an X server
    // is at hand too and Qt would take it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    // Qt takes a Wayland window whose compositor has not answered a frame
    // within 100 ms for hidden, and shows it again when the answer comes: on
    // a compositor that slow (software-rendered, nested, on a loaded machine)
    // the window then repaints without end, and each of its frame answers
    // can race the window's closing in Qt's own threads. A window that is
    // shown stays shown.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0");

    // The program reads no arguments, and Qt acts on none of its own options.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    // The program file names the application, also in the message that no
    // display can be reached.
    std::error_code error;
    std::string programFile = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error && argc > 0)
        programFile = argv[0];
    CWinApp* app = AfxGetApp();
    if (app)
        app->SetProgramPath(programFile);
    std::unique_ptr<QApplication> qtApp = platform::ConnectToDisplay(qtArgc, qtArgv, app ? app->m_pszAppName : "");
    platform::InitializeApplication(programFile.c_str());
    int status = RunProgram(app, programFile);
    // The program has ended: closing the display connection gets a few
    // seconds, and the process ends with the program's status either way.
    platform::TeardownDeadline deadline(std::chrono::seconds(5), status);
    qtApp.reset();
    return status;
}
