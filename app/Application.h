#pragma once

#include <QApplication>

// The program's QApplication. It reports a quit asked of the whole application (the session
// manager's Die on logout) before Qt starts closing the windows, so the program can end its
// own way first.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

Q_SIGNALS:
    void quitRequested();

protected:
    bool event(QEvent* event) override;
};
