// zp407ne-cli: data files and the radio link of the ZP-407NE from the command line, on the same
// model and link code as the program's windows.

#include "core/Backups.h"
#include "core/Channel.h"
#include "core/ChannelModel.h"
#include "core/ChannelRecord.h"
#include "core/ChannelRow.h"
#include "core/ChirpCsv.h"
#include "core/CsvText.h"
#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "core/ImageDiff.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "core/Messages.h"
#include "core/RadioInfo.h"
#include "core/SettingsApply.h"
#include "core/SettingsReport.h"
#include "link/PortNames.h"
#include "link/PortTexts.h"
#include "link/UsbAdapters.h"
#include "print/ChannelPages.h"
#include "print/PrintedSettings.h"
#include "tools/cli/CliExchange.h"
#include "tools/cli/CliFleet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <unistd.h>

namespace {

constexpr int ExitUsage = 1;
constexpr int ExitFailed = 2;
// diff and verify answer as diff(1) does: 0 the same, 1 different, 2 trouble (a usage error too).
constexpr int ExitDifferent = 1;
constexpr int ExitTrouble = 2;

const char* const Usage =
    "Usage:\n"
    "  zp407ne-cli new OUT.dat             save the image of a freshly started program\n"
    "  zp407ne-cli channels FILE.dat       list the memory channels as CSV\n"
    "  zp407ne-cli info FILE.dat           show the radio information\n"
    "  zp407ne-cli settings FILE.dat       print the VFO and function settings as INI\n"
    "  zp407ne-cli apply BASE.dat SETTINGS.ini OUT.dat\n"
    "                                      set the settings of an INI text as the settings\n"
    "                                      command prints it on BASE, save as OUT\n"
    "  zp407ne-cli resave IN.dat OUT.dat   open IN, read every channel, save as OUT\n"
    "  zp407ne-cli export-csv FILE.dat [OUT.csv]\n"
    "                                      the channels as CHIRP generic CSV (stdout\n"
    "                                      without OUT)\n"
    "  zp407ne-cli import-csv IN.csv BASE.dat OUT.dat\n"
    "                                      the channels of IN onto BASE, saved as OUT;\n"
    "                                      refused rows and changed values on stderr\n"
    "  zp407ne-cli print [--settings] FILE.dat OUT.pdf\n"
    "                                      write the channel list as PDF, as the program\n"
    "                                      prints it\n"
    "  zp407ne-cli read [--port COMn] OUT.dat\n"
    "                                      read the radio, save its memory as OUT\n"
    "  zp407ne-cli read --port COMn --port COMm ... DIR\n"
    "                                      read every radio at once into a new file\n"
    "                                      each in DIR, named after its serial number\n"
    "  zp407ne-cli write [--port COMn ...] [--verify] [--force] IN.dat\n"
    "                                      open IN and write it to the radio, to every\n"
    "                                      port at once when several are given\n"
    "  zp407ne-cli diff A.dat B.dat        list what B holds otherwise than A, one value a\n"
    "                                      line\n"
    "  zp407ne-cli verify [--port COMn] FILE.dat\n"
    "                                      read the radio and list what it holds otherwise\n"
    "                                      than FILE (the time a write stamps and the\n"
    "                                      blocks it does not send aside)\n"
    "  zp407ne-cli ports                   list the serial ports as the port dialog does\n"
    "\n"
    "  --port COMn      the radio's port (default: the port of the settings file); the\n"
    "                   [Ports] section of SysInfo.Ini maps numbers to devices\n"
    "  --force          answer Yes when the radio is another model with as many channels\n"
    "  --verify         read each radio back after its write and compare\n"
    "  --stall-report   print the transfer time and the longest event-loop stall\n"
    "  --settings       add the settings after the channel list\n"
    "\n"
    "Settings (SysInfo.Ini), language files and backups are where the program keeps\n"
    "them: in the folder named by ZP407NE_HOME or in the program's folder when that holds\n"
    "a writable SysInfo.Ini; otherwise ~/.config/ZP-407NE/ (settings, own language files),\n"
    "../share/zp407ne/ beside the program (shipped files) and\n"
    "~/.local/share/ZP-407NE/backups/. Progress and the radio's messages go to stderr.\n"
    "With several ports (or --verify) a progress line per port goes to stderr and a table\n"
    "of the results, a row per port, to stdout.\n"
    "Exit status: 0 success, 1 usage error, 2 a file could not be opened or saved, or the\n"
    "read or write did not complete (its message says why; a failed read saves nothing;\n"
    "with several ports: any radio failed), or no row of the CSV file could be taken\n"
    "(nothing is saved then).\n"
    "diff and verify: 0 nothing differs, 1 something does, 2 an error (a usage error too).\n";

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

// What follows the command's name.
struct TArgs {
    QStringList Files;
    QStringList Ports;
    bool Force = false;
    bool Verify = false;
    bool StallReport = false;
    bool Settings = false;
};

// Whether everything printed reached its destination: a full disk, a closed or broken standard
// output is a failure, not a success with nothing written.
bool OutputWritten(QString* reason) {
    Out().flush();
    errno = 0;
    if (Out().status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int error = errno;
    QString why = Out().device()->errorString();
    if (why.isEmpty() || why == QLatin1String("Unknown error"))
        why = QString::fromLocal8Bit(std::strerror(error ? error : EIO));
    *reason = QStringLiteral("standard output: ") + why;
    return false;
}

int Fail(const QString& message) {
    Err() << message << Qt::endl;
    return ExitFailed;
}

// The program as the user meets it: started, first shown, New run.
struct TProgram {
    TfMaindb Db{TFilePlaces::OfThisRun()};

    TProgram() {
        Db.BuildStartImage();
        Db.NewImage();
    }

    bool Open(const QString& fileName, QString* message) {
        QString error;
        TALL opened = Db.All;
        const TLoadResult result = LoadDataFile(Db.MacList, opened, fileName, &error);
        *message = LoadErrorText(result, Db.Language, error);
        if (result != TLoadResult::Accepted) return false;
        Db.Document.Replace(std::move(opened), true);
        return true;
    }

    bool Save(const QString& fileName, QString* message) {
        return SaveDataFile(Db.All, fileName, message);
    }

    bool Exchange(TCliExchange::TKind kind, const TArgs& args) {
        if (!args.Ports.isEmpty()) Db.Settings.PortName = args.Ports[0].toUpper();
        return TCliExchange(Db, kind, {args.Force, args.StallReport}, Err()).Run();
    }

    // Windows keep their built-in texts with the first language.
    // Several radios at once; a read goes into the folder named by the last file argument.
    int Fleet(TFleetRadio::TTask task, const TArgs& args) {
        TFleetTexts texts;
        Translate(texts);
        TCliFleet::TOptions options{task, args.Force, args.StallReport, isatty(STDERR_FILENO) == 1,
                                    args.Files.value(0)};
        return TCliFleet(Db, args.Ports, options, texts, Out(), Err()).Run() ? 0 : ExitFailed;
    }

    template <class T> void Translate(T& texts) const {
        if (Db.Settings.LanguageIndex != 0)
            texts.Translate(TIniFile(LanguageFileName(Db.Settings)));
    }
};

void PrintCsvLine(const QStringList& fields) {
    Out() << TCsvText::JoinLine(fields, QLatin1Char(',')) << '\n';
}

int New(TProgram& program, const TArgs& args) {
    QString error;
    return program.Save(args.Files[0], &error) ? 0 : Fail(error);
}

int Channels(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    TChannelRow row;
    program.Translate(row);
    const TChannelModel model(program.Db, row);
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal)
                        .toString()
                        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    PrintCsvLine(captions);
    for (int k = 0; k < model.rowCount(); ++k) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(k, column).data().toString();
        PrintCsvLine(texts);
    }
    return 0;
}

int Info(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    TRadioInfo info(program.Db.All);
    program.Translate(info);
    for (const TRadioInfo::TLine& line : info.Lines)
        Out() << line.Caption << ": " << line.Text << '\n';
    return 0;
}

// Every value the VFO and function editors show, loaded as they load it; nothing is saved.
int Settings(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    Out() << SettingsIniText(SettingsReport(program.Db.All, program.Db.Channel));
    return 0;
}

// The inverse of Settings: every refused line is told and nothing is saved.
int Apply(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    QFile file(args.Files[1]);
    if (!OpenRegularFile(file, &error)) return Fail(error);
    const QString text = QString::fromUtf8(file.readAll());
    QStringList refused;
    program.Db.Document.Edit(TImageChange::WholeImage(),
                             [&](TALL& all) { refused = ApplySettingsText(all, text); });
    if (!refused.isEmpty())
        return Fail(FileErrorText(args.Files[1], QLatin1Char('\n') + refused.join('\n')));
    return program.Save(args.Files[2], &error) ? 0 : Fail(error);
}

// The pages the program prints, in the language of the settings file, saved as a PDF file.
int Print(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    TChannelRow row;
    program.Translate(row);
    TPrintTexts texts;
    program.Translate(texts);
    TfMaindb& db = program.Db;
    TPrintedSettings settings(db.All, db.Channel);
    program.Translate(settings);
    const TChannelModel channels(db, row);
    const TChannelPages pages(db.All, channels, texts, args.Files[0], db.Now(),
                              args.Settings ? &settings : nullptr);
    return pages.SavePdf(args.Files[1], &error) ? 0 : Fail(error);
}

int Resave(TProgram& program, const TArgs& args) {
    QString error;
    // Opening brings the channel records into shape.
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    return program.Save(args.Files[1], &error) ? 0 : Fail(error);
}

// Reads the radio into the program's image and keeps the backup of it; false when the read did
// not complete.
bool ReadIntoProgram(TProgram& program, const TArgs& args) {
    if (!program.Exchange(TCliExchange::TKind::Read, args)) return false;
    TfMaindb& db = program.Db;
    QString error;
    if (!TBackups::Save(db.All, db.Settings, QStringLiteral("read"), db.Now(), &error))
        Err() << error << Qt::endl; // the read itself is not lost over it
    return true;
}

// OUT is written only after a completed read, so a failed read leaves no file behind.
int ReadRadio(TProgram& program, const TArgs& args) {
    if (args.Ports.size() > 1) {
        if (!QDir().mkpath(args.Files[0]))
            return Fail(FileErrorText(args.Files[0], QStringLiteral("is no folder")));
        return program.Fleet(TFleetRadio::TTask::Read, args);
    }
    if (!ReadIntoProgram(program, args)) return ExitFailed;
    QString error;
    return program.Save(args.Files[0], &error) ? 0 : Fail(error);
}

int WriteRadio(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    if (args.Ports.size() > 1 || args.Verify) {
        program.Db.Document.SetFileName(args.Files[0]);
        TArgs fleet = args;
        if (fleet.Ports.isEmpty()) fleet.Ports << program.Db.Settings.PortName;
        return program.Fleet(
            args.Verify ? TFleetRadio::TTask::WriteVerify : TFleetRadio::TTask::Write, fleet);
    }
    return program.Exchange(TCliExchange::TKind::Write, args) ? 0 : ExitFailed;
}

int ExportCsv(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    TfMaindb& db = program.Db;
    std::vector<int> channels(size_t(std::max(0, db.All.ChannelCount)));
    std::iota(channels.begin(), channels.end(), 1);
    const QString text = TChirpCsv::Export(db.All, db.Channel, channels, QLatin1Char(','));
    if (args.Files.size() == 1) {
        Out() << text;
        return 0;
    }
    return SaveFileSafely(args.Files[1], text.toUtf8(), &error) ? 0 : Fail(error);
}

// OUT is written only when at least one row was taken.
int ImportCsv(TProgram& program, const TArgs& args) {
    QFile file(args.Files[0]);
    QString error;
    if (!OpenRegularFile(file, &error)) return Fail(error);
    const QString text = QString::fromUtf8(file.readAll());
    if (!program.Open(args.Files[1], &error)) return Fail(error);
    TfMaindb& db = program.Db;
    const TChirpCsv::TImport import = TChirpCsv::Read(db.All, db.Language, text);
    Err() << TChirpCsv::Summary(db.Language, import, false) << Qt::endl;
    if (import.Rows.empty()) return ExitFailed;
    db.Document.Edit(TImageChange::WholeImage(),
                     [&](TALL& all) { TChirpCsv::Store(all, import.Rows); });
    return program.Save(args.Files[2], &error) ? 0 : Fail(error);
}

// The differences of b from a in the grid's and the settings' English texts, one a line.
int PrintDifferences(const TALL& a, const TALL& b, const TDiffOptions& options,
                     const QString& nameA, const QString& nameB) {
    const TImageDiff diff(TChannelRow(), TLanguage().Channel);
    const std::vector<TDifference> differences = diff.Compare(a, b, options);
    for (const TDifference& difference : differences)
        Out() << TImageDiff::Line(difference, nameA, nameB) << '\n';
    return differences.empty() ? 0 : ExitDifferent;
}

int Diff(TProgram& program, const TArgs& args) {
    TProgram other;
    QString error;
    if (!program.Open(args.Files[0], &error) || !other.Open(args.Files[1], &error))
        return Fail(error);
    return PrintDifferences(program.Db.All, other.Db.All, {}, args.Files[0], args.Files[1]);
}

// The radio against the file, as a write of the file would have left it.
int Verify(TProgram& program, const TArgs& args) {
    QString error;
    if (!program.Open(args.Files[0], &error)) return Fail(error);
    TProgram radio;
    if (!ReadIntoProgram(radio, args)) return ExitTrouble;
    return PrintDifferences(program.Db.All, radio.Db.All, AsWritten, args.Files[0],
                            QStringLiteral("the radio"));
}

// Every port with its device, then what keeps the cable from working, one line each.
int Ports(TProgram& program, const TArgs&) {
    TPortTexts texts;
    program.Translate(texts);
    const std::vector<TPortInfo> ports = ListPorts(program.Db.Settings);
    for (const TPortInfo& port : ports)
        Out() << texts.Line(port) << '\n';
    for (const QString& problem : texts.Problems(ports, UnboundUsbSerialAdapters()))
        Out() << problem << '\n';
    return 0;
}

struct TCommand {
    const char* name;
    int argCount;
    const char* options; // the options it takes, separated by blanks
    int (*run)(TProgram&, const TArgs&);
    int optionalCount = 0; // files that may follow the required ones
    int output = -1;       // the position of the file it writes, after its inputs; -1: none
    int usageStatus = ExitUsage;
};
const TCommand Commands[] = {
    {"new", 1, "", New},
    {"channels", 1, "", Channels},
    {"info", 1, "", Info},
    {"settings", 1, "", Settings},
    {"apply", 3, "", Apply, 0, 2},
    {"resave", 2, "", Resave, 0, 1},
    {"print", 2, "--settings", Print, 0, 1},
    {"read", 1, "--port --stall-report", ReadRadio},
    {"write", 1, "--port --force --verify --stall-report", WriteRadio},
    {"export-csv", 1, "", ExportCsv, 1, 1},
    {"import-csv", 3, "", ImportCsv, 0, 2},
    {"diff", 2, "", Diff, 0, -1, ExitTrouble},
    {"verify", 1, "--port", Verify, 0, -1, ExitTrouble},
    {"ports", 0, "", Ports},
};

// Splits the arguments after the command's name into files and the options it takes; false on
// an option it does not take or a --port without a value.
bool ParseArgs(const TCommand& command, const QStringList& words, TArgs& args) {
    const QStringList known = QString::fromLatin1(command.options).split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QLatin1String("--"))) {
            args.Files << word;
            continue;
        }
        if (!known.contains(word)) return false;
        if (word == QLatin1String("--port")) {
            if (++i == words.size()) return false;
            // A port given twice would be refused by the port itself half-way.
            if (args.Ports.contains(words[i], Qt::CaseInsensitive)) return false;
            args.Ports << words[i];
        }
        args.Force = args.Force || word == QLatin1String("--force");
        args.Verify = args.Verify || word == QLatin1String("--verify");
        args.StallReport = args.StallReport || word == QLatin1String("--stall-report");
        args.Settings = args.Settings || word == QLatin1String("--settings");
    }
    return args.Files.size() >= command.argCount &&
           args.Files.size() <= command.argCount + command.optionalCount;
}

// An output that is one of the inputs would destroy that input: the command is refused
// before anything is read or written. Files are compared, not names.
QString OutputClash(const TCommand& command, const TArgs& args) {
    if (command.output < 0 || command.output >= args.Files.size()) return QString();
    const QString& output = args.Files[command.output];
    for (int i = 0; i < command.output; ++i)
        if (SameFile(args.Files[i], output))
            return FileErrorText(
                output,
                QStringLiteral("is the same file as %1; nothing written").arg(args.Files[i]));
    return QString();
}

// Runs the command; bad input is told and ends it, it never escapes as an exception.
int RunCommand(const TCommand& command, const TArgs& args) {
    const QString clash = OutputClash(command, args);
    if (!clash.isEmpty()) return Fail(clash);
    TProgram program;
    int status = ExitFailed;
    try {
        status = command.run(program, args);
    } catch (const std::exception& failure) {
        Err() << QString::fromLocal8Bit(failure.what()) << Qt::endl;
    }
    QString reason;
    if (!OutputWritten(&reason)) return Fail(reason);
    return status;
}

// Drawing the printout needs the fonts of a GUI application; the offscreen platform gives them
// without a display, so the tool prints on servers and in CI as well.
std::unique_ptr<QCoreApplication> StartApplication(int& argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
    const std::unique_ptr<QCoreApplication> app = StartApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZP-407NE"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << Usage;
        QString reason;
        return OutputWritten(&reason) ? 0 : Fail(reason);
    }
    for (const TCommand& command : Commands) {
        if (args.value(0) != QLatin1String(command.name)) continue;
        TArgs parsed;
        if (ParseArgs(command, args.mid(1), parsed)) return RunCommand(command, parsed);
        Err() << Usage;
        return command.usageStatus;
    }
    Err() << Usage;
    return ExitUsage;
}
