#include "platform/qt/teardown_deadline.h"

#include <unistd.h>

#include <cstdio>

platform::TeardownDeadline::TeardownDeadline(std::chrono::milliseconds limit, int status)
    : m_watch([this, limit, status] {
        std::unique_lock lock(m_mutex);
        if (m_letGo.wait_for(lock, limit, [this] { return m_done; }))
            return;
        // Whatever the program wrote is out; nothing else is left to do.
        std::fflush(nullptr);
        _exit(status);
    })
{
}

platform::TeardownDeadline::~TeardownDeadline()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_letGo.notify_one();
    m_watch.join();
}
