// Which runs of 8 pixels along each row (or each column) of a clip are known
// to be black. A figure draws the same long lines again and again; once a
// line's runs are black, drawing it again writes only what is not.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class BlackRuns {
public:
    static constexpr int kShift = 3; // runs of 8 pixels

    // Lines numbered from 0, each covering the pixels [begin, end); none black.
    // Pixels beyond count as black, so that a run across an edge can be.
    void Reset(int64_t lines, int64_t begin, int64_t end)
    {
        m_begin = begin;
        m_end = end;
        m_first = begin >> kShift;
        int64_t runs = ((end - 1) >> kShift) - m_first + 1;
        m_words = (runs + 63) / 64;
        m_lastWord = runs % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (runs % 64)) - 1;
        m_bits.assign(size_t(lines * m_words), 0);
        m_whole.assign(size_t(lines), 0);
    }

    bool Empty() const { return m_bits.empty(); }

    // Pixels [begin, end) of a line have turned black: so have the runs
    // wholly among them.
    void Add(int64_t line, int64_t begin, int64_t end)
    {
        if (begin <= m_begin)
            begin = m_first << kShift;
        if (end >= m_end)
            end = (((m_end - 1) >> kShift) + 1) << kShift;
        int64_t first = ((begin + (1 << kShift) - 1) >> kShift) - m_first, stop = (end >> kShift) - m_first;
        uint64_t* words = Line(line);
        for (int64_t run = first; run < stop;) {
            int64_t word = run / 64, bit = run % 64, count = std::min<int64_t>(64 - bit, stop - run);
            words[word] |= (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << bit;
            run += count;
        }
        if (first < stop && !m_whole[size_t(line)])
            m_whole[size_t(line)] = Whole(words);
    }

    // Calls mark(from, to) for each stretch of [begin, end) on a line that is
    // not known to be black; returns how many pixels these hold.
    template<typename Mark>
    int64_t ForEachGap(int64_t line, int64_t begin, int64_t end, Mark&& mark) const
    {
        const uint64_t* words = Line(line);
        int64_t last = ((end - 1) >> kShift) - m_first, marked = 0;
        for (int64_t run = (begin >> kShift) - m_first; run <= last;) {
            run = Next(words, run, last, false);
            if (run > last)
                break;
            int64_t stop = Next(words, run, last, true);
            int64_t from = std::max(begin, (run + m_first) << kShift), to = std::min(end, (stop + m_first) << kShift);
            mark(from, to);
            marked += to - from;
            run = stop;
        }
        return marked;
    }

    // True when every pixel of [begin, end) on a line is known to be black.
    bool AllBlack(int64_t line, int64_t begin, int64_t end) const
    {
        if (m_whole[size_t(line)])
            return true;
        int64_t last = ((end - 1) >> kShift) - m_first;
        return Next(Line(line), (begin >> kShift) - m_first, last, false) > last;
    }

private:
    uint64_t* Line(int64_t line) { return m_bits.data() + line * m_words; }
    const uint64_t* Line(int64_t line) const { return m_bits.data() + line * m_words; }

    bool Whole(const uint64_t* words) const
    {
        for (int64_t word = 0; word + 1 < m_words; ++word)
            if (words[word] != ~uint64_t{0})
                return false;
        return words[m_words - 1] == m_lastWord;
    }

    // The first run from `run` up to `last` that is black (or not), else last + 1.
    static int64_t Next(const uint64_t* words, int64_t run, int64_t last, bool black)
    {
        while (run <= last) {
            uint64_t word = black ? words[run / 64] : ~words[run / 64];
            word >>= run % 64;
            if (word != 0)
                return std::min(last + 1, run + std::countr_zero(word));
            run = (run / 64 + 1) * 64;
        }
        return last + 1;
    }

    int64_t m_begin = 0, m_end = 0; // the pixels of a line
    int64_t m_first = 0;            // the first run's number, in pixels >> kShift
    int64_t m_words = 0;            // per line
    uint64_t m_lastWord = 0;        // the bits of a line's last word that stand for runs
    std::vector<uint64_t> m_bits;
    std::vector<uint8_t> m_whole; // 1 for a line all black
};
