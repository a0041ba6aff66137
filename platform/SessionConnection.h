#pragma once

// The session manager's connection, which Qt's X11 platform opens with the application, must
// not end the program when the manager goes away: libICE's default I/O error handler calls
// exit(). Call before the QApplication is made. From then on a lost connection is dropped and
// the program goes on without a session.
void keepRunningWithoutSessionManager();
