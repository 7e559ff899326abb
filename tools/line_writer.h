// Buffered output of text and numbers to a file descriptor, for the millions
// of lines a figure makes. A failed write throws WriteError at once, so that
// whoever generates the output stops.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include <unistd.h>

struct WriteError {
    int error; // errno
};

// Writes all of `bytes`, or throws.
inline void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw WriteError{written < 0 ? errno : EIO};
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

class LineWriter {
public:
    // A writer to this descriptor only counts what it is given.
    static constexpr int kCountOnly = -1;

    explicit LineWriter(int fd)
        : m_fd(fd)
    {
    }
    ~LineWriter() = default;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The numbers separated by `separator`, then `end`.
    void Numbers(std::initializer_list<int64_t> numbers, char separator, char end)
    {
        Reserve(numbers.size() * 21);
        bool first = true;
        for (int64_t number : numbers) {
            if (!first)
                m_buffer[m_used++] = separator;
            first = false;
            m_used = size_t(std::to_chars(m_buffer + m_used, m_buffer + sizeof m_buffer, number).ptr - m_buffer);
        }
        m_buffer[m_used++] = end;
    }

    void Text(std::string_view text)
    {
        if (text.size() > sizeof m_buffer / 2) {
            Flush();
            Write(text);
            return;
        }
        Reserve(text.size());
        std::memcpy(m_buffer + m_used, text.data(), text.size());
        m_used += text.size();
    }

    // Writes out what is buffered.
    void Flush()
    {
        size_t used = m_used;
        m_used = 0;
        Write(std::string_view(m_buffer, used));
    }

    // The bytes given so far, written or not yet.
    int64_t Given() const { return m_written + int64_t(m_used); }

private:
    void Write(std::string_view bytes)
    {
        if (m_fd != kCountOnly)
            WriteAll(m_fd, bytes);
        m_written += int64_t(bytes.size());
    }

    void Reserve(size_t bytes)
    {
        if (m_used + bytes + 1 > sizeof m_buffer)
            Flush();
    }

    int m_fd;
    int64_t m_written = 0;
    size_t m_used = 0;
    char m_buffer[1 << 16];
};
