// A file that appears whole or not at all. It is written under no name
// (O_TMPFILE) and linked into place once complete; where the file system has
// no unnamed files, under a short hidden name beside it, which a signal that
// ends the program removes. An existing file is replaced whole, keeping its
// mode and, where it may, its owner; a symbolic link is followed to the file
// it names.
#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    // Puts the file in place; false with Error() when that fails.
    bool Commit();
    // Why the file could not be opened or committed.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(int error);
    bool OpenUnnamed(int mode);
    bool OpenNamed(int mode);
    void KeepOwnerAndMode(const struct stat& status);
    void Discard();

    std::string m_target;    // the file that is replaced, links followed
    std::string m_directory; // where it lives
    std::string m_tempPath;  // the hidden name, when unnamed files are not to be had
    int m_fd = -1;
    std::string m_error;
};
