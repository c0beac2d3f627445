#pragma once

// Requests a text field acts on besides typed characters, and the paste
// guard's filter over them.

#include <cstdint>

namespace slotwise {

enum class FieldRequest : std::uint8_t {
    Null, // nothing to do
    Cut,
    Copy,
    Paste,          // insert the clipboard text
    PasteSelection, // insert the X11 primary selection
    Drop,           // take dropped text
    Clear,          // delete the selection
    Undo,
};

// The paste guard's procedure: every way of pasting becomes the null request,
// on which no field acts; every other request passes unchanged.
[[nodiscard]] constexpr FieldRequest pasteGuardProc(FieldRequest request) noexcept
{
    switch (request) {
    case FieldRequest::Paste:
    case FieldRequest::PasteSelection:
    case FieldRequest::Drop: return FieldRequest::Null;
    default: return request;
    }
}

} // namespace slotwise
