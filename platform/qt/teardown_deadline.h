// A time limit on the program's last steps: once the program has ended, its
// process ends too, even if closing the display connection never returns.
//
// Qt 6.4's Wayland client can wait forever for its event thread as it closes
// the connection (seen once in the tests, under mutter): the window is gone but
// the process would stay.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class TeardownDeadline {
public:
    // Ends the process with `status` unless this is let go within `limit`.
    TeardownDeadline(std::chrono::milliseconds limit, int status);
    // Lets go: the deadline no longer ends the process.
    ~TeardownDeadline();
    TeardownDeadline(const TeardownDeadline&) = delete;
    TeardownDeadline& operator=(const TeardownDeadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace platform
