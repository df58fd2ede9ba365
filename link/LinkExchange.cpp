/*
 * Runs one radio attempt as a chain of steps that never block. Start opens the port after a short
 * pause, and Ok runs StartAttempt, which flushes the line and sends the first wake-up. From there
 * each timer expiry or complete reply moves State on through WakeUp and Ident to the Blocks the
 * derived class handles. SendFrame sets Expected and clears RxCount before its gap pause, so
 * BytesArrived passes a reply on, by State, only once Receive reports it complete. Failures go
 * through ShowError, which shows one message per attempt, and EndAttempt, which emits Finished
 * once because it clears Active. StopGuards spares CloseTime, so a CloseRequested already
 * scheduled survives a failure.
 */
#include "link/LinkExchange.h"

#include "core/Maindb.h"
#include "link/WakeUp.h"

namespace {

constexpr int XTimerMs = 200;
constexpr int HeadTimeMs = 1500;
constexpr int TryTimeMs = 1500;
constexpr int CloseTimeMs = 300;
constexpr int OpenPauseMs = 50;
constexpr int OkPauseMs = 450;
constexpr int FlushPauseMs = 50;
constexpr int FrameGapMs = 20;
// The wait after a wake-up or identification time-out before ComError is shown; inputs that arrive
// meanwhile are held.
constexpr int HeadTimeMessagePauseMs = 2500;

constexpr uint8_t Ack = 0x06;
constexpr uint8_t IdentRequest = 0x02;
constexpr int IdentReplyLength = 8;
// RxBuf has 51 bytes; storing stops once RxCount reaches 49, so index 48 is the last one written.
constexpr int RxStoreLimit = 48; // bytes are stored while RxCount <= 48

} // namespace

// The four timers are registered with the machine in this order; CloseTime's only job is to emit
// CloseRequested.
TLinkExchange::TLinkExchange(const TfMaindb& db, TLinkPort& port, TLinkClock& clock,
                             const TExchangeRules& rules, QObject* parent)
    : TLinkMachine(db, port, clock, parent), Rules(rules),
      XTimer(AddTimer(XTimerMs, [this] { XTimerExpired(); })),
      HeadTime(AddTimer(HeadTimeMs, [this] { HeadTimeExpired(); })),
      TryTime(AddTimer(TryTimeMs, [this] { TryTimeExpired(); })),
      CloseTime(AddTimer(CloseTimeMs, [this] { emit CloseRequested(); })) {}

// ---- the view's inputs ----

void TLinkExchange::Start() {
    // Started is set before the step runs, so a second Start from inside it also returns.
    if (Started || IsShutDown()) return;
    Started = true;
    Enter([this] {
        SetProgress(0);
        // With FreshOpen the port is closed first, so the open after the 50 ms pause begins from a
        // closed line.
        if (Rules.FreshOpen) Port.Close();
        Pause(OpenPauseMs, [this] { OpenLine(); });
    });
}

void TLinkExchange::OpenLine() {
    State = TState::Idle;
    QString reason;
    if (!OpenPort(&reason)) {
        // CloseTime's expiry is held while this step runs, so CloseRequested can only follow the
        // PortError message, never precede it.
        CloseTime.Start();
        ShowError(&TLanguage::PortError, reason);
        return;
    }
    if (Rules.FreshOpen) {
        Port.FlushInput();
        Port.FlushOutput();
    }
    SetOkEnabled(true);
}

void TLinkExchange::Ok() {
    // Ignored while a pause or a question is pending, so OK cannot start a second attempt over a
    // running step.
    if (!OkOn || IsShutDown() || Waiting()) return;
    Enter([this] { StartAttempt(); });
}

void TLinkExchange::Close() {
    Active = false;
    Shutdown();
}

// ---- attempts ----

void TLinkExchange::StartAttempt() {
    // Active is set first, so line errors and a lost port reach this attempt and EndAttempt can
    // report it.
    Active = true;
    BeginAttempt();
    State = TState::Idle;
    // Each attempt may show its own error, whatever the last one showed.
    ErrorShown = false;
    SetProgress(0);
    SetOkEnabled(false);
    Pause(OkPauseMs, [this] {
        QString reason;
        // EnsureOpen reopens with the line from the last OpenPort; if no port was ever opened it
        // fails and OK comes back on.
        if (!EnsureOpen(&reason)) {
            ShowError(&TLanguage::PortError, reason);
            SetOkEnabled(true);
            EndAttempt(false);
            return;
        }
        // Bytes left from an earlier attempt are dropped from the count and from the line before
        // the first wake-up.
        RxCount = 0;
        Port.FlushInput();
        Port.FlushOutput();
        // The first wake-up carries 1 and awaits one byte; XTimer starts only after the drain, and
        // its expiry sends the second wake-up with the port number.
        Pause(FlushPauseMs,
              [this] { SendFrame(MakeWakeUp(1, Random), 1, false, [this] { XTimer.Start(); }); });
    });
}

void TLinkExchange::EndAttempt(bool completed) {
    // Clearing Active makes Finished go out once per attempt, and never after Close.
    if (!Active) return;
    Active = false;
    emit Finished(completed);
}

void TLinkExchange::StopGuards() {
    // This also stops any timers a derived class has added; only CloseTime keeps running.
    StopTimers(&CloseTime);
}

void TLinkExchange::XTimerExpired() {
    // State is set before the send, so a reply held during the gap or the drain is handled as a
    // wake-up reply.
    State = TState::WakeUp;
    SendFrame(MakeWakeUp(PortNo(), Random), 1, false, [this] { HeadTime.Start(); });
}

void TLinkExchange::HeadTimeExpired() {
    State = TState::Idle;
    // An error already shown ends the attempt at once; otherwise ComError follows the 2500 ms
    // pause.
    if (ErrorShown) {
        EndAttempt(false);
        return;
    }
    Pause(HeadTimeMessagePauseMs, [this] {
        CloseTime.Start();
        ShowError(&TLanguage::ComError);
        EndAttempt(false);
    });
}

void TLinkExchange::TryTimeExpired() {
    State = TState::Idle;
    if (!ErrorShown) {
        // Only rules with OkAfterTryTimeout enable OK again; otherwise the dialog stays with OK
        // disabled until it closes.
        if (Rules.OkAfterTryTimeout) SetOkEnabled(true);
        CloseTime.Start();
        ShowError(&TLanguage::ComError);
    }
    EndAttempt(false);
}

void TLinkExchange::LineError() {
    // The guards are stopped first, so no time-out fires after the attempt has ended.
    StopGuards();
    State = TState::Idle;
    ShowError(&TLanguage::ComError);
    EndAttempt(false);
}

void TLinkExchange::LineErrorArrived() {
    // Line errors outside an attempt are dropped.
    if (Active) LineError();
}

// The device is gone, or a frame could not be queued: the attempt ends at once.
void TLinkExchange::PortLost() {
    if (!Active) return;
    // The pending pause is dropped, so a queued write or drain step never runs after the loss.
    CancelWaits();
    StopGuards();
    State = TState::Idle;
    CloseTime.Start();
    ShowError(&TLanguage::ComError);
    EndAttempt(false);
}

// ---- frames ----

void TLinkExchange::SendFrame(QByteArray frame, int expected, bool ack,
                              std::function<void()> then) {
    // The frame is this function's own copy, so the 0x06 in byte 0 never reaches the caller's
    // array.
    if (ack) frame[0] = char(Ack);
    AckMode = ack;
    Expected = expected;
    // The count is reset before the gap, so bytes that arrive during the pause count toward this
    // reply.
    RxCount = 0;
    Pause(FrameGapMs, [this, frame, then = std::move(then)] {
        if (!Port.WriteBlock(frame)) {
            PortLost();
            return;
        }
        Drain(Rules.DrainLimitMs, then);
    });
}

// ---- reception ----

void TLinkExchange::BytesArrived() {
    // Nothing happens until the reply is complete; for Expected 8 the first 7 bytes return false,
    // and once 49 bytes are counted Receive stays false until the next SendFrame.
    if (!Receive(Port.ReadAvailable(), RxBuf.data(), RxStoreLimit, Expected, RxCount)) return;
    switch (State) {
    case TState::Idle:
        break;
    case TState::WakeUp:
        WakeUpReply();
        break;
    case TState::Ident:
        IdentReply();
        break;
    case TState::Blocks:
        BlockReply();
        break;
    }
}

void TLinkExchange::WakeUpReply() {
    // The ack may stand in the first or the second byte; without it, more bytes may still complete
    // the check or HeadTime runs out.
    if (!AckInReply(RxBuf.data(), RxCount)) return;
    AckMode = false;
    HeadTime.Stop();
    State = TState::Ident;
    // HeadTime is stopped now and restarted after the drain, so the 8-byte identification reply
    // gets the full 1500 ms.
    SendFrame(Frame(IdentRequest), IdentReplyLength, false, [this] { HeadTime.Start(); });
}

// ---- what the view sees ----

void TLinkExchange::ShowMessage(QString TLanguage::*text) {
    emit Message(Notice(text));
}

void TLinkExchange::ShowError(QString TLanguage::*text, const QString& detail) {
    // Only the first error of an attempt is shown; later calls return without a message.
    if (ErrorShown) return;
    ErrorShown = true;
    emit Message(Notice(text, detail));
}

void TLinkExchange::Ask(QString TLanguage::*key, const QString& text,
                        std::function<void(bool)> answered) {
    TLinkMachine::Ask(MakeMessage(key, text, MessageKind::YesNo), std::move(answered));
}

void TLinkExchange::SetProgress(int position) {
    // The position is clamped to 0..ProgressMaximum; with the default maximum of 0, every position
    // becomes 0.
    Position = qBound(0, position, Rules.ProgressMaximum);
    emit ProgressChanged(Position, Rules.ProgressMaximum);
}

void TLinkExchange::SetOkEnabled(bool enabled) {
    if (OkOn == enabled) return;
    OkOn = enabled;
    emit OkEnabledChanged(enabled);
}
