// A paint of a dense figure allocates megabytes of scratch (which pixels are
// black, which segments were drawn) and frees it when it ends. Handed back to
// the system, every page of it is faulted in anew by the next paint, at a
// cost that can pass the paint's own work: a program that paints again and
// again keeps it instead.
#pragma once

// Lets the allocator keep freed memory for reuse; once, at start.
void KeepPaintScratch();
