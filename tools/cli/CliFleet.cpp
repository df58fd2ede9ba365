/*
 * Drives several radios at once from the command line, one per serial port, and reports on them.
 * Run starts every radio in one event loop, redraws progress as their signals arrive, and leaves
 * the loop once each has finished. Finished stores each radio's result text and success flag at
 * that radio's index. After the loop, Run waits for backups, prints a table of all radios to Out
 * and returns whether every radio succeeded. Progress and notes go to Err, either as a redrawn
 * block on a terminal or as separate lines otherwise.
 */
#include "tools/cli/CliFleet.h"

#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "tools/cli/StallMeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>

namespace {

constexpr int ProgressStep = 10; // percent between the lines of a non-terminal
// The limit handed to CreateNumberedFile when a read's file name is already taken.
constexpr int MaxSameName = 1000;

} // namespace

TCliFleet::TCliFleet(const TfMaindb& source, const QStringList& ports, const TOptions& options,
                     const TFleetTexts& texts, QTextStream& out, QTextStream& err)
    : Options(options), Texts(texts), Out(out), Err(err), Results(size_t(ports.size())),
      Succeeded(size_t(ports.size())), Printed(size_t(ports.size())) {
    // Each port gets its own radio, named in upper case; a radio's index in Radios is also its
    // index in Results, Succeeded and Printed.
    for (const QString& port : ports)
        Radios.push_back(
            std::make_unique<TFleetRadio>(source, port.toUpper(), options.Task, options.Force));
}

TCliFleet::~TCliFleet() {
    // Radios go first so that their clocks' timers are queued for deletion before the posted
    // deletions are run.
    Radios.clear();
    // The clocks' timers are deleted later; let that happen before the caller exits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TCliFleet::Run() {
    QEventLoop loop;
    // Each radio's Finished lowers this count and the last one quits the loop; with no ports the
    // loop is never entered, and Run returns true because all_of over no flags holds.
    size_t running = Radios.size();
    for (size_t i = 0; i < Radios.size(); ++i) {
        TFleetRadio& radio = *Radios[i];
        QObject::connect(&radio, &TFleetRadio::ProgressChanged, &loop,
                         [this, i] { ShowProgress(i); });
        QObject::connect(&radio, &TFleetRadio::Note, &loop, [this, &radio](const QString& text) {
            Err << radio.PortName() << ": " << text << Qt::endl;
            // A note breaks the drawn block, so the next redraw starts below the note instead of
            // moving the cursor up over it.
            Drawn = false;
        });
        QObject::connect(&radio, &TFleetRadio::Finished, &loop, [&, i] {
            Finished(i);
            if (--running == 0) loop.quit();
        });
    }
    TStallMeter meter;
    meter.Start();
    for (const auto& radio : Radios)
        radio->Start();
    if (running > 0) loop.exec();
    meter.Stop();
    TFleetRadio::WaitForBackups();
    PrintTable();
    if (Options.StallReport)
        Err << "Transfer time: " << meter.TransferMs()
            << " ms; longest event-loop stall: " << meter.LongestStallMs() << " ms" << Qt::endl;
    return std::all_of(Succeeded.begin(), Succeeded.end(), [](bool ok) { return ok; });
}

void TCliFleet::Finished(size_t index) {
    const TFleetRadio& radio = *Radios[index];
    const TFleetRadio::TResult result = radio.Result();
    // Written and Verified are successes; a read counts only once its file is saved, and every
    // other result fails.
    bool ok = result == TFleetRadio::TResult::Written || result == TFleetRadio::TResult::Verified;
    Results[index] =
        result == TFleetRadio::TResult::Read ? SaveRead(radio, &ok) : Texts.ResultText(radio);
    Succeeded[index] = ok;
    ShowProgress(index, true);
}

// In a new file named after the serial number (the port's name when it is blank); a name that
// is taken gets a suffix.
QString TCliFleet::SaveRead(const TFleetRadio& radio, bool* saved) {
    const QString name = radio.Serial().isEmpty() ? radio.PortName() : radio.Serial();
    QString error;
    const QString file =
        CreateNumberedFile(QDir(Options.Folder).filePath(name), QStringLiteral(".dat"),
                           DataFileBytes(radio.ReadDb().All), MaxSameName, &error);
    *saved = !file.isEmpty();
    return *saved ? Texts.ResultText(radio, file) : error;
}

// "COM1      45%", and the result once the radio has finished.
QString TCliFleet::ProgressLine(size_t index) const {
    const TFleetRadio& radio = *Radios[index];
    // A negative field width left-aligns the port in eight columns; the percent is right-aligned
    // in three.
    const QString line = QStringLiteral("%1 %2%").arg(radio.PortName(), -8).arg(radio.Percent(), 3);
    return Results[index].isEmpty() ? line : line + QStringLiteral("  ") + Results[index];
}

void TCliFleet::ShowProgress(size_t index, bool finished) {
    if (!Options.Terminal) {
        // Percent rounded down to a multiple of ten, e.g. 47 gives 40. A line prints only when
        // that step passes the last one printed, so a radio below 10% shows nothing until it
        // finishes; finishing always prints.
        const int step = Radios[index]->Percent() / ProgressStep * ProgressStep;
        if (step <= Printed[index] && !finished) return;
        Printed[index] = step;
        Err << ProgressLine(index) << Qt::endl;
        return;
    }
    // Back to the first line of the block, then every line again.
    if (Drawn) Err << QStringLiteral("\x1b[%1A").arg(Radios.size());
    for (size_t i = 0; i < Radios.size(); ++i)
        Err << "\r\x1b[K" << ProgressLine(i) << '\n';
    Err.flush();
    Drawn = true;
}

void TCliFleet::PrintTable() {
    std::vector<QStringList> rows = {Texts.Header()};
    for (size_t i = 0; i < Radios.size(); ++i)
        rows.push_back(TFleetTexts::Row(*Radios[i], Results[i]));
    // Widths follow the header's column count; each cell is padded to its column's widest entry
    // plus two spaces.
    std::vector<int> widths(rows[0].size());
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], int(row[c].size()));
    for (const QStringList& row : rows) {
        QString text;
        for (int c = 0; c < row.size(); ++c)
            text += row[c].leftJustified(widths[size_t(c)] + 2);
        // Trimming drops the padding after the last cell.
        Out << text.trimmed() << '\n';
    }
    Out.flush();
}
