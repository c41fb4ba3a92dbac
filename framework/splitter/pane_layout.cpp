#include "pane_layout.h"

#include <algorithm>
#include <numeric>

namespace framework {

PaneLayout::PaneLayout(int pane_count, int minimum_pane, int bar_width)
    : minimum_(minimum_pane), bar_(bar_width), fractions_(pane_count), positions_(pane_count + 1, 0) {
    const int share = (kWhole + pane_count / 2) / pane_count;
    std::fill(fractions_.begin(), fractions_.end() - 1, share);
    fractions_.back() = kWhole - share * (pane_count - 1);
}

void PaneLayout::SetPaneSizes(const std::vector<int>& sizes) {
    const long long sum = std::accumulate(sizes.begin(), sizes.end(), 0LL);
    // Nothing to divide by: a window not yet laid out asks for equal halves of nothing.
    if (sum <= 0) return;
    int left = kWhole;
    for (int i = 0; i + 1 < PaneCount(); ++i) {
        fractions_[i] = static_cast<int>((sum / 2 + sizes.at(i) * static_cast<long long>(kWhole)) / sum);
        left -= fractions_[i];
    }
    fractions_.back() = left;
}

int PaneLayout::pixels_of(int fraction, int available) const {
    return static_cast<int>((static_cast<long long>(fraction) * available + kWhole / 2) / kWhole);
}

int PaneLayout::minimum_fraction(int available) const {
    if (available == 0) return 0;
    return static_cast<int>((available / 2 + static_cast<long long>(minimum_) * kWhole) / available);
}

void PaneLayout::RecalcLayout(int extent) {
    const int n = PaneCount();
    // A window narrower than its bars has no room for the panes at all, rather than less than none.
    const int available = std::max(0, extent - (n - 1) * bar_);
    // Each pass fixes at least one more pane at the minimum, so n + 1 passes always suffice; the bound
    // keeps a rounding surprise from looping.
    bool changed = true;
    for (int pass = 0; changed && pass <= n; ++pass) {
        changed = false;
        int remaining = kWhole;
        int free = kWhole;
        for (int& fraction : fractions_) {
            const int size = pixels_of(fraction, available);
            if (size > minimum_) continue;
            free -= fraction;
            if (size < minimum_) {
                fraction = available < minimum_ ? kWhole : minimum_fraction(available);
                changed = true;
            }
            remaining -= fraction;
        }
        if (remaining <= 0 || free <= 0) {
            // The minimums do not all fit: each pane in order gets the minimum while the whole lasts.
            int left = kWhole;
            for (int& fraction : fractions_) {
                fraction = std::min(minimum_fraction(available), left);
                left -= fraction;
            }
            break;
        }
        if (remaining == kWhole) break;
        for (int& fraction : fractions_) {
            if (pixels_of(fraction, available) != minimum_) {
                fraction = static_cast<int>((static_cast<long long>(fraction) * remaining + free / 2) / free);
            }
        }
    }
    positions_[0] = 0;
    for (int i = 0; i + 1 < n; ++i)
        positions_[i + 1] = positions_[i] + pixels_of(fractions_[i], available) + bar_;
    positions_[n] = available + n * bar_;
}

void PaneLayout::BeginDrag(int c) {
    const int n = PaneCount();
    if (n < 2) return;
    int bar = 1;
    while (bar < n - 1 && positions_[bar] < c) ++bar;
    dragged_ = bar;
    tracker_ = positions_[bar];
    grab_offset_ = c - positions_[bar];
}

void PaneLayout::DragTo(int c) {
    if (!Dragging()) return;
    const int upper = positions_[dragged_ + 1] - minimum_ - bar_;
    const int lower = positions_[dragged_ - 1] + minimum_ + bar_;
    const int p = c - grab_offset_;
    tracker_ = p > upper ? upper : std::max(p, lower);
}

void PaneLayout::EndDrag(int extent) {
    if (!Dragging()) return;
    const int i = dragged_;
    dragged_ = 0;
    positions_[i] = tracker_;
    const int available = extent - (PaneCount() - 1) * bar_;
    if (available <= 0) return;
    auto share = [available](int pixels) {
        return static_cast<int>((static_cast<long long>(pixels) * kWhole + available / 2) / available);
    };
    fractions_[i - 1] = share(positions_[i] - positions_[i - 1] - bar_);
    fractions_[i] = share(positions_[i + 1] - bar_ - positions_[i]);
}

}  // namespace framework
