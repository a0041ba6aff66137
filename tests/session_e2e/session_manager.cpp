// A small XSMP session manager for the logout tests. It listens on local ICE sockets only,
// admits clients by a MIT-MAGIC-COOKIE-1 that it writes into the user's ICE authority file
// (the test's private HOME), and prints what happens, one line each, on standard output:
//   SESSION_MANAGER=<network ids>       first, once it listens
//   registered                          a client registered
//   restart<TAB>arg<TAB>arg...          the client set its restart command
//   save-done <success>                 the client answered a SaveYourself
//   die                                 Die sent after the logout's save
//   closed                              the client closed its connection
// A new client gets a local SaveYourself at once, as session managers do. SIGUSR1 starts the
// logout: a global SaveYourself with shutdown, then Die once the client is done. The manager
// exits when the logged-out client has gone, on SIGTERM, or after 60 s.

#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kCookieName = "MIT-MAGIC-COOKIE-1";
// In bytes. The cookie is binary data rather than text, so this length has to go with it into the
// in-memory entries and the file entries alike.
constexpr int kCookieLength = 16;

// The handlers only set these flags and main's loop acts on them, because neither printf nor the
// XSMP calls may run inside a signal handler. logoutAsked stays set until a client has registered,
// so a SIGUSR1 that comes too early is kept rather than lost.
volatile sig_atomic_t logoutAsked = 0;
volatile sig_atomic_t stopAsked = 0;
int listenerCount = 0;
IceListenObj* listenerObjects = nullptr;
// The client that registered last, which is the one a logout goes to. It is null before the first
// registration and again once closeConnection has handled that client.
SmsConn client = nullptr;
// True from the global SaveYourself on, until the client cancels. It decides whether a finished
// save is answered with Die or SaveComplete, and whether a closed connection ends the process.
bool loggingOut = false;
std::vector<IceConn> connections;

void onUsr1(int) {
    logoutAsked = 1;
}

void onStop(int) {
    stopAsked = 1;
}

// Closing the listeners removes their sockets from /tmp/.ICE-unix.
void closeListeners() {
    if (listenerObjects) {
        IceFreeListenObjs(listenerCount, listenerObjects);
        listenerObjects = nullptr;
    }
}

// Flushed line by line, since stdout is block-buffered when it is a pipe and a reader waiting for
// "registered" would otherwise see nothing until exit.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "session_manager: %s\n", why.c_str());
    std::exit(1);
}

// The default handler ends the process; a broken client is only dropped here.
void ignoreIoError(IceConn) {}

// libICE calls this from inside its own functions, such as IceProcessMessages, so the list can
// change while main is still working through one round of poll results.
void watchConnection(IceConn connection, IcePointer, Bool opening, IcePointer*) {
    if (opening) {
        connections.push_back(connection);
        return;
    }
    std::erase(connections, connection);
}

// The previous ID belongs to this callback, which frees it without looking it up: a client that
// asks to resume an old session gets a fresh ID all the same. Returning 0 tells SMlib that the
// registration failed.
Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    if (!id) {
        return 0;
    }
    const Status status = SmsRegisterClientReply(conn, id);
    std::free(id);
    client = conn;
    say("registered");
    // Sent only after the reply, because a client has no session to save until it knows its ID.
    // The shutdown argument is False and loggingOut is normally still false, so the answer leads
    // to SaveComplete, not Die.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return status;
}

// Granted at once: no other client's dialog has to be waited for. Only the logout's SaveYourself
// permits interaction, through SmInteractStyleAny.
void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}

void interactDone(SmsConn conn, SmPointer, Bool cancelShutdown) {
    if (cancelShutdown) {
        say("cancelled");
        SmsShutdownCancelled(conn);
        // With the flag down, the save-done that still follows gets SaveComplete instead of Die,
        // and a later SIGUSR1 can start another logout.
        loggingOut = false;
    }
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase 2 is meant to wait until the other clients have finished phase 1; with a single client
// followed here it can start immediately.
void saveYourselfPhase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn conn, SmPointer, Bool success) {
    say("save-done " + std::to_string(success ? 1 : 0));
    if (loggingOut) {
        SmsDie(conn);
        say("die");
    } else {
        SmsSaveComplete(conn);
    }
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    // The ICE connection has to be fetched before SmsCleanUp, which frees conn. After that conn
    // serves only as a pointer value to compare with client.
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    // Without this, IceCloseConnection would first negotiate the shutdown with a peer that is
    // already leaving. The close happens inside IceProcessMessages, which then reports a closed
    // connection and not an I/O error, so main does not close it a second time.
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    if (conn == client) {
        client = nullptr;
    }
    say("closed");
    if (loggingOut) {
        std::exit(0);
    }
}

// The callback owns the array and the properties in it, hence a free for those it does not print
// too. Nothing is stored, which is why getProperties can return an empty list and deleteProperties
// has only names to free.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        SmProp* property = properties[i];
        if (std::strcmp(property->name, SmRestartCommand) == 0) {
            std::string line = "restart";
            for (int v = 0; v < property->num_vals; ++v) {
                line += '\t';
                // The values carry a length and need not end in a NUL, so they are appended by
                // length. Two values "prog" and "-x" give "restart", a tab, "prog", a tab, "-x".
                line.append(static_cast<const char*>(property->vals[v].value),
                            static_cast<std::size_t>(property->vals[v].length));
            }
            say(line);
        }
        SmFreeProperty(property);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        std::free(names[i]);
    }
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

// The mask tells SMlib which callbacks are filled in, so a bit and its assignment must be added or
// removed together. Returning 1 accepts the client.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// The cookie for both protocols a client authenticates (ICE itself and XSMP), in memory for
// this manager and in the authority file for the client.
void admitByCookie(const std::vector<IceListenObj>& listeners) {
    char* cookie = IceGenerateMagicCookie(kCookieLength);
    if (!cookie) {
        die("no cookie");
    }
    const char* file = IceAuthFileName();
    // Up to 10 attempts, 2 seconds apart; a lock older than 600 seconds counts as left behind and
    // is broken.
    if (!file || IceLockAuthFile(file, 10, 2, 600) != IceAuthLockSuccess) {
        die("cannot lock the ICE authority file");
    }
    // fopen asks for mode 0666, which this mask cuts to 0600 if the file is new, so the cookie is
    // readable by its owner only. Append mode keeps the entries that are already there.
    const mode_t mask = ::umask(077);
    FILE* out = std::fopen(file, "ab");
    ::umask(mask);
    if (!out) {
        IceUnlockAuthFile(file);
        die(std::string("cannot open ") + file);
    }
    std::vector<IceAuthDataEntry> entries;
    for (IceListenObj listener : listeners) {
        char* networkId = IceGetListenConnectionString(listener);
        // Two entries for a listener: with two local listeners, four in memory and four in the
        // file.
        for (const char* protocol : {"ICE", "XSMP"}) {
            IceAuthDataEntry data{};
            data.protocol_name = const_cast<char*>(protocol);
            data.network_id = networkId;
            data.auth_name = const_cast<char*>(kCookieName);
            data.auth_data_length = kCookieLength;
            data.auth_data = cookie;
            entries.push_back(data);
            IceAuthFileEntry entry{};
            entry.protocol_name = data.protocol_name;
            entry.protocol_data_length = 0;
            entry.protocol_data = const_cast<char*>("");
            entry.network_id = networkId;
            entry.auth_name = data.auth_name;
            entry.auth_data_length = kCookieLength;
            entry.auth_data = cookie;
            if (!IceWriteAuthFileEntry(out, &entry)) {
                die("cannot write the ICE authority file");
            }
        }
    }
    // Closed before the lock is released, so that the buffered entries are on file when another
    // program gets its turn.
    std::fclose(out);
    IceUnlockAuthFile(file);
    IceSetPaAuthData(static_cast<int>(entries.size()), entries.data());
}

void acceptClient(IceListenObj listener) {
    IceAcceptStatus status;
    IceConn connection = IceAcceptConnection(listener, &status);
    if (!connection) {
        return;
    }
    // The connection setup is a short exchange; a peer that fails it is dropped.
    while (IceConnectionStatus(connection) == IceConnectPending) {
        // Leaving on an I/O error keeps the loop from going round on a dead connection; the status
        // test below then closes it.
        if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
            break;
        }
    }
    if (IceConnectionStatus(connection) != IceConnectAccepted) {
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
    }
}

} // namespace

int main() {
    std::signal(SIGUSR1, onUsr1);
    std::signal(SIGTERM, onStop);
    std::signal(SIGALRM, onStop);
    ::alarm(60);
    IceSetIOErrorHandler(ignoreIoError);
    char error[256] = "";
    // The null after newClient's manager data is the host-based authentication procedure, so a
    // client has to present the cookie.
    if (!SmsInitialize("tintwell-test", "1.0", newClient, nullptr, nullptr, sizeof error, error)) {
        die(std::string("SmsInitialize: ") + error);
    }
    if (!IceListenForConnections(&listenerCount, &listenerObjects, sizeof error, error)) {
        die(std::string("IceListenForConnections: ") + error);
    }
    // Registered as soon as the listeners exist, so that the sockets also go away when die() or
    // closeConnection calls std::exit.
    std::atexit(closeListeners);
    // Only the local sockets: no other machine is to reach this manager.
    std::vector<IceListenObj> listeners;
    for (int i = 0; i < listenerCount; ++i) {
        char* id = IceGetListenConnectionString(listenerObjects[i]);
        if (std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0) {
            listeners.push_back(listenerObjects[i]);
        }
        std::free(id);
    }
    if (listeners.empty()) {
        die("no local ICE socket");
    }
    admitByCookie(listeners);
    IceAddConnectionWatch(watchConnection, nullptr);
    char* ids = IceComposeNetworkIdList(static_cast<int>(listeners.size()), listeners.data());
    // Printed after the authority file is complete: a test that starts its client on reading this
    // line finds the cookie in place.
    say(std::string("SESSION_MANAGER=") + ids);
    std::free(ids);

    while (!stopAsked) {
        if (logoutAsked && !loggingOut && client) {
            logoutAsked = 0;
            loggingOut = true;
            say("logout");
            SmsSaveYourself(client, SmSaveGlobal, True, SmInteractStyleAny, False);
        }
        std::vector<pollfd> fds;
        for (IceListenObj listener : listeners) {
            fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        }
        for (IceConn connection : connections) {
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        }
        // The list as it was when fds was built. Accepting clients and running callbacks can alter
        // connections, but fds[listeners.size() + i] must still match watched[i]: with one
        // listener, fds[1] belongs to watched[0].
        const std::vector<IceConn> watched = connections;
        // A signal that arrives just before poll does not interrupt it, so the 100 ms timeout
        // bounds how long its flag can go unseen.
        if (::poll(fds.data(), fds.size(), 100) < 0) {
            if (errno == EINTR) {
                continue;
            }
            die("poll failed");
        }
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            if (fds[i].revents & POLLIN) {
                acceptClient(listeners[i]);
            }
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (!(fds[listeners.size() + i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            IceConn connection = watched[i];
            // A callback run for an earlier entry may have closed this one, and its pointer must
            // not be used then.
            if (std::find(connections.begin(), connections.end(), connection) ==
                connections.end()) {
                continue;
            }
            if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
                // A client that breaks off without an XSMP close never reaches closeConnection,
                // yet during a logout it counts as gone too.
                if (loggingOut) {
                    say("closed");
                    return 0;
                }
            }
        }
    }
    return 0;
}
