/*
 * Moves a label's two ends inwards past the pieces drawn over them until a whole pass cuts
 * nothing.
 */
#include "textbox.h"

#include <algorithm>

namespace slotwise {

TwipRect uncoveredPart(const TwipRect &rect, const TwipRect *above, std::size_t count, int margin)
{
    int left = rect.left;
    int right = rect.right();
    // One pass is not enough: with margin 0, label 0 to 100 and pieces 10 to 20, then 0 to 10,
    // left becomes 10 first and 20 in the second pass.
    for (bool cut = true; cut && left < right;) {
        cut = false;
        for (std::size_t i = 0; i < count; ++i) {
            const TwipRect &over = above[i];
            if (over.top > rect.top || over.top + over.height < rect.top + rect.height)
                continue;
            if (over.right() <= left || over.left >= right)
                continue;
            if (over.left <= left) {
                left = over.right() + margin;
                cut = true;
            } else if (over.right() >= right) {
                right = over.left - margin;
                cut = true;
            }
        }
    }
    return {std::min(left, rect.right()), rect.top, std::max(0, right - left), rect.height};
}

} // namespace slotwise
