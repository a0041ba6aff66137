// Usage: instance_probe <timeout-ms> [<start-at-ms-since-epoch>]
// Takes the runtime directory from TINTWELL_RUNTIME_DIR. Prints "primary" (and
// "unguarded" when it runs without the lock) then "activated" per request, followed by the
// token's kind and the token when the request brought one, until SIGTERM or the timeout, or
// prints "secondary" and exits. As a secondary it passes on XDG_ACTIVATION_TOKEN, else
// DESKTOP_STARTUP_ID, as the program does on Wayland and on X11.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int timeoutMs = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (argc > 2) {
        // Lets a test start many probes at one instant.
        const qint64 startAt = std::atoll(argv[2]);
        const qint64 wait = startAt - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        }
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return 2;
    }
    QSocketNotifier terminated(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&terminated, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = onTerminate;
    ::sigaction(SIGTERM, &action, nullptr);

    const bool wayland = !qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN");
    std::unique_ptr<SingleInstance> instance =
        SingleInstance::tryBecomePrimary("Tintwell", ActivationRequest::fromEnvironment(wayland));
    if (!instance) {
        say("secondary");
        return 0;
    }
    say("primary");
    if (!instance->isGuarded()) {
        say("unguarded");
    }
    QObject::connect(
        instance.get(), &SingleInstance::activationRequested, &app,
        [](const ActivationRequest& request) {
            if (request.kind == ActivationRequest::Token::None) {
                say("activated");
                return;
            }
            const bool x11 = request.kind == ActivationRequest::Token::X11StartupId;
            say(("activated " + std::string(x11 ? "x11 " : "wayland ") + request.token).c_str());
        });
    QTimer::singleShot(timeoutMs, &app, &QCoreApplication::quit);
    return app.exec();
}
