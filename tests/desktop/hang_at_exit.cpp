// Loaded into the program by the exit test: once the application object is
// gone, a wait for a Qt thread never returns, as Qt 6.4's Wayland client
// did once in the tests while it closed the display. Before that, Qt's own wait.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <dlfcn.h>
#include <unistd.h>

bool QThread::wait(QDeadlineTimer deadline)
{
    if (!QCoreApplication::instance())
        for (;;)
            pause();
    using Wait = bool (*)(QThread*, QDeadlineTimer);
    auto qtWait = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "_ZN7QThread4waitE14QDeadlineTimer"));
    return qtWait(this, deadline);
}
