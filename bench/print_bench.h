#pragma once

// print/<dpi> and print/cairo/<dpi>: one page of the default figure;
// print/<dpi>/<figure>: the densest and the slowest figures.
void RegisterPrintBenchmarks();
