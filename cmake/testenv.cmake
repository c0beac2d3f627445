# The environment of every test, the fuzz replays and the benchmark's run
# included: a fixed locale, no session bus, a private runtime directory, Qt's
# offscreen platform and no print server.
set(SLOTWISE_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${SLOTWISE_RUNTIME_DIR})
file(CHMOD ${SLOTWISE_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(SLOTWISE_TEST_ENV
    "LC_ALL=C.UTF-8"
    "DBUS_SESSION_BUS_ADDRESS=disabled:"
    "XDG_RUNTIME_DIR=${SLOTWISE_RUNTIME_DIR}"
    "QT_QPA_PLATFORM=offscreen"
    "CUPS_SERVER=/nonexistent/slotwise-no-cups.sock"
)
