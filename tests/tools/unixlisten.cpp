// Listens on a Unix socket at PATH, accepting nothing, until it is stopped.
// A stand-in for a display server's socket where a test needs only its
// presence.
//   unixlisten PATH

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: unixlisten PATH\n");
        return 2;
    }
    sockaddr_un address{};
    if (std::strlen(argv[1]) >= sizeof(address.sun_path)) {
        std::fprintf(stderr, "unixlisten: path too long\n");
        return 2;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
        std::perror("unixlisten");
        return 1;
    }
    pause();
    return 0;
}
