#pragma once

#include "link/FleetRadio.h"
#include "link/FleetTexts.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTextStream;
class TfMaindb;

// Writes or reads several radios at once, one port each, all on the one event loop: a progress
// line per port on stderr (redrawn in place on a terminal, otherwise a line every 10 % and one
// with the result at the end), then a table on stdout with a row per port: port, device, serial
// number, result, seconds. A read is saved into a folder, in a new file named after the radio's
// serial number.
class TCliFleet {
public:
    struct TOptions {
        TFleetRadio::TTask Task = TFleetRadio::TTask::Write;
        bool Force = false;
        bool StallReport = false; // the transfer time and the longest event-loop stall
        bool Terminal = false;    // stderr is a terminal
        QString Folder;           // where reads are saved
    };

    TCliFleet(const TfMaindb& source, const QStringList& ports, const TOptions& options,
              const TFleetTexts& texts, QTextStream& out, QTextStream& err);
    ~TCliFleet();

    // Runs every radio to its end; true when every one succeeded.
    bool Run();

private:
    const TOptions Options;
    const TFleetTexts& Texts;
    QTextStream& Out;
    QTextStream& Err;
    std::vector<std::unique_ptr<TFleetRadio>> Radios;
    std::vector<QString> Results;
    std::vector<bool> Succeeded;
    std::vector<int> Printed; // the percentage last printed per radio, for a non-terminal
    bool Drawn = false;

    void Finished(size_t index);
    QString SaveRead(const TFleetRadio& radio, bool* saved);
    QString ProgressLine(size_t index) const;
    void ShowProgress(size_t index, bool finished = false);
    void PrintTable();
};
