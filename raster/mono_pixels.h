// Pixels of a black-and-white image, eight to a byte, the first in its
// highest bit, 0 black: a printed page or a PNG in an eighth of the memory
// of grey pixels, in the layout Qt's Format_Mono images have (black first
// in their colours). Pixel `at` counts from the image's first pixel, row
// after row; a row holds a whole number of bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

enum class MonoByte : uint8_t {};

namespace mono {

// Bytes a row takes, as Qt lays out its images: whole 32-bit words.
inline int64_t RowBytes(int64_t width) { return (width + 31) / 32 * 4; }

inline uint8_t* Bytes(MonoByte* bits) { return reinterpret_cast<uint8_t*>(bits); }
inline const uint8_t* Bytes(const MonoByte* bits) { return reinterpret_cast<const uint8_t*>(bits); }
inline uint8_t BitOf(int64_t at) { return uint8_t(0x80U >> (at & 7)); }

inline void SetBlack(MonoByte* bits, int64_t at) { Bytes(bits)[at >> 3] &= uint8_t(~BitOf(at)); }
inline bool IsBlack(const MonoByte* bits, int64_t at) { return (Bytes(bits)[at >> 3] & BitOf(at)) == 0; }

// Pixels [at, at + count) all black or all white.
inline void Fill(MonoByte* bits, int64_t at, int64_t count, bool black)
{
    uint8_t* bytes = Bytes(bits);
    int64_t stop = at + count;
    auto put = [&](int64_t byte, uint8_t mask) {
        bytes[byte] = black ? uint8_t(bytes[byte] & ~mask) : uint8_t(bytes[byte] | mask);
    };
    if (count <= 0)
        return;
    int64_t first = at >> 3, last = (stop - 1) >> 3;
    uint8_t head = uint8_t(0xFFU >> (at & 7)), tail = uint8_t(0xFF00U >> (((stop - 1) & 7) + 1));
    if (first == last) {
        put(first, uint8_t(head & tail));
        return;
    }
    put(first, head);
    std::memset(bytes + first + 1, black ? 0x00 : 0xFF, size_t(last - first - 1));
    put(last, tail);
}

// The bits after each row's last pixel in its last byte cleared, as Qt
// leaves them: an encoder that takes a row's bytes whole takes them too, and
// the same picture gives the same file.
inline void ClearRowEnds(MonoByte* bits, int64_t width, int64_t height, int64_t stride)
{
    if (width % 8 == 0)
        return;
    for (int64_t y = 0; y < height; ++y)
        Fill(bits, y * stride + width, 8 - width % 8, true);
}

// Each byte's bits in the other order: pixel 8k + i of a mask word, bit i
// of its byte k, becomes bit 7 - i there.
inline uint64_t BitsReversedInBytes(uint64_t word)
{
    word = (word >> 1 & 0x5555555555555555) | (word & 0x5555555555555555) << 1;
    word = (word >> 2 & 0x3333333333333333) | (word & 0x3333333333333333) << 2;
    return (word >> 4 & 0x0F0F0F0F0F0F0F0F) | (word & 0x0F0F0F0F0F0F0F0F) << 4;
}

// Turns pixel at + i black for each bit i set of `word`, all of them below
// `count` (at most 64, the pixels that lie in the row).
inline void MarkWord(MonoByte* bits, int64_t at, uint64_t word, int64_t count)
{
    if (word == 0)
        return;
    if ((at & 7) == 0 && count == 64) {
        uint64_t black = BitsReversedInBytes(word), eight;
        if constexpr (std::endian::native == std::endian::big)
            black = __builtin_bswap64(black);
        uint8_t* bytes = Bytes(bits) + (at >> 3);
        std::memcpy(&eight, bytes, sizeof eight);
        eight &= ~black;
        std::memcpy(bytes, &eight, sizeof eight);
        return;
    }
    for (; word != 0; word &= word - 1)
        SetBlack(bits, at + std::countr_zero(word));
}

} // namespace mono
