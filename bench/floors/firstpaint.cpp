// Preloaded (LD_PRELOAD) into a program whose start-up is measured, the
// product and its floors alike: when the program's first backing-store flush
// has returned and the platform has processed it (on xcb, a round trip to the
// X server), prints the monotonic clock, the peak resident set and the CPU
// time used, and ends the process. Nothing of the program itself changes.

#include <QBackingStore>
#include <QGuiApplication>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

void QBackingStore::flush(const QRegion &region, QWindow *window, const QPoint &offset)
{
    using Flush = void (*)(QBackingStore *, const QRegion &, QWindow *, const QPoint &);
    static const auto real =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!real)
        _exit(70);
    real(this, region, window, offset);
    QGuiApplication::sync();

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("first-paint %lld %ld %.3f\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
                usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime));
    std::fflush(stdout);
    _exit(0);
}
