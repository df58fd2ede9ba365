#pragma once

#include <QElapsedTimer>
#include <QTimer>

// How long the event loop was kept from its events while a transfer ran: the longest gap
// between the ticks of a 10 ms timer, and the time since Start.
class TStallMeter {
public:
    TStallMeter();
    void Start();
    void Stop() { Ticker.stop(); }
    bool Started() const { return Transfer.isValid(); }
    qint64 TransferMs() const { return Transfer.elapsed(); }
    qint64 LongestStallMs() const { return Longest; }

private:
    QTimer Ticker;
    QElapsedTimer Transfer;
    QElapsedTimer SinceTick;
    qint64 Longest = 0;
};
