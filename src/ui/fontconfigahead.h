#pragma once

#include <chrono>
#include <future>
#include <thread>

namespace slotwise {

// Reads the system's font configuration and font lists, most of what the
// first use of a font costs, on a thread of its own while the program
// connects to the display and builds its window. The font library is safe
// to use from any thread: whichever thread needs it first finds it ready,
// or reads it itself. The thread runs at the idle priority, so that it never
// holds up the window's own thread or the display server.
class FontConfigAhead {
public:
    FontConfigAhead();
    // Waits for the thread, and releases the font library's state: to be
    // made before the application object, so that it ends after it.
    ~FontConfigAhead();
    FontConfigAhead(const FontConfigAhead &) = delete;
    FontConfigAhead &operator=(const FontConfigAhead &) = delete;

    // Before the first font: waits for the reading to end, for at most
    // `patience`. The waiting thread's core is then free for it; on a
    // machine too busy to give it that, the caller reads the configuration
    // itself after all.
    void waitAtMost(std::chrono::milliseconds patience);

private:
    std::promise<void> m_read;
    std::future<void> m_done;
    std::thread m_thread;
};

} // namespace slotwise
