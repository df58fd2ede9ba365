#pragma once

#include <QApplication>

// The program's application object. An exception that a window's event handler lets through
// ends that one action with a message instead of ending the program and its unsaved work.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
