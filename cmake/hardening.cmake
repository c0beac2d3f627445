# The hardening Debian builds its packages with (what dpkg-buildflags gives
# with bindnow): stack protector, fortified libc calls, format checks, and
# full RELRO with immediate binding. Position-independent code and
# executables are the compiler's default on Debian. The sanitizer and fuzzer
# builds go without: their own instrumentation replaces the fortified calls.
option(SLOTWISE_HARDENING "Build with Debian's hardening flags" ON)
set(SLOTWISE_HARDENED OFF)
if(SLOTWISE_HARDENING AND NOT SLOTWISE_SANITIZE AND NOT SLOTWISE_FUZZ)
    set(SLOTWISE_HARDENED ON)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # Fortified calls need the optimiser; a Debug build only warns without it.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
