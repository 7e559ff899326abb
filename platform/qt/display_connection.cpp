/*
 * Creates the QApplication while a temporary message handler holds back every message Qt logs as
 * it connects. A fatal message in that time becomes one line on stderr naming the display
 * variables, and the process ends with status 1. Once the application exists, the previous handler
 * is put back and receives the held messages in their order. This means the connection must be
 * made before any other code installs a handler.
 */
#include "platform/qt/display_connection.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* g_programName = "";
QtMessageHandler g_previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    const char* category; // categories are named by static strings
    QString text;
};
std::vector<HeldMessage> g_held;

std::string DisplayNames()
{
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        QByteArray value = qgetenv(name);
        names += names.empty() ? "" : ", ";
        // Each variable is reported set or not, joined by commas, for example "DISPLAY is not set,
        // WAYLAND_DISPLAY='wayland-0'".
        names += std::string(name) + (value.isEmpty() ? " is not set" : "='" + value.toStdString() + "'");
    }
    return names;
}

[[noreturn]] void NoDisplay(const std::string& why)
{
    std::fprintf(stderr, "%s: cannot connect to a display (%s)\n", g_programName, why.c_str());
    // _Exit skips atexit handlers and static destructors, so nothing half-built by Qt is torn
    // down.
    std::_Exit(1);
}

// While Qt connects, its complaints wait: a failure ends in one line of ours.
void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        NoDisplay(DisplayNames());
    g_held.push_back(HeldMessage{type, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> platform::ConnectToDisplay(int& argc, char** argv, const char* programName)
{
    g_programName = programName;
    // A platform named in QT_QPA_PLATFORM may need no display variable, so then the check is left
    // to Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        NoDisplay("DISPLAY and WAYLAND_DISPLAY are not set");

    g_previousHandler = qInstallMessageHandler(HoldWhileConnecting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& message : g_held)
        g_previousHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    g_held.clear();
    return app;
}
