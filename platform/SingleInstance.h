#pragma once

#include "platform/ActivationRequest.h"

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QTimer;
class QtArguments;

// One running instance per user and name. The primary holds an flock on "<name>.lock"
// in the user's private runtime directory for its whole life and listens on the Unix
// socket "<name>.socket" beside it; later launches send it one activation request, with the
// token their launcher gave them (ActivationRequest). It holds a few connections at once, each
// for a moment only, so no flood of them can take the process's descriptors or its time.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Call once a QCoreApplication exists. Non-null when this process is the instance:
    // it holds the lock and listens, or no private directory could be had and it runs
    // unguarded. Null when another instance runs; the activation request has then been
    // sent, or given up on after about 2 s. The directory is TINTWELL_RUNTIME_DIR when
    // set, else XDG_RUNTIME_DIR, else $TMPDIR (or /tmp)/tintwell-<uid>; when someone else
    // has taken that name, a private folder made with mkdtemp whose name is kept in the
    // user's cache folder.
    static std::unique_ptr<SingleInstance> tryBecomePrimary(const QString& name,
                                                            const ActivationRequest& request = {});
    // As above, one instance per user and display: a launch on another display of the same
    // user (a remote desktop beside the local one) becomes the instance there. Call once the
    // QApplication exists. On a platform without a shared display (offscreen, minimal) it
    // takes no lock and blocks nobody.
    static std::unique_ptr<SingleInstance>
    tryBecomePrimaryOnDisplay(const QString& name, const QtArguments& arguments,
                              const ActivationRequest& request = {});
    // As above in the given directory, created 0700 when missing; empty searches as above.
    static std::unique_ptr<SingleInstance> tryBecomePrimary(const QString& name,
                                                            const QString& runtimeDirectory,
                                                            const ActivationRequest& request = {});

    ~SingleInstance() override;

    // False when no private directory could be had, or the platform has no shared display:
    // this instance then runs without the lock and cannot be found.
    bool isGuarded() const { return lockFd_ >= 0; }

Q_SIGNALS:
    // A later launch asked for the running window, with its launcher's token if it had one.
    void activationRequested(const ActivationRequest& request);

private:
    SingleInstance() = default;
    void listen(const QByteArray& socketPath);
    void acceptPending();
    void resumeAccepting();
    void watchConnection(int fd);

    int lockFd_ = -1;
    int listenFd_ = -1;
    QByteArray socketPath_;
    QSocketNotifier* listenNotifier_ = nullptr;
    QTimer* acceptPause_ = nullptr;
    // Connections held now, each until its line or its time limit.
    int connections_ = 0;
};
