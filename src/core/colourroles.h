#pragma once

// The system colour roles the window and the print sheet are drawn in, with
// the concrete colours they resolve to. Every drawing path asks here.

#include <cstdint>

namespace slotwise {

enum class ColourRole : std::uint8_t {
    InactiveCaptionText, // window background, free slots, slot text on screen
    MenuText,            // occupied slots on screen
    Desktop,             // Dividers on screen
    ScrollBar,           // occupied slots on the sheet
    MenuBar,             // free slots, captions and cells on the sheet
    WindowFrame,         // Dividers and slot text on the sheet
    TitleBarText,        // behind the sheet's title
    HighlightText,
    LabelText,  // default label text
    White,      // the sheet's background
    WindowText, // default line colour
};

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

[[nodiscard]] constexpr Rgb resolveColour(ColourRole role)
{
    switch (role) {
    case ColourRole::InactiveCaptionText: return {216, 228, 248};
    case ColourRole::MenuText: return {0, 0, 0};
    case ColourRole::Desktop: return {0, 78, 152};
    case ColourRole::ScrollBar: return {212, 208, 200};
    case ColourRole::MenuBar: return {255, 255, 255};
    case ColourRole::WindowFrame: return {0, 0, 0};
    case ColourRole::TitleBarText: return {255, 255, 255};
    case ColourRole::HighlightText: return {255, 255, 255};
    case ColourRole::LabelText: return {0, 0, 0};
    case ColourRole::White: return {255, 255, 255};
    case ColourRole::WindowText: return {0, 0, 0};
    }
    return {0, 0, 0};
}

} // namespace slotwise
