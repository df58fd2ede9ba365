/*
 * Gives every radio exchange a base that never blocks. Port signals only set held flags, and
 * Release runs them one at a time whenever no step, pause or question is pending: a lost port
 * first, then bytes, then a line error, then the timer due longest. Enter wraps each step in
 * Depth, so anything arriving meanwhile waits. Pause keeps a single clock callback whose
 * continuation re-enters through Enter. Drain polls OutputPending through such pauses until the
 * buffer is empty or DrainUntil passes. Shutdown sets Closed, which keeps Holding true for good,
 * so nothing held runs again.
 */
#include "link/LinkMachine.h"

#include "core/Maindb.h"
#include "link/LinkClock.h"
#include "link/PortNames.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t Ack = 0x06;

// A linear search by member pointer through the message table; an empty key when the text is not
// listed.
QString KeyOf(QString TLanguage::*text) {
    for (int i = 0; i < TLanguage::MessageCount; ++i) {
        if (TLanguage::Messages[i].text == text)
            return QString::fromLatin1(TLanguage::Messages[i].key);
    }
    return QString();
}

} // namespace

TLinkMachine::TLinkMachine(const TfMaindb& db, TLinkPort& port, TLinkClock& clock, QObject* parent)
    : QObject(parent), ResolveLine(PortLineSettings),
      Random([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); }), Db(db),
      Port(port), Clock(clock) {
    connect(&Port, &TLinkPort::DataAvailable, this, [this] {
        // Several signals before the flag is handled merge into one BytesArrived call, which reads
        // all that is available.
        DataHeld = true;
        Release();
    });
    connect(&Port, &TLinkPort::LineError, this, [this] {
        LineErrorHeld = true;
        Release();
    });
    connect(&Port, &TLinkPort::Lost, this, [this] {
        // Only a running step defers the loss; during a pause or a question it is handled at once,
        // unlike bytes and line errors.
        if (Depth > 0) {
            LostHeld = true;
            return;
        }
        Enter([this] { PortLost(); });
    });
}

TLinkMachine::~TLinkMachine() {
    // The pending clock callback captures this, so it is cancelled before the object goes.
    CancelWaits();
}

TLinkTimer& TLinkMachine::AddTimer(int interval, std::function<void()> handler) {
    // A timer's expiry only calls Release; its handler runs from RunHeld, so it waits like any
    // other held input.
    Timers.push_back(
        std::make_unique<TLinkTimer>(Clock, interval, std::move(handler), [this] { Release(); }));
    return *Timers.back();
}

void TLinkMachine::StopTimers(const TLinkTimer* except) {
    for (const auto& timer : Timers) {
        if (timer.get() != except) timer->Stop();
    }
}

// ---- holding events ----

bool TLinkMachine::Holding() const {
    // Closed keeps this true for good, so after Shutdown no held input ever runs.
    return Closed || Depth > 0 || Waiting();
}

bool TLinkMachine::Waiting() const {
    return PauseHandle != 0 || AwaitingAnswer;
}

void TLinkMachine::Enter(const std::function<void()>& step) {
    // A counter rather than a flag keeps nested Enter calls (an Answer inside a step) holding
    // until the outermost step returns.
    ++Depth;
    step();
    --Depth;
    Release();
}

void TLinkMachine::Release() {
    while (!Holding()) {
        // Depth is raised around each handler, so inputs it triggers are held rather than
        // re-entered; the loop stops once a handler starts a pause or asks a question.
        ++Depth;
        const bool ran = RunHeld();
        --Depth;
        if (!ran) return;
    }
}

bool TLinkMachine::RunHeld() {
    if (LostHeld) {
        LostHeld = false;
        PortLost();
        return true;
    }
    if (DataHeld) {
        DataHeld = false;
        BytesArrived();
        return true;
    }
    if (LineErrorHeld) {
        LineErrorHeld = false;
        LineErrorArrived();
        return true;
    }
    TLinkTimer* due = nullptr;
    for (const auto& timer : Timers) {
        // The strict comparison leaves a tie to the timer registered first.
        if (timer->IsDue() && (!due || timer->DueSince() < due->DueSince())) due = timer.get();
    }
    if (!due) return false;
    due->Fire();
    return true;
}

void TLinkMachine::Pause(int ms, std::function<void()> then) {
    // Only one pause may run at a time; a second one trips the assertion in debug builds.
    Q_ASSERT(PauseHandle == 0);
    PauseHandle = Clock.After(ms, [this, then = std::move(then)] {
        // The handle is cleared before the step runs, so the step may start the next pause and
        // sees Waiting() false.
        PauseHandle = 0;
        Enter(then);
    });
}

// The first look comes when the queued bytes can have crossed the line (a byte takes 11 bit
// times: start bit, 8 data bits, 2 stop bits), the next ones every millisecond.
void TLinkMachine::Drain(int limitMs, std::function<void()> then) {
    DrainUntil = Clock.Now() + limitMs;
    // A baud rate of 0 gives a first wait of 0, which the clamp in DrainStep raises to 1 ms.
    const double byteMs = Line.BaudRate > 0 ? 11000.0 / Line.BaudRate : 0.0;
    // At 9600 baud a byte takes 11000/9600 ≈ 1.15 ms, so 4 queued bytes give ceil(4.58) = 5 ms
    // before the first look.
    DrainStep(int(std::ceil(Port.OutputPending() * byteMs)), std::move(then));
}

void TLinkMachine::DrainStep(int waitMs, std::function<void()> then) {
    const qint64 left = DrainUntil - Clock.Now();
    if (Port.OutputPending() == 0 || left <= 0) {
        then();
        return;
    }
    // The wait lies between 1 ms and the time left; for example, 5 ms wanted with 3 ms left
    // becomes 3 ms.
    Pause(int(std::clamp<qint64>(waitMs, DrainPollMs, left)),
          [this, then = std::move(then)]() mutable { DrainStep(DrainPollMs, std::move(then)); });
}

void TLinkMachine::CancelWaits() {
    if (PauseHandle != 0) Clock.Cancel(PauseHandle);
    PauseHandle = 0;
    AwaitingAnswer = false;
    // Dropping the callback makes a later Answer return without effect.
    PendingAnswer = nullptr;
}

void TLinkMachine::Shutdown() {
    if (Closed) return;
    Closed = true;
    CancelWaits();
    StopTimers();
    // After the disconnect the port's signals no longer reach this object, so nothing new is held.
    disconnect(&Port, nullptr, this, nullptr);
    Port.Close();
}

// ---- the port ----

bool TLinkMachine::OpenPort(QString* reason) {
    Number = PortNumber(Db.Settings.PortName);
    // The checks run in order: the line must resolve and the name's number must be positive before
    // any open; "COM0" fails without opening.
    return ResolveLine(Db.Settings, &Line, reason) && Number > 0 && Port.Open(Line, reason);
}

bool TLinkMachine::EnsureOpen(QString* reason) {
    // Line.Device is empty until a line has been resolved, so without an earlier OpenPort this
    // fails without a reason.
    return Port.IsOpen() || (!Line.Device.isEmpty() && Port.Open(Line, reason));
}

bool TLinkMachine::Receive(const QByteArray& bytes, uint8_t* buffer, int limit, int expected,
                           int& count) {
    if (bytes.isEmpty()) return false;
    for (const char byte : bytes) {
        // Bytes past the limit are dropped, but the count stops at limit + 1, so the result stays
        // false.
        if (count <= limit) buffer[count++] = uint8_t(byte);
    }
    return expected <= count && count <= limit;
}

bool TLinkMachine::AckInReply(const uint8_t* buffer, int count) {
    // The count checks keep unwritten bytes from being read; one byte can only match in position
    // 0.
    return (count > 0 && buffer[0] == Ack) || (count > 1 && buffer[1] == Ack);
}

QByteArray TLinkMachine::BlockFrame(char command, int block) {
    // Block 20 gives address 320, sent as 0x01 and 0x40.
    const int address = block * 16;
    QByteArray frame(4, '\0');
    frame[0] = command;
    frame[1] = char(address >> 8);
    frame[2] = char(address & 0xFF);
    frame[3] = 0x10;
    return frame;
}

// ---- questions and messages ----

void TLinkMachine::Answer(bool yes) {
    if (!AwaitingAnswer) return;
    AwaitingAnswer = false;
    // The callback is moved out and cleared before it runs, so it may Ask again without its own
    // function being replaced while it runs.
    const std::function<void(bool)> answered = std::move(PendingAnswer);
    PendingAnswer = nullptr;
    Enter([&] { answered(yes); });
}

void TLinkMachine::Ask(const TLinkMessage& question, std::function<void(bool)> answered) {
    PendingAnswer = std::move(answered);
    AwaitingAnswer = true;
    // The flags are set before the emit, so a modal handler that calls Answer before returning
    // finds the question waiting.
    emit Message(question);
}

TLinkMessage TLinkMachine::MakeMessage(QString TLanguage::*key, const QString& text,
                                       int kind) const {
    // The caption is the Confirmation text for every kind.
    return TLinkMessage{KeyOf(key), Db.Language.Confirmation, text, kind};
}

TLinkMessage TLinkMachine::Notice(QString TLanguage::*key, const QString& detail) const {
    QString text = Db.Language.*key;
    if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
    return MakeMessage(key, text, MessageKind::Information);
}
