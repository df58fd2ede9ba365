#pragma once

#include "core/Maindb.h"
#include "link/LinkPort.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class TLinkExchange;
class TLinkPort;
class TTimerClock;
struct TLinkMessage;

// One radio of several programmed at once: on its own port it writes an image (and reads the
// radio back and compares, when asked) or reads the radio, as the one-radio Write and Read do for
// a user who presses OK at once. It keeps its own copy of the program's state, its own serial
// ports and its own clock, so nothing that happens to it (no answer, a radio falling silent,
// another model, a cable pulled) reaches another radio. Runs on the event loop of its thread.
class TFleetRadio : public QObject {
    Q_OBJECT
public:
    enum class TTask { Write, WriteVerify, Read };
    enum class TResult { Running, Written, Verified, NotVerified, Read, Failed, Cancelled };

    // The state of source (image, settings, models) is copied; portName is this radio's port.
    // force answers the forced-write question for another model with as many channels.
    TFleetRadio(const TfMaindb& source, const QString& portName, TTask task, bool force,
                QObject* parent = nullptr);
    ~TFleetRadio() override;

    void Start();
    // Stops the transfer at once, as closing the one-radio dialog does; Finished follows.
    void Cancel();

    const QString& PortName() const { return Port; }
    // The device behind the port name; empty when none.
    QString Device() const;
    // The serial number the radio holds, blanks trimmed; empty until it has been read.
    QString Serial() const { return SerialNumber; }
    TResult Result() const { return Outcome; }
    // Why the transfer failed or was not verified: the radio's message or the differences.
    const QString& Reason() const { return Why; }
    // What the radio holds otherwise than the image written to it, one line each, in the texts
    // of the grid and the settings (NotVerified).
    const QStringList& Differences() const { return Found; }
    // From Start to the end, in milliseconds.
    qint64 ElapsedMs() const;
    int Percent() const { return Shown; }
    // What was read from the radio: for Read after it completed, the read-back after a write.
    const TfMaindb& ReadDb() const { return *Radio; }

    // Waits until every backup has been saved and its failure told (Note).
    static void WaitForBackups();

signals:
    void ProgressChanged(int percent);
    // Something to tell that does not stop the transfer (a backup that cannot be written; it may
    // come after Finished).
    void Note(const QString& text);
    void Finished();

private:
    enum class TPhase { Idle, Writing, Reading, Over };

    const TTask Task;
    const bool Force;
    const QString Port;
    std::unique_ptr<TfMaindb> Image; // the image to write, stamped by the write
    std::unique_ptr<TfMaindb> Radio; // what the radio holds, from a read
    std::unique_ptr<TTimerClock> Clock;
    // Each exchange runs on a port of its own; both stay until the radio is destroyed, the
    // exchange first.
    std::vector<std::unique_ptr<TLinkPort>> Ports;
    std::vector<std::unique_ptr<TLinkExchange>> Exchanges;
    TPhase Phase = TPhase::Idle;
    TResult Outcome = TResult::Running;
    QString Why;
    QStringList Found;
    QString SerialNumber;
    // The device behind the port, found once: looking it up lists the system's serial ports,
    // which would hold up every other radio's transfer.
    TLineSettings Line;
    QString LineError;
    bool LineFound = false;
    QElapsedTimer Elapsed;
    qint64 Took = -1; // the time the transfer took, once it has ended
    int Shown = 0;

    std::unique_ptr<TfMaindb> CopyOf(const TfMaindb& source) const;
    void Run(TPhase phase, TfMaindb& db);
    void Follow(TLinkExchange& exchange, TPhase phase);
    void Heard(const TLinkMessage& message);
    void PhaseOver(TPhase phase, bool completed);
    void SaveBackup(const TfMaindb& db, const QString& kind);
    void ShowProgress(int position);
    void End(TResult result);
};
