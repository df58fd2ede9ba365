/*
 * Starts the transfer clock and a precise 10 ms ticker; each tick records the gap since the
 * previous one, keeping the longest.
 */
#include "tools/cli/StallMeter.h"

namespace {

constexpr int TickMs = 10;

} // namespace

TStallMeter::TStallMeter() {
    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.setInterval(TickMs);
    QObject::connect(&Ticker, &QTimer::timeout,
                     [this] { Longest = qMax(Longest, SinceTick.restart()); });
}

void TStallMeter::Start() {
    Transfer.start();
    SinceTick.start();
    Ticker.start();
}
