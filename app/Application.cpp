/*
 * Turns Qt's Quit event into a signal emitted ahead of Qt's own handling.
 */
#include "app/Application.h"

#include <QEvent>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::Quit) {
        Q_EMIT quitRequested();
    }
    return QApplication::event(event);
}
