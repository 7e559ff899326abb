// Paints bands of one picture side by side: each core takes the next band
// not yet taken, until all are painted or one fails. Bands share nothing
// while they are painted, so they need no lock; an atomic counter hands
// them out.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

// The cores a paint uses: two at most. The machines Vellorin is made for
// have two or more, and a third band at once would push the bands' masks
// (5 MB each) out of a shared cache. Asked once: the answer is read from a
// file.
inline int BandCores()
{
    static const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
    return cores;
}

// Calls paint(band) for each band, then done(band); a band whose paint
// throws gets failed(band) instead, as does every band not yet taken then.
// The first failure is thrown again once all have stopped.
template<typename Band, typename Paint, typename Done, typename Failed>
void PaintBands(std::vector<Band>& bands, Paint&& paint, Done&& done, Failed&& failed)
{
    std::atomic<size_t> next{0};
    auto paintBands = [&](std::exception_ptr& failure) {
        for (size_t i; !failure && (i = next++) < bands.size();) {
            try {
                paint(bands[i]);
                done(bands[i]);
            } catch (...) {
                failed(bands[i]);
                failure = std::current_exception();
            }
        }
    };
    std::exception_ptr failure, helperFailure;
    std::thread helper;
    if (bands.size() > 1 && BandCores() > 1)
        helper = std::thread([&] { paintBands(helperFailure); });
    paintBands(failure);
    if (helper.joinable())
        helper.join();
    for (size_t i = next; i < bands.size(); ++i)
        failed(bands[i]);
    if (failure || helperFailure)
        std::rethrow_exception(failure ? failure : helperFailure);
}
