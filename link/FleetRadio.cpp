#include "link/FleetRadio.h"

#include "core/Backups.h"
#include "core/ImageDiff.h"
#include "core/RadioInfo.h"
#include "link/PortNames.h"
#include "link/ReadExchange.h"
#include "link/SerialPort.h"
#include "link/TimerClock.h"
#include "link/WriteExchange.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

int PhaseBlocks(bool writing) {
    return writing ? TWriteExchange::BlockCount : TReadExchange::BlockCount;
}

} // namespace

TFleetRadio::TFleetRadio(const TfMaindb& source, const QString& portName, TTask task, bool force,
                         QObject* parent)
    : QObject(parent), Task(task), Force(force), Port(portName), Image(CopyOf(source)),
      Radio(CopyOf(source)), Clock(std::make_unique<TTimerClock>()) {
    LineFound = PortLineSettings(Image->Settings, &Line, &LineError);
}

TFleetRadio::~TFleetRadio() {
    for (const auto& exchange : Exchanges)
        exchange->Close();
}

// A state of its own for each image, so that a read or a write stamp here changes nothing
// anywhere else.
std::unique_ptr<TfMaindb> TFleetRadio::CopyOf(const TfMaindb& source) const {
    auto db = std::make_unique<TfMaindb>(source.Settings.Places);
    for (int i = 0; i < source.MacList.Count(); ++i) {
        const TMacType* model = source.MacList.GetItem(i);
        if (!db->MacList.FindByCode(model->Code))
            db->MacList.Add(std::make_unique<TMacType>(*model));
    }
    db->Settings = source.Settings;
    db->Settings.PortName = Port;
    db->Document.Replace(source.All, !source.Document.Modified());
    db->Now = source.Now;
    db->Document.SetFileName(source.Document.FileName());
    return db;
}

QString TFleetRadio::Device() const {
    return Line.Device;
}

qint64 TFleetRadio::ElapsedMs() const {
    if (Took >= 0) return Took;
    return Elapsed.isValid() ? Elapsed.elapsed() : 0;
}

void TFleetRadio::Start() {
    if (Phase != TPhase::Idle) return;
    Elapsed.start();
    if (Task == TTask::Read)
        Run(TPhase::Reading, *Radio);
    else
        Run(TPhase::Writing, *Image);
}

void TFleetRadio::Cancel() {
    if (Phase == TPhase::Over) return;
    End(TResult::Cancelled);
}

void TFleetRadio::Run(TPhase phase, TfMaindb& db) {
    Phase = phase;
    Ports.push_back(std::make_unique<TSerialPort>());
    TLinkPort& port = *Ports.back();
    if (phase == TPhase::Writing) {
        auto write = std::make_unique<TWriteExchange>(db, port, *Clock);
        connect(write.get(), &TWriteExchange::Writing, this, [this, &db, &exchange = *write] {
            db.Document.TakeWriteStamp(exchange.Outgoing());
            SaveBackup(db, QStringLiteral("write"));
        });
        Exchanges.push_back(std::move(write));
    } else {
        Exchanges.push_back(std::make_unique<TReadExchange>(db, port, *Clock));
    }
    Exchanges.back()->ResolveLine = [this](const TSettings&, TLineSettings* line, QString* error) {
        *line = Line;
        if (!LineFound) *error = LineError;
        return LineFound;
    };
    Follow(*Exchanges.back(), phase);
    Exchanges.back()->Start();
}

// Presses OK as soon as it is enabled, answers the questions, and ends the phase when the
// attempt is over; the phase ends from the event loop, not from inside the exchange's signal.
void TFleetRadio::Follow(TLinkExchange& exchange, TPhase phase) {
    auto pressed = std::make_shared<bool>(false);
    connect(&exchange, &TLinkExchange::OkEnabledChanged, this, [&exchange, pressed](bool on) {
        if (!on || *pressed) return;
        *pressed = true;
        QTimer::singleShot(0, &exchange, [&exchange] { exchange.Ok(); });
    });
    connect(&exchange, &TLinkExchange::Message, this, &TFleetRadio::Heard);
    connect(&exchange, &TLinkExchange::ProgressChanged, this,
            [this](int position) { ShowProgress(position); });
    const auto over = [this, phase](bool completed) {
        QTimer::singleShot(0, this, [this, phase, completed] { PhaseOver(phase, completed); });
    };
    connect(&exchange, &TLinkExchange::Finished, this, over);
    connect(&exchange, &TLinkExchange::CloseRequested, this, [over] { over(false); });
}

void TFleetRadio::Heard(const TLinkMessage& message) {
    if (message.Kind == MessageKind::YesNo) {
        if (!Force) Why = Image->Language.ModError;
        static_cast<TLinkExchange*>(sender())->Answer(Force);
        return;
    }
    if (message.Key == QLatin1String("WriteOk") || message.Key == QLatin1String("ReadOk")) return;
    if (Why.isEmpty()) Why = QString(message.Text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void TFleetRadio::PhaseOver(TPhase phase, bool completed) {
    if (phase != Phase) return;
    if (phase == TPhase::Writing) {
        if (!completed) return End(TResult::Failed);
        if (Task == TTask::Write) return End(TResult::Written);
        Exchanges.back()->Close();
        Why.clear();
        return Run(TPhase::Reading, *Radio);
    }
    const auto& exchange = static_cast<const TReadExchange&>(*Exchanges.back());
    if (!completed || !exchange.Done())
        return End(Task == TTask::Read ? TResult::Failed : TResult::NotVerified);
    Radio->Document.Replace(exchange.Result(), false);
    SerialNumber = SerialText(Radio->All).trimmed();
    SaveBackup(*Radio, QStringLiteral("read"));
    if (Task == TTask::Read) return End(TResult::Read);
    // In the texts of the grid and the settings, as Compare With Radio shows them.
    const TImageDiff diff(TChannelRow(), Image->Language.Channel);
    for (const TDifference& difference : diff.Compare(Image->All, Radio->All, AsWritten))
        Found << TImageDiff::Line(difference, Image->Document.FileName(), Port);
    End(Found.isEmpty() ? TResult::Verified : TResult::NotVerified);
}

// A backup is flushed to the disk, which can take longer than any step of a transfer, so it is
// saved from a copy on a worker thread and no radio's exchange waits for it. A failure is told
// from the event loop.
void TFleetRadio::SaveBackup(const TfMaindb& db, const QString& kind) {
    QThreadPool::globalInstance()->start([self = QPointer<TFleetRadio>(this), all = db.All,
                                          settings = db.Settings, kind, now = db.Now()] {
        QString error;
        if (TBackups::Save(all, settings, kind, now, &error)) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, error] {
                if (self) emit self->Note(error);
            },
            Qt::QueuedConnection);
    });
}

void TFleetRadio::WaitForBackups() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

// One percentage over every block of the task: the write's, then the read-back's.
void TFleetRadio::ShowProgress(int position) {
    const bool readBack = Task == TTask::WriteVerify && Phase == TPhase::Reading;
    const int done = (readBack ? PhaseBlocks(true) : 0) + position;
    const int total = Task == TTask::WriteVerify ? PhaseBlocks(true) + PhaseBlocks(false)
                                                 : PhaseBlocks(Task != TTask::Read);
    const int percent = done * 100 / total;
    // A write sets its bar back to 0 once it has completed; the radio's progress stays.
    if (percent <= Shown) return;
    Shown = percent;
    emit ProgressChanged(Shown);
}

void TFleetRadio::End(TResult result) {
    Phase = TPhase::Over;
    Outcome = result;
    Took = ElapsedMs();
    for (const auto& exchange : Exchanges)
        exchange->Close();
    if (result != TResult::Failed && result != TResult::Cancelled && Shown < 100) {
        Shown = 100;
        emit ProgressChanged(Shown);
    }
    emit Finished();
}
