#include "platform/SessionConnection.h"

#include <X11/ICE/ICElib.h>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Qt's session client watches the connection's descriptor and reads it whenever it is
// readable, which a closed socket always is: an eventfd that never counts up takes over its
// number, so the watch falls quiet. libICE writes nothing more on a connection it has marked
// broken, and closes that number when Qt closes the connection at exit.
extern "C" void dropBrokenConnection(IceConn connection) {
    const int fd = IceConnectionNumber(connection);
    const int quiet = ::eventfd(0, EFD_CLOEXEC);
    if (fd >= 0 && quiet >= 0 && quiet != fd) {
        ::dup3(quiet, fd, O_CLOEXEC);
    }
    if (quiet >= 0 && quiet != fd) {
        ::close(quiet);
    }
}

} // namespace

void keepRunningWithoutSessionManager() {
    IceSetIOErrorHandler(dropBrokenConnection);
}
