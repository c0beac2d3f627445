#pragma once

#include "gridgeometry.h"

#include <cstddef>
#include <vector>

namespace slotwise {

// The part of a label that its text may use, on the window and on the sheet
// alike: `rect` less what is drawn over its ends (each of `above` that spans
// its whole height and reaches over its left or right end), kept `margin`
// twips away from them. Pieces over one another are cut until none reaches
// over either end any more. Its width is 0 where they cover it whole.
[[nodiscard]] TwipRect uncoveredPart(const TwipRect &rect, const TwipRect *above, std::size_t count, int margin);
[[nodiscard]] inline TwipRect uncoveredPart(const TwipRect &rect, const std::vector<TwipRect> &above, int margin)
{
    return uncoveredPart(rect, above.data(), above.size(), margin);
}

} // namespace slotwise
