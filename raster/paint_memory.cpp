#include "raster/paint_memory.h"

#include <malloc.h>

void KeepPaintScratch()
{
    // Blocks up to the largest scratch come from the heap, not from a
    // mapping of their own that is unmapped when freed, and freed memory
    // at the heap's top stays until this much piles up.
    constexpr int kLargestScratch = 32 << 20;
    constexpr int kKeptFree = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestScratch);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
}
