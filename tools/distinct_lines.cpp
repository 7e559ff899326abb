#include "tools/distinct_lines.h"

#include <algorithm>
#include <new>

namespace {

// Pixels beyond the picture that a line's stroke is still taken to reach:
// its half width and more than a renderer's rounding.
constexpr double kDrawMargin = 2.0;

// splitmix64's finalizer: every bit of the result depends on every bit given.
uint64_t Mix(uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

uint64_t HashOf(const PictureLine& line)
{
    auto pair = [](int32_t a, int32_t b) { return uint64_t(uint32_t(a)) << 32 | uint32_t(b); };
    return Mix(pair(line.x0, line.y0) ^ Mix(pair(line.x1, line.y1)));
}

// The table starts small, for the many figures of a few thousand lines.
constexpr int kFirstSlotBits = 12;

} // namespace

bool MayDraw(const PictureLine& line, int32_t width, int32_t height)
{
    double x0 = line.x0, y0 = line.y0, dx = double(line.x1) - x0, dy = double(line.y1) - y0;
    double low = 0.0, high = 1.0;
    // Keeps the part of the segment on the inner side of one edge: p t <= q.
    auto keep = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        double t = q / p;
        if (p < 0.0)
            low = std::max(low, t);
        else
            high = std::min(high, t);
        return low <= high;
    };
    return keep(-dx, x0 + kDrawMargin) && keep(dx, width + kDrawMargin - x0) && keep(-dy, y0 + kDrawMargin)
        && keep(dy, height + kDrawMargin - y0);
}

DistinctLines::DistinctLines(int32_t width, int32_t height, int maxSlotBits)
    : m_width(width)
    , m_height(height)
    , m_maxSlotBits(maxSlotBits)
{
}

void DistinctLines::StartPart(uint64_t prefix, int depth)
{
    // A part of one hash value cannot be split: lines that many with one
    // hash do not exist, but if they did they would not fit.
    if (depth >= 64)
        throw std::bad_alloc();
    m_prefix = prefix;
    m_depth = depth;
    m_overflowed = false;
    m_count = 0;
    if (m_slotBits == 0) {
        m_slotBits = std::min(kFirstSlotBits, m_maxSlotBits);
        m_slots = std::make_unique<PictureLine[]>(size_t{1} << m_slotBits);
    } else {
        std::fill_n(m_slots.get(), size_t{1} << m_slotBits, PictureLine{});
    }
}

bool DistinctLines::Add(const PictureLine& line)
{
    uint64_t hash = HashOf(line);
    // The part is chosen by the hash's high bits, the slot by its low ones.
    if (m_depth > 0 && hash >> (64 - m_depth) != m_prefix)
        return true;
    size_t slot = SlotOf(line, hash);
    if (m_slots[slot] == line)
        return true;
    // At most half full, so that a probe stays short.
    if (2 * (m_count + 1) > size_t{1} << m_slotBits) {
        if (m_slotBits == m_maxSlotBits)
            return false;
        Grow();
        slot = SlotOf(line, hash);
    }
    m_slots[slot] = line;
    ++m_count;
    return true;
}

size_t DistinctLines::SlotOf(const PictureLine& line, uint64_t hash) const
{
    size_t mask = (size_t{1} << m_slotBits) - 1;
    size_t slot = hash & mask;
    while (!m_slots[slot].IsPoint() && !(m_slots[slot] == line))
        slot = (slot + 1) & mask;
    return slot;
}

void DistinctLines::Grow()
{
    std::unique_ptr<PictureLine[]> old = std::move(m_slots);
    size_t oldSize = size_t{1} << m_slotBits;
    ++m_slotBits;
    m_slots = std::make_unique<PictureLine[]>(size_t{1} << m_slotBits);
    for (size_t i = 0; i < oldSize; ++i)
        if (!old[i].IsPoint())
            m_slots[SlotOf(old[i], HashOf(old[i]))] = old[i];
}
