#include "fontconfigahead.h"

#include <fontconfig/fontconfig.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

namespace slotwise {

FontConfigAhead::FontConfigAhead() : m_done(m_read.get_future())
{
    try {
        m_thread = std::thread([this] {
            // Only what the other threads leave: the display server answers
            // the window's thread at once, even on one free core. Where the
            // idle class is refused, the lowest priority of the normal one.
            sched_param none{};
            if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
                setpriority(PRIO_PROCESS, gettid(), 19);
            FcInit();
            m_read.set_value();
        });
    } catch (const std::system_error &) {
        // No thread to be had: the window's thread reads it at its first font.
        m_read.set_value();
    }
}

void FontConfigAhead::waitAtMost(std::chrono::milliseconds patience)
{
    m_done.wait_for(patience);
}

FontConfigAhead::~FontConfigAhead()
{
    if (m_thread.joinable())
        m_thread.join();
    // Last in the program, after the application and its font database:
    // the font library's state, some of it made on the thread, is released
    // by the library alone.
    FcFini();
}

} // namespace slotwise
