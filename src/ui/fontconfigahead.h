#pragma once

#include <thread>

namespace slotwise {

// Reads the system's font configuration and font lists, most of what the
// first use of a font costs, on a thread of its own while the program
// connects to the display and builds its window. The font library is safe
// to use from any thread: whichever thread needs it first finds it ready,
// or reads it itself. The thread runs at a low priority, so that it never
// holds up the window's own thread or the display server.
class FontConfigAhead {
public:
    FontConfigAhead();
    // Waits for the thread.
    ~FontConfigAhead();
    FontConfigAhead(const FontConfigAhead &) = delete;
    FontConfigAhead &operator=(const FontConfigAhead &) = delete;

private:
    std::thread m_thread;
};

} // namespace slotwise
