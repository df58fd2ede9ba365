// Unsaved work survives a kill. The program runs in a child process (this executable started
// with --program: the program's main window on ZP407NE_HOME, worked with a user's keys), opens a
// file, types a frequency into the grid and is killed with SIGKILL. The next start offers the
// changes: Yes opens them as a modified image with the file name, byte for byte as edited; No
// keeps them as a backup. In the running program the copy follows the unsaved changes.

#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/Maindb.h"
#include "core/Recovery.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"

#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

const QString ProgramMode = QStringLiteral("--program");

QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child: opens file.dat of the program folder, types 446.5 into channel 3's RX cell, keeps
// the image it then holds as expected.dat (beside the program's own files), says "edited" and
// waits to be killed.
int RunProgram() {
    TfMaindb db(TFilePlaces::OfThisRun());
    TfMainFrm frm(db);
    frm.show();
    QCoreApplication::processEvents();
    TFileDialog::QueueFileName(db.Settings.Places.UserFolder + QStringLiteral("file.dat"));
    frm.RunCommand(Command::Open);
    auto* grid = frm.findChild<QTableView*>(QStringLiteral("gvChs"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    for (const QChar key : QStringLiteral("446.5"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter in a queued call
    if (!db.Document.Modified()) return 1;
    QFile expected(db.Settings.Places.UserFolder + QStringLiteral("expected.dat"));
    if (!expected.open(QIODevice::WriteOnly) || expected.write(DataFileBytes(db.All)) < 0) return 1;
    expected.close();
    QTextStream(stdout) << "edited" << Qt::endl;
    return QApplication::exec();
}

} // namespace

class TstRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TfMaindb> Db;
    std::unique_ptr<TfMainFrm> Frm;

    QString Path(const QString& name) const { return Folder->filePath(name); }

    // A program folder with a data file; the program edits it and is killed.
    void EditAndKill() {
        TfMaindb db(Folder->path() + QLatin1Char('/'));
        db.BuildStartImage();
        db.NewImage();
        QVERIFY(SaveDataFile(db.All, Path(QStringLiteral("file.dat")), nullptr));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), Folder->path());
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {ProgramMode});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() != QProcess::Running,
                                 20000);
        QCOMPARE(program.readLine(), QByteArray("edited\n"));
        const QString copy =
            Path(QStringLiteral("recovery/recovery-%1.dat").arg(program.processId()));
        QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
        ::kill(pid_t(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    }

    // The program started again, answering the recovery question.
    void Start(int answer) {
        TMessageBoxSeam::QueueAnswer(answer);
        Db = std::make_unique<TfMaindb>(Folder->path() + QLatin1Char('/'));
        Frm = std::make_unique<TfMainFrm>(*Db);
        Frm->show();
        QCoreApplication::processEvents();
    }

    QStringList Files(const QString& folder) const {
        return QDir(Path(folder)).entryList(QDir::Files);
    }

private slots:
    void init() {
        qputenv("ZP407NE_HOME", QByteArray()); // set below, for this process too
        Folder = std::make_unique<QTemporaryDir>();
        qputenv("ZP407NE_HOME", Folder->path().toLocal8Bit());
    }

    void cleanup() {
        Frm.reset();
        Db.reset();
        TMessageBoxSeam::Reset();
        TFileDialog::Reset();
        Folder.reset();
    }

    void restoredAfterKill() {
        EditAndKill();
        if (QTest::currentTestFailed()) return;
        Start(MessageResult::Yes);
        const std::vector<TMessageBoxSeam::TShown> shown = TMessageBoxSeam::TakeShown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].Text.startsWith(QStringLiteral("Restore the unsaved changes to %1 from ")
                                              .arg(Path(QStringLiteral("file.dat")))),
                 qPrintable(shown[0].Text));
        QCOMPARE(DataFileBytes(Db->All), ReadFile(Path(QStringLiteral("expected.dat"))));
        QVERIFY(Db->Document.Modified());
        QCOMPARE(Db->Document.FileName(), Path(QStringLiteral("file.dat")));
        // This run keeps the changes now; the old copy is gone.
        QCOMPARE(Files(QStringLiteral("recovery")),
                 QStringList{QFileInfo(TRecovery::Path(Db->Settings)).fileName()});
    }

    void keptAsBackupWhenDeclined() {
        EditAndKill();
        if (QTest::currentTestFailed()) return;
        Start(MessageResult::No);
        QCOMPARE(TMessageBoxSeam::TakeShown().size(), size_t(1));
        QVERIFY(!Db->Document.Modified());
        QVERIFY(Files(QStringLiteral("recovery")).isEmpty());
        const QStringList backups = Files(QStringLiteral("backups"));
        QCOMPARE(backups.size(), 1);
        QVERIFY2(backups[0].startsWith(QStringLiteral("QX47_recovered_")), qPrintable(backups[0]));
        QCOMPARE(ReadFile(Path(QStringLiteral("backups/") + backups[0])),
                 ReadFile(Path(QStringLiteral("expected.dat"))));
        // Nothing is offered twice.
        Frm.reset();
        Start(MessageResult::Yes);
        QVERIFY(TMessageBoxSeam::TakeShown().empty());
    }

    // The copy is there exactly while the image holds unsaved changes, with the file name, and
    // goes with a save, an undo back to the saved state and a normal end.
    void copyFollowsUnsavedChanges() {
        Start(MessageResult::Yes);
        QVERIFY(TMessageBoxSeam::TakeShown().empty());
        const QString copy = TRecovery::Path(Db->Settings);
        const auto edit = [this] {
            Db->Document.Edit(TImageChange::Channel(1),
                              [](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        };
        QVERIFY(!QFileInfo::exists(copy));
        edit();
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(ReadFile(copy).left(DataFileSize), DataFileBytes(Db->All));
        Db->Document.Undo();
        QVERIFY(!QFileInfo::exists(copy));
        Db->Document.Redo();
        TFileDialog::QueueFileName(Path(QStringLiteral("saved.dat")));
        Frm->RunCommand(Command::Save);
        QVERIFY(!Db->Document.Modified());
        QVERIFY(!QFileInfo::exists(copy));
        Db->Document.Edit(TImageChange::Channel(3),
                          [](TALL& all) { NewChannel(all, 3, QStringLiteral("147")); });
        const QByteArray first = DataFileBytes(Db->All);
        Db->Document.Edit(TImageChange::Channel(2),
                          [](TALL& all) { NewChannel(all, 2, QStringLiteral("146")); });
        QVERIFY(ReadFile(copy).contains(("File=" + Path(QStringLiteral("saved.dat"))).toUtf8()));
        // The second edit waits for the two seconds after the first copy to be over.
        QCOMPARE(ReadFile(copy).left(DataFileSize), first);
        auto* quiet = Frm->findChild<QTimer*>(QStringLiteral("RecoveryQuiet"));
        QVERIFY(quiet && quiet->isActive());
        quiet->start(0); // the two seconds are over
        QTRY_COMPARE(ReadFile(copy).left(DataFileSize), DataFileBytes(Db->All));
        Frm.reset();
        QVERIFY(!QFileInfo::exists(copy));
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 2 && ProgramMode == QLatin1String(argv[1])) return RunProgram();
    TstRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
