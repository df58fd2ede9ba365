/*
 * Checks the file-access layer against failing devices and unusual paths. WriteWhole is driven
 * through TFailDevice, which has room for only a set number of bytes. SaveFileSafely is run
 * against real paths in one temporary folder: a file with set permissions, a link, special files,
 * a path under a regular file, and a file-size limit set in a forked child. After a save, the
 * folder is listed to see that only the expected names remain, and init empties the folder before
 * every test. The last test checks that OpenRegularFile and LoadDataFile refuse a FIFO, and that
 * OpenRegularFile refuses /dev/zero.
 */
#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "tests/support/FailDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

// Saving never leaves a half-written file, and only regular files are read or replaced.
class TstFileAccess : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

    QString Path(const QString& name) const { return Dir.filePath(name); }

    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        // A file that cannot be opened reads as "<missing>", so it never equals an empty file or
        // the expected contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The folder holds nothing but the given names: no temporary file was left behind.
    void OnlyFiles(const QStringList& names) {
        // Hidden and system entries are listed too, so a dot-named temporary file or a dangling
        // link would be counted.
        QStringList present =
            QDir(Dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        present.sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(present, expected);
    }
    // Makes a special file of the given kind at path; false when this machine does not allow it.
    static bool MakeSpecial(const QString& kind, const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo")) return ::mkfifo(name.constData(), 0644) == 0;
        if (kind == QLatin1String("device")) // a copy of /dev/full
            return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
        if (kind == QLatin1String("folder")) return QDir().mkdir(path);
        // a loop of two links
        return QFile::link(path + QStringLiteral(".b"), path) &&
               QFile::link(path, path + QStringLiteral(".b"));
    }

private slots:
    void init() {
        // Dir is one folder for all tests, so init removes what the last test left: folders
        // recursively, and everything else, links included, with QFile::remove.
        for (const QString& name :
             QDir(Dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            QFileInfo(Path(name)).isDir() ? void(QDir(Path(name)).removeRecursively())
                                          : void(QFile::remove(Path(name)));
    }

    void writeWholeStopsAtTheFirstFailure_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("written");
        // 50 bytes go in chunks of 7 into room for 100; the row expects WriteWhole to keep writing
        // after each short write until all 50 bytes are in.
        QTest::newRow("short writes add up") << 100 << 7 << true;
        QTest::newRow("full at once") << 0 << 100 << false;
        // With room for 40 of the 50 bytes, the write must fail after exactly 40 are taken, and
        // the device's reason must be passed on.
        QTest::newRow("full after 40 bytes") << 40 << 16 << false;
    }
    void writeWholeStopsAtTheFirstFailure() {
        QFETCH(int, capacity);
        QFETCH(int, chunk);
        QFETCH(bool, written);
        TFailDevice device(capacity, chunk);
        const QByteArray data(50, 'x');
        QString reason;
        QCOMPARE(WriteWhole(device, data, &reason), written);
        if (written) {
            QCOMPARE(device.Taken, data);
            return;
        }
        QCOMPARE(device.Taken.size(), capacity);
        QCOMPARE(reason, QStringLiteral("No space left on device"));
    }

    void saveReplacesTheFileWhole() {
        const QString target = Path(QStringLiteral("t.dat"));
        WriteFile(target, "old contents");
        // The mode set to 0640 before the save must still be on the file afterwards, so the
        // replacement keeps the old file's permissions.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        QString error;
        QVERIFY2(SaveFileSafely(target, "new", &error), qPrintable(error));
        QCOMPARE(ReadFile(target), QByteArray("new"));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        QCOMPARE(after.st_mode & 0777, mode_t(0640));
        OnlyFiles({QStringLiteral("t.dat")});
    }

    // A link is followed: the file it names gets the data, the link stays a link.
    void saveFollowsALink() {
        WriteFile(Path(QStringLiteral("real.dat")), "old");
        QVERIFY(QFile::link(Path(QStringLiteral("real.dat")), Path(QStringLiteral("link.dat"))));
        QString error;
        QVERIFY2(SaveFileSafely(Path(QStringLiteral("link.dat")), "new", &error),
                 qPrintable(error));
        QVERIFY(QFileInfo(Path(QStringLiteral("link.dat"))).isSymLink());
        QCOMPARE(ReadFile(Path(QStringLiteral("real.dat"))), QByteArray("new"));
    }

    void saveRefusesSpecialFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("device node") << "device"
                                     << "not a regular file";
        QTest::newRow("folder") << "folder"
                                << "not a regular file";
        QTest::newRow("loop of links") << "loop"
                                       << "too many levels of symbolic links";
    }
    void saveRefusesSpecialFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString target = Path(QStringLiteral("special"));
        // The system may refuse to make a device node or FIFO; such rows are skipped rather than
        // failed.
        if (!MakeSpecial(kind, target)) QSKIP("this machine does not allow making such a file");
        const QFileInfo before(target);
        QString error;
        QVERIFY(!SaveFileSafely(target, "data", &error));
        // The message must hold both the reason and the full target path.
        QVERIFY2(error.contains(reason) && error.contains(target), qPrintable(error));
        const QFileInfo after(target);
        // The special file is still there as it was: a link stays a link, and nothing became a
        // regular file.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QVERIFY(!after.isFile());
    }

    // The message names the folder that takes no new file, not the file.
    void saveIntoAFolderThatTakesNoFiles() {
        WriteFile(Path(QStringLiteral("plain")), "keep");
        QString error;
        QVERIFY(!SaveFileSafely(Path(QStringLiteral("plain/t.dat")), "new", &error));
        // Because "plain" is a regular file, plain/t.dat has no folder; OnlyFiles then shows that
        // plain was kept and no temporary file was left.
        QVERIFY2(error.contains(QStringLiteral("folder ") + Path(QStringLiteral("plain"))),
                 qPrintable(error));
        OnlyFiles({QStringLiteral("plain")});
    }

    // The save runs in a child whose files may not grow beyond 1000 bytes, as on a full disk.
    void saveBeyondTheFileSizeLimitKeepsTheOldFile() {
        const QString target = Path(QStringLiteral("t.dat"));
        const QByteArray old(3000, 'o');
        WriteFile(target, old);
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = ::fork();
        // In the child, the read end is closed, and SIGXFSZ is ignored, so a write past the limit
        // fails with an error instead of ending the process; the limit applies to the child only.
        if (child == 0) {
            ::close(pipe[0]);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            QString error;
            // The old file is 3000 bytes, already past the limit; the save of DataFileSize bytes
            // is expected to hit the limit and leave the old file whole.
            const bool saved = SaveFileSafely(target, QByteArray(DataFileSize, 'n'), &error);
            // The child reports through the pipe and leaves with _exit, so no test-framework
            // cleanup or exit handlers run in the copied process.
            const QByteArray report = (saved ? "saved" : "failed: ") + error.toUtf8();
            ::write(pipe[1], report.constData(), size_t(report.size()));
            ::_exit(0);
        }
        ::close(pipe[1]);
        QByteArray report;
        char buffer[512];
        // The parent has closed its write end, so read returns 0 once the child exits and the loop
        // ends.
        for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, int(count));
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The report must name the file-size error; "saved" or any other message fails the test.
        QVERIFY2(report.startsWith("failed: ") && report.contains("File too large"),
                 report.constData());
        QCOMPARE(ReadFile(target), old);
        OnlyFiles({QStringLiteral("t.dat")});
    }

    // A FIFO would block the reader forever, a device would feed it without end.
    void onlyRegularFilesAreOpened() {
        const QString fifo = Path(QStringLiteral("fifo.dat"));
        QVERIFY(MakeSpecial(QStringLiteral("fifo"), fifo));
        QFile file(fifo);
        QString error;
        QVERIFY(!OpenRegularFile(file, &error));
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
        TfMaindb db(Dir.path() + QLatin1Char('/'));
        db.BuildStartImage();
        TALL opened = db.All;
        // LoadDataFile refuses the FIFO with CannotOpen, and the opened copy keeps the start
        // image.
        QCOMPARE(LoadDataFile(db.MacList, opened, fifo, &error), TLoadResult::CannotOpen);
        QVERIFY(opened.Image == db.All.Image);
        QFile zero(QStringLiteral("/dev/zero"));
        QVERIFY(!OpenRegularFile(zero, &error));
    }
};

QTEST_GUILESS_MAIN(TstFileAccess)
#include "tst_fileaccess.moc"
