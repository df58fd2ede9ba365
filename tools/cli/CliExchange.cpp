#include "tools/cli/CliExchange.h"

#include "core/Backups.h"
#include "core/Maindb.h"
#include "link/ReadExchange.h"
#include "link/SerialPort.h"
#include "link/TimerClock.h"
#include "link/WriteExchange.h"
#include "tools/cli/StallMeter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <memory>

TCliExchange::TCliExchange(TfMaindb& db, TKind kind, const TOptions& options, QTextStream& err)
    : Db(db), Kind(kind), Options(options), Err(err) {}

bool TCliExchange::Run() {
    bool completed = false;
    {
        TSerialPort port;
        TTimerClock clock;
        std::unique_ptr<TLinkExchange> exchange;
        TReadExchange* read = nullptr;
        if (Kind == TKind::Read) {
            auto made = std::make_unique<TReadExchange>(Db, port, clock);
            read = made.get();
            exchange = std::move(made);
        } else {
            auto made = std::make_unique<TWriteExchange>(Db, port, clock);
            // The image takes the stamp that goes out; a backup that cannot be written is told,
            // and the write goes on.
            TWriteExchange& write = *made;
            QObject::connect(made.get(), &TWriteExchange::Writing, [this, &write] {
                Db.Document.TakeWriteStamp(write.Outgoing());
                QString error;
                if (!TBackups::Save(Db.All, Db.Settings, QStringLiteral("write"), Db.Now(), &error))
                    Err << error << Qt::endl;
            });
            exchange = std::move(made);
        }

        QEventLoop loop;
        TStallMeter meter;

        // Like the user's click, the press comes from the event loop, not from inside the
        // exchange's signal. Only the first enabling is a press: a read that retries after a
        // line error and a write that has failed enable OK again by themselves.
        bool pressed = false;
        QObject::connect(exchange.get(), &TLinkExchange::OkEnabledChanged, &loop, [&](bool on) {
            if (!on || pressed) return;
            pressed = true;
            QTimer::singleShot(0, exchange.get(), [&] {
                meter.Start();
                exchange->Ok();
            });
        });
        QObject::connect(exchange.get(), &TLinkExchange::Message, &loop,
                         [&](const TLinkMessage& message) {
                             EndProgressLine();
                             Err << message.Text;
                             if (message.Kind == MessageKind::YesNo)
                                 Err << ' ' << (Options.Force ? "Yes" : "No");
                             Err << Qt::endl;
                             if (message.Kind == MessageKind::YesNo)
                                 exchange->Answer(Options.Force);
                         });
        QObject::connect(exchange.get(), &TLinkExchange::ProgressChanged, &loop,
                         [this](int position, int maximum) { ShowProgress(position, maximum); });
        QObject::connect(exchange.get(), &TLinkExchange::Finished, &loop, [&](bool done) {
            meter.Stop();
            completed = done && (!read || read->Done());
            if (completed && read) Db.Document.Replace(read->Result(), false);
            loop.quit();
        });
        QObject::connect(exchange.get(), &TLinkExchange::CloseRequested, &loop, &QEventLoop::quit);

        exchange->Start();
        loop.exec();
        exchange->Close();
        EndProgressLine();
        if (Options.StallReport && meter.Started()) {
            Err << "Transfer time: " << meter.TransferMs()
                << " ms; longest event-loop stall: " << meter.LongestStallMs() << " ms" << Qt::endl;
        }
    }
    // The clock's timers are deleted later; let that happen before the caller exits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return completed;
}

void TCliExchange::ShowProgress(int position, int maximum) {
    const int percent = maximum > 0 ? position * 100 / maximum : 0;
    if (percent == 0 || percent == ShownPercent) return;
    ShownPercent = percent;
    Err << QStringLiteral("\r%1%").arg(percent, 3) << Qt::flush;
}

void TCliExchange::EndProgressLine() {
    if (ShownPercent == 0) return;
    ShownPercent = 0;
    Err << Qt::endl;
}
