#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM from a logout or `kill`, SIGHUP, SIGINT)
// into a Qt signal on the event loop, so that the program closes its window as the user would
// and keeps its settings, instead of vanishing. One per process.
class TQuitSignal : public QObject {
    Q_OBJECT
public:
    explicit TQuitSignal(QObject* parent = nullptr);
    ~TQuitSignal() override;

signals:
    void Requested();

private:
    QSocketNotifier* Notifier = nullptr;
};
