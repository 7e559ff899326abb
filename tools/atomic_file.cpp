#include "tools/atomic_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signals that end a program while it writes, and leave nothing behind.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

// The hidden file to remove if a signal ends the program; empty when none.
char g_pendingPath[PATH_MAX + 1];

void RemovePendingAndDie(int signal)
{
    if (g_pendingPath[0])
        unlink(g_pendingPath);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void InstallHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int signal : kEndingSignals) {
        struct sigaction old { };
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            continue; // nohup and the like: the signal stays ignored
        struct sigaction action { };
        action.sa_handler = RemovePendingAndDie;
        sigfillset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Holds the ending signals back while names come and go.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kEndingSignals)
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &m_before);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_before;
};

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once symbolic links are followed; it need not exist.
bool FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status { };
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        char link[PATH_MAX];
        ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length < 0)
            return false;
        std::string target(link, static_cast<size_t>(length));
        if (target[0] == '/') {
            path = target;
        } else {
            path = DirectoryOf(path);
            path += '/';
            path += target;
        }
    }
    errno = ELOOP;
    return false;
}

// A hidden name beside the target that nothing else uses yet.
std::string HiddenName(const std::string& directory)
{
    static unsigned counter = 0;
    return directory + "/.vellorin-figure-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

int NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~static_cast<int>(mask);
}

} // namespace

AtomicFile::AtomicFile(const std::string& path)
    : m_target(path)
{
    if (!FollowLinks(m_target)) {
        Fail(errno);
        return;
    }
    m_directory = DirectoryOf(m_target);
    struct stat status { };
    bool existed = false;
    if (stat(m_target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            Fail(EISDIR);
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            m_error = "not a regular file";
            return;
        }
        if (faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
            Fail(errno);
            return;
        }
        existed = true;
    }
    int mode = NewFileMode();
    if (!OpenUnnamed(mode) && !OpenNamed(mode))
        return;
    if (existed)
        KeepOwnerAndMode(status);
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(int error)
{
    m_error = std::strerror(error);
    return false;
}

bool AtomicFile::OpenUnnamed(int mode)
{
    m_fd = open(m_directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (m_fd >= 0)
        return true;
    // File systems without unnamed files say so in one of these ways.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return Fail(errno);
    return false;
}

bool AtomicFile::OpenNamed(int mode)
{
    InstallHandlers();
    SignalsHeld held;
    std::string name = m_directory + "/.vellorin-figure-XXXXXX";
    m_fd = mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fail(errno);
    fchmod(m_fd, static_cast<mode_t>(mode));
    m_tempPath = name;
    std::strncpy(g_pendingPath, name.c_str(), PATH_MAX);
    return true;
}

void AtomicFile::KeepOwnerAndMode(const struct stat& status)
{
    // Where the owner cannot be kept, at least the group may be; failing that
    // the file becomes the writer's own, as with any rewrite.
    if (fchown(m_fd, status.st_uid, status.st_gid) != 0 && fchown(m_fd, static_cast<uid_t>(-1), status.st_gid) != 0)
        errno = 0;
    fchmod(m_fd, status.st_mode & 07777);
}

bool AtomicFile::Commit()
{
    if (m_fd < 0)
        return false;
    SignalsHeld held;
    if (m_tempPath.empty()) {
        // Give the unnamed file a hidden name, then move it over the target.
        std::string procPath = "/proc/self/fd/" + std::to_string(m_fd);
        for (int attempt = 0; attempt < 100 && m_tempPath.empty(); ++attempt) {
            std::string name = HiddenName(m_directory);
            if (linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                || linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
                m_tempPath = name;
            else if (errno != EEXIST)
                return Fail(errno);
        }
        if (m_tempPath.empty())
            return Fail(EEXIST);
    }
    bool closed = close(m_fd) == 0;
    int closeError = errno;
    m_fd = -1;
    if (!closed) {
        Discard();
        return Fail(closeError);
    }
    if (rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        int error = errno;
        Discard();
        return Fail(error);
    }
    m_tempPath.clear();
    g_pendingPath[0] = '\0';
    return true;
}

void AtomicFile::Discard()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
        g_pendingPath[0] = '\0';
    }
}
