// Reads and writes the simulated radio (zp407ne-sim on a pseudo-terminal) through the real serial
// port: a whole read and a whole write with zp407ne-cli, reads that fail, and the forced-write
// question. Each run takes the protocol's own pauses, some seconds.

#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/DataFile.h"
#include "core/MacType.h"
#include "core/Maindb.h"
#include "core/RadioInfo.h"
#include "tools/cli/CliExchange.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int ReadBlocks = 297;
constexpr int WrittenBlocks = 295;
constexpr int DateStampSize = 7;
constexpr int RunMs = 90000;

QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Blocks from to to - 1 of a data file. The file holds blocks 1 to 297 after its 16-byte header,
// so a file offset is an image address.
QByteArray Blocks(const QByteArray& file, int from, int to) {
    return file.mid(from * BlockSize, (to - from) * BlockSize);
}

// A data file as the program holds it once the image has entered the document: channel records
// in their stored form.
QByteArray AsTaken(const QString& folder, const QByteArray& file) {
    TfMaindb db(folder + QLatin1Char('/'));
    TALL state = db.All;
    if (LoadDataImage(db.MacList, state, file) != TLoadResult::Accepted) return {};
    db.Document.Replace(state, true);
    return DataFileBytes(db.All);
}

// A program folder whose COM1 (COM2, ... when several are started) is a simulated radio.
class TRadio {
public:
    QTemporaryDir Home;
    std::vector<std::unique_ptr<QProcess>> Sims;

    ~TRadio() { Stop(); }

    QString Path(const QString& name) const { return Home.filePath(name); }

    // Starts the radio with the options and names its device in the settings file.
    bool Start(const QStringList& options) { return StartSeveral({options}); }

    // Starts a radio for each list of options, COM1 first, and names their devices in the
    // settings file.
    bool StartSeveral(const std::vector<QStringList>& radios) {
        QByteArray ports = "[SysInfo]\nCom=COM1\n[Ports]\n";
        for (const QStringList& options : radios) {
            Sims.push_back(std::make_unique<QProcess>());
            QProcess& sim = *Sims.back();
            sim.start(QStringLiteral(ZP_SIM), options);
            while (!sim.canReadLine() && sim.waitForReadyRead(10000)) {
            }
            const QByteArray device = sim.readLine().trimmed();
            if (device.isEmpty()) return false;
            ports += "COM" + QByteArray::number(int(Sims.size())) + '=' + device + '\n';
        }
        QFile ini(Path(QStringLiteral("SysInfo.Ini")));
        return ini.open(QIODevice::WriteOnly) && ini.write(ports) == ports.size();
    }

    // Stops the radios, which save their memory on the way out when --save was given.
    void Stop() {
        for (const auto& sim : Sims) {
            if (sim->state() == QProcess::NotRunning) continue;
            sim->terminate();
            sim->waitForFinished(10000);
        }
    }

    struct TRun {
        int Status = -1;
        QString Err;
        QString Out;
    };

    TRun Cli(const QStringList& args) {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), Home.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(ZP_CLI), args);
        if (!cli.waitForFinished(RunMs)) return {};
        return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
                QString::fromUtf8(cli.readAllStandardError()),
                QString::fromUtf8(cli.readAllStandardOutput())};
    }

    // A consistent image as the program saves it after New, with channel records unlike any
    // default.
    QByteArray MakeDataFile(const QString& name) {
        if (Cli({QStringLiteral("new"), Path(name)}).Status != 0) return {};
        QByteArray file = ReadFile(Path(name));
        // The channel records: no derivation of a read touches them.
        for (int i = BlockSize; i < Addr::PresentMap; ++i)
            file[i] = char(i * 7 + i / BlockSize);
        QFile out(Path(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return {};
        return file;
    }
};

} // namespace

class TstCliRadio : public QObject {
    Q_OBJECT

    // The one backup of the kind in the program folder's backups, named after model, kind and
    // time.
    static QByteArray Backup(const TRadio& radio, const QString& kind) {
        const QDir folder(radio.Path(QStringLiteral("backups")));
        const QStringList names = folder.entryList({QStringLiteral("QX47_") + kind + "_*.dat"});
        if (names.size() != 1) return QByteArray("<none or several>");
        if (!QRegularExpression(QStringLiteral("^QX47_%1_\\d{8}-\\d{6}\\.dat$").arg(kind))
                 .match(names[0])
                 .hasMatch())
            return names[0].toUtf8();
        return ReadFile(folder.filePath(names[0]));
    }

private slots:
    void fullRead() {
        TRadio radio;
        const QByteArray image = radio.MakeDataFile(QStringLiteral("radio.dat"));
        QVERIFY(!image.isEmpty());
        QVERIFY(radio.Start({QStringLiteral("--image"), radio.Path(QStringLiteral("radio.dat"))}));

        const TRadio::TRun run =
            radio.Cli({QStringLiteral("read"), radio.Path(QStringLiteral("out.dat"))});
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.Err.contains(QStringLiteral("Reading Completed.")), qPrintable(run.Err));
        const QByteArray out = ReadFile(radio.Path(QStringLiteral("out.dat")));
        QCOMPARE(out.size(), image.size());
        QCOMPARE(out.left(BlockSize), image.left(BlockSize));
        QCOMPARE(Blocks(out, 1, ReadBlocks),
                 Blocks(AsTaken(radio.Home.path(), image), 1, ReadBlocks));
        QCOMPARE(Backup(radio, QStringLiteral("read")), out);
    }

    // The radio then holds our blocks, the date stamp of the write included. (Block 0 is in no
    // data file, so the files cannot show it.)
    void fullWrite() {
        TRadio radio;
        QByteArray image = radio.MakeDataFile(QStringLiteral("in.dat"));
        QVERIFY(!image.isEmpty());
        QVERIFY(radio.Start({QStringLiteral("--save"), radio.Path(QStringLiteral("saved.dat"))}));

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const TRadio::TRun run =
            radio.Cli({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("com1"),
                       radio.Path(QStringLiteral("in.dat"))});
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.Err.contains(QStringLiteral("Writing Completed.")), qPrintable(run.Err));
        radio.Stop();
        const QByteArray saved = ReadFile(radio.Path(QStringLiteral("saved.dat")));
        const QByteArray stamp = saved.mid(Addr::DateStamp, DateStampSize);
        const QDateTime written = QDateTime::fromString(
            FormatDateStamp(reinterpret_cast<const uint8_t*>(stamp.constData())),
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(written >= before && written <= QDateTime::currentDateTime());
        image = AsTaken(radio.Home.path(), image);
        image.replace(Addr::DateStamp, DateStampSize, stamp);
        QCOMPARE(Blocks(saved, 1, WrittenBlocks), Blocks(image, 1, WrittenBlocks));
        // The backup holds the image as it went out, stamp included.
        QCOMPARE(Blocks(Backup(radio, QStringLiteral("write")), 1, WrittenBlocks),
                 Blocks(image, 1, WrittenBlocks));
    }

    // A radio that holds another channel 7 and a serial number of its own: verify names the
    // channel only (a write never sends the serial number); after a write of the file, and its
    // new time stamp, nothing differs.
    void verifyBeforeAndAfterWrite() {
        TRadio radio;
        TfMaindb db(radio.Home.path() + QLatin1Char('/'));
        db.BuildStartImage();
        db.NewImage();
        TALL all = db.All;
        NewChannel(all, 7, QStringLiteral("145.5"));
        QString error;
        QVERIFY(SaveDataFile(all, radio.Path(QStringLiteral("file.dat")), &error));
        QString rx = QStringLiteral("146");
        WriteChannelField(all, 7, FieldCode::RxFreq, rx);
        WriteSerial(all, QStringLiteral("RADIO1"));
        QVERIFY(SaveDataFile(all, radio.Path(QStringLiteral("radio.dat")), &error));
        QVERIFY(radio.Start({QStringLiteral("--image"), radio.Path(QStringLiteral("radio.dat"))}));

        const QString file = radio.Path(QStringLiteral("file.dat"));
        TRadio::TRun run = radio.Cli({QStringLiteral("verify"), file});
        QCOMPARE(run.Status, 1);
        QCOMPARE(run.Out, QStringLiteral("Channel 7 RX Frequency: 145.50000 -> 146.00000\n"));

        QCOMPARE(radio.Cli({QStringLiteral("write"), file}).Status, 0);
        run = radio.Cli(
            {QStringLiteral("verify"), QStringLiteral("--port"), QStringLiteral("COM1"), file});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, QString());
    }

    // A read that fails is trouble, not a difference.
    void verifyWithoutRadio() {
        TRadio radio;
        QVERIFY(radio.Start({QStringLiteral("--model"), QStringLiteral("ABCD")}));
        QVERIFY(!radio.MakeDataFile(QStringLiteral("file.dat")).isEmpty());
        const TRadio::TRun run =
            radio.Cli({QStringLiteral("verify"), radio.Path(QStringLiteral("file.dat"))});
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.contains(QStringLiteral("Model Type Wrong.")), qPrintable(run.Err));
    }

    void failedReadSavesNothing_data() {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong model")
            << QStringList{QStringLiteral("--model"), QStringLiteral("ABCD")}
            << QStringLiteral("Model Type Wrong.");
        QTest::newRow("radio falls silent during the blocks")
            << QStringList{QStringLiteral("--silent-after"), QStringLiteral("20")}
            << QStringLiteral("Please check all connections and communication port settings.");
    }
    void failedReadSavesNothing() {
        QFETCH(QStringList, radioOptions);
        QFETCH(QString, message);
        TRadio radio;
        QVERIFY(radio.Start(radioOptions));
        const TRadio::TRun run =
            radio.Cli({QStringLiteral("read"), radio.Path(QStringLiteral("out.dat"))});
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        QVERIFY(!QFile::exists(radio.Path(QStringLiteral("out.dat"))));
    }

    // Only another model with as many channels raises the question; the built-in catalogue has
    // one model, so a second one is added here.
    void forcedWriteQuestionIsAnsweredNo() {
        TRadio radio;
        QVERIFY(radio.Start({QStringLiteral("--model"), QStringLiteral("QX48")}));
        TfMaindb db(radio.Home.path() + QLatin1Char('/'));
        db.BuildStartImage();
        db.NewImage();
        db.MacList.Add(std::make_unique<TMacType>(QStringLiteral("QX48"), QStringLiteral("QX48"),
                                                  db.All.ChannelCount));
        const auto image = db.All.Image;

        QString shown;
        QTextStream err(&shown);
        QVERIFY(!TCliExchange(db, TCliExchange::TKind::Write, {}, err).Run());
        err.flush();
        QCOMPARE(shown.trimmed(),
                 db.Language.ModError + db.Language.Modforce + QLatin1String(" No"));
        QVERIFY(db.All.Image == image);
    }

    // Five radios at once: one falls silent in the middle of the write, one is another model,
    // one keeps its old map of the channels present, the other two are written and verified all the
    // same.
    void writeSeveralRadiosAtOnce() {
        if (qEnvironmentVariableIsSet("ZP_FLEET_APART")) QSKIP("run as tst_cliradio_fleet");
        TRadio radio;
        QByteArray image = radio.MakeDataFile(QStringLiteral("in.dat"));
        QVERIFY(!image.isEmpty());
        QVERIFY(
            radio.Cli({QStringLiteral("new"), radio.Path(QStringLiteral("other.dat"))}).Status ==
            0);
        const QByteArray other = ReadFile(radio.Path(QStringLiteral("other.dat")));
        QVERIFY(radio.StartSeveral(
            {{QStringLiteral("--save"), radio.Path(QStringLiteral("saved1.dat"))},
             {QStringLiteral("--silent-after"), QStringLiteral("100")},
             {QStringLiteral("--model"), QStringLiteral("ABCD"), QStringLiteral("--image"),
              radio.Path(QStringLiteral("other.dat")), QStringLiteral("--save"),
              radio.Path(QStringLiteral("saved3.dat"))},
             {QStringLiteral("--save"), radio.Path(QStringLiteral("saved4.dat"))},
             {QStringLiteral("--stuck-block"), QString::number(Addr::PresentMap / BlockSize)}}));

        const TRadio::TRun run =
            radio.Cli({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("COM1"),
                       QStringLiteral("--port"), QStringLiteral("COM2"), QStringLiteral("--port"),
                       QStringLiteral("COM3"), QStringLiteral("--port"), QStringLiteral("com4"),
                       QStringLiteral("--port"), QStringLiteral("COM5"), QStringLiteral("--verify"),
                       radio.Path(QStringLiteral("in.dat"))});
        QCOMPARE(run.Status, 2);
        const QStringList rows = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 6);
        QVERIFY2(rows[0].startsWith(QStringLiteral("Port")), qPrintable(run.Out));
        const QString verified = QStringLiteral("SIM407NE00000001  written, verified");
        QVERIFY2(rows[1].startsWith(QStringLiteral("COM1")) && rows[1].contains(verified),
                 qPrintable(run.Out));
        QVERIFY2(rows[2].startsWith(QStringLiteral("COM2")) &&
                     rows[2].contains(QStringLiteral(
                         "Please check all connections and communication port settings.")),
                 qPrintable(run.Out));
        QVERIFY2(rows[3].startsWith(QStringLiteral("COM3")) &&
                     rows[3].contains(QStringLiteral("Model Type Wrong.")),
                 qPrintable(run.Out));
        QVERIFY2(rows[4].startsWith(QStringLiteral("COM4")) && rows[4].contains(verified),
                 qPrintable(run.Out));
        QVERIFY2(rows[5].startsWith(QStringLiteral("COM5")) &&
                     rows[5].contains(QStringLiteral("written, not verified: the radio holds")),
                 qPrintable(run.Out));
        // Not a terminal: a line every 10 %, and the result at the end.
        QVERIFY2(run.Err.contains(QStringLiteral("COM4     100%  written, verified")),
                 qPrintable(run.Err));

        radio.Stop();
        const QByteArray first = ReadFile(radio.Path(QStringLiteral("saved1.dat")));
        image = AsTaken(radio.Home.path(), image);
        image.replace(Addr::DateStamp, DateStampSize, first.mid(Addr::DateStamp, DateStampSize));
        QCOMPARE(Blocks(first, 1, WrittenBlocks), Blocks(image, 1, WrittenBlocks));
        QCOMPARE(Blocks(ReadFile(radio.Path(QStringLiteral("saved4.dat"))), 1, WrittenBlocks),
                 Blocks(image, 1, WrittenBlocks));
        // Nothing was written to the other model.
        QCOMPARE(Blocks(ReadFile(radio.Path(QStringLiteral("saved3.dat"))), 1, ReadBlocks),
                 Blocks(other, 1, ReadBlocks));
    }

    // Each radio into a new file named after its serial number: a name that is taken gets a
    // suffix, a blank serial number gives the port's name.
    void readSeveralRadiosIntoFolder() {
        if (qEnvironmentVariableIsSet("ZP_FLEET_APART")) QSKIP("run as tst_cliradio_fleet");
        TRadio radio;
        QByteArray image = radio.MakeDataFile(QStringLiteral("a.dat"));
        QVERIFY(!image.isEmpty());
        image.replace(Addr::Serial, 16, QByteArray("RADIO7").leftJustified(16, ' '));
        QByteArray blank = image;
        blank.replace(Addr::Serial, 16, QByteArray(16, ' '));
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(radio.Path(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(QStringLiteral("a.dat"), image));
        QVERIFY(write(QStringLiteral("blank.dat"), blank));
        QVERIFY(QDir(radio.Home.path()).mkdir(QStringLiteral("out")));
        QVERIFY(write(QStringLiteral("out/RADIO7.dat"), "keep"));
        QVERIFY(radio.StartSeveral(
            {{QStringLiteral("--image"), radio.Path(QStringLiteral("a.dat"))},
             {QStringLiteral("--image"), radio.Path(QStringLiteral("a.dat"))},
             {QStringLiteral("--image"), radio.Path(QStringLiteral("blank.dat"))},
             {QStringLiteral("--model"), QStringLiteral("ABCD")}}));

        const TRadio::TRun run =
            radio.Cli({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("COM1"),
                       QStringLiteral("--port"), QStringLiteral("COM2"), QStringLiteral("--port"),
                       QStringLiteral("COM3"), QStringLiteral("--port"), QStringLiteral("COM4"),
                       radio.Path(QStringLiteral("out"))});
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Out.contains(QStringLiteral("Model Type Wrong.")), qPrintable(run.Out));
        const QDir out(radio.Path(QStringLiteral("out")));
        QCOMPARE(out.entryList(QDir::Files),
                 (QStringList{QStringLiteral("COM3.dat"), QStringLiteral("RADIO7-2.dat"),
                              QStringLiteral("RADIO7-3.dat"), QStringLiteral("RADIO7.dat")}));
        QCOMPARE(ReadFile(out.filePath(QStringLiteral("RADIO7.dat"))), QByteArray("keep"));
        for (const QString& name : {QStringLiteral("RADIO7-2.dat"), QStringLiteral("RADIO7-3.dat")})
            QCOMPARE(Blocks(ReadFile(out.filePath(name)), 1, ReadBlocks),
                     Blocks(AsTaken(radio.Home.path(), image), 1, ReadBlocks));
        QCOMPARE(Blocks(ReadFile(out.filePath(QStringLiteral("COM3.dat"))), 1, ReadBlocks),
                 Blocks(AsTaken(radio.Home.path(), blank), 1, ReadBlocks));
        QVERIFY2(run.Out.contains(QStringLiteral("saved as ") +
                                  out.filePath(QStringLiteral("COM3.dat"))),
                 qPrintable(run.Out));
        // Every read is also kept as a backup.
        QCOMPARE(QDir(radio.Path(QStringLiteral("backups")))
                     .entryList({QStringLiteral("QX47_read_*.dat")})
                     .size(),
                 3);
    }
};

QTEST_GUILESS_MAIN(TstCliRadio)
#include "tst_cliradio.moc"
