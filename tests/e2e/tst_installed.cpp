/*
 * Installs the build with `cmake --install` into a temporary DESTDIR root, then checks the
 * installed tree as a desktop user would meet it: every expected file is in place, the desktop
 * entry and metadata pass their validators, the manual page covers the tool's help, and the
 * installed programs run with a fresh home. QtTest runs the slots in the order they are declared.
 * initTestCase must come first, because it installs the tree and records its listing. The last
 * slot compares a new listing with that record, so any earlier test that writes under the root
 * fails it. The tests share one temporary folder, and the settings file one test creates is
 * deleted before the next test starts.
 */
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The programs as a package installs them: `cmake --install` into a temporary root (DESTDIR),
// every file where the desktop looks for it, then the installed programs run from there by a
// user with a fresh home folder, reading the shipped files and writing only the user's own.
class TstInstalled : public QObject {
    Q_OBJECT

    QTemporaryDir Temp;
    // Set once in initTestCase; sizes and modification times are part of it, so rewriting a file,
    // even with the same bytes, counts as a change.
    QString Snapshot; // the installed tree as installed

    QString Root() const { return Temp.filePath(QStringLiteral("root")); }
    // The install uses prefix /usr under DESTDIR, so Installed("bin/zp407ne") gives
    // <temp>/root/usr/bin/zp407ne.
    QString Installed(const QString& path) const { return Root() + "/usr/" + path; }
    QString Home() const { return Temp.filePath(QStringLiteral("home")); }
    QString UserSettings() const { return Home() + "/.config/ZP-407NE/SysInfo.Ini"; }

    // Every file and folder below the root with its size and time.
    QString Listing() const {
        QStringList lines;
        // Hidden entries are included so a dotfile left in the tree is caught; NoDotAndDotDot
        // keeps "." and ".." out.
        QDirIterator it(Root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo& info = it.fileInfo();
            lines << QStringLiteral("%1 %2 %3")
                         .arg(info.filePath())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
        // The iterator does not guarantee an order, so the lines are sorted to make two listings
        // comparable.
        lines.sort();
        return lines.join('\n');
    }

    // A user's environment: no portable folder, the home folder's standard places.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These variables are removed so that only HOME below decides where the programs look for
        // and write user files.
        for (const char* name : {"ZP407NE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), Home());
        // Offscreen lets the GUI program start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    struct TRun {
        // Stays -1 when the program cannot start, runs past the timeout or crashes, so every
        // `status == 0` check fails in those cases.
        int status = -1;
        QByteArray out;
        QString err;
    };
    TRun Run(const QString& program, const QStringList& args,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) const {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        TRun run;
        // waitForFinished also returns false when the program never started.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.status = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    TRun Cli(const QStringList& args) const {
        return Run(Installed("bin/zp407ne-cli"), args, Environment());
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // cmake --install puts DESTDIR in front of every install path, so nothing is written under
        // the real /usr.
        env.insert(QStringLiteral("DESTDIR"), Root());
        const TRun run = Run(QStringLiteral(ZP_CMAKE),
                             {"--install", QStringLiteral(ZP_BUILD), "--prefix", "/usr"}, env);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        Snapshot = Listing();
    }

    void filesWhereTheDesktopFindsThem() {
        QStringList paths = {"bin/zp407ne",
                             "bin/zp407ne-cli",
                             "bin/zp407ne-sim",
                             "share/zp407ne/English.Ini",
                             "share/zp407ne/Chinese.Ini",
                             "share/zp407ne/SysInfo.Ini",
                             "share/applications/org.zp407ne.zp407ne.desktop",
                             "share/metainfo/org.zp407ne.zp407ne.metainfo.xml",
                             "share/man/man1/zp407ne.1.gz",
                             "share/man/man1/zp407ne-cli.1.gz",
                             "share/man/man1/zp407ne-sim.1.gz",
                             "share/doc/zp407ne/99-zp407ne.rules",
                             "share/doc/zp407ne/copyright",
                             "share/doc/zp407ne/changelog.gz"};
        // One PNG per hicolor size folder, e.g. share/icons/hicolor/48x48/apps/zp407ne.png.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            paths << QStringLiteral("share/icons/hicolor/%1x%1/apps/zp407ne.png").arg(size);
        for (const QString& path : paths)
            QVERIFY2(QFileInfo(Installed(path)).isFile(), qPrintable(path + " is missing"));
        QVERIFY(QFileInfo(Installed("bin/zp407ne")).isExecutable());
    }

    void desktopEntryAndMetadataValidate() {
        const TRun entry = Run(QStringLiteral("desktop-file-validate"),
                               {Installed("share/applications/org.zp407ne.zp407ne.desktop")});
        // desktop-file-validate can print warnings and still exit 0, so its output must also be
        // empty.
        QVERIFY2(entry.status == 0 && entry.out.isEmpty(), entry.out.constData());
        const TRun metadata = Run(
            QStringLiteral("appstreamcli"),
            {"validate", "--no-net", Installed("share/metainfo/org.zp407ne.zp407ne.metainfo.xml")});
        QVERIFY2(metadata.status == 0, metadata.out.constData());
    }

    // Every command and option that --help lists has its paragraph in the manual page.
    void manualPageListsEveryCommand() {
        const TRun help = Cli({"--help"});
        QCOMPARE(help.status, 0);
        const TRun page =
            Run(QStringLiteral("gzip"), {"-dc", Installed("share/man/man1/zp407ne-cli.1.gz")});
        QCOMPARE(page.status, 0);
        QStringList names;
        // Matches the help's usage lines indented by two spaces, e.g. "  zp407ne-cli new ...", and
        // captures the command name.
        static const QRegularExpression command(QStringLiteral("^  zp407ne-cli ([a-z-]+)"),
                                                QRegularExpression::MultilineOption);
        for (auto it = command.globalMatch(QString::fromUtf8(help.out)); it.hasNext();)
            names << it.next().captured(1);
        // Without this floor, a help format the pattern no longer matches would leave names empty
        // and the loop below would pass with nothing checked.
        QVERIFY(names.size() >= 12);
        static const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"),
                                               QRegularExpression::MultilineOption);
        for (auto it = option.globalMatch(QString::fromUtf8(help.out)); it.hasNext();)
            names << it.next().captured(1).replace(QStringLiteral("-"), QStringLiteral("\\-"));
        const QString text = QString::fromUtf8(page.out);
        for (const QString& name : names) {
            const QRegularExpression paragraph(
                QStringLiteral("^\\.TP\\n\\.B[IR]? %1\\b").arg(QRegularExpression::escape(name)),
                QRegularExpression::MultilineOption);
            QVERIFY2(text.contains(paragraph), qPrintable(name + " is not in the manual page"));
        }
    }

    // The tool reads the shipped files, and a language chosen in the user's settings.
    void toolRunsFromTheInstalledFolders() {
        const QString data = Temp.filePath(QStringLiteral("new.dat"));
        // On its first run in a fresh home, the tool leaves a user settings file byte-for-byte
        // equal to the shipped SysInfo.Ini, which the next line checks.
        TRun run = Cli({"new", data});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(ReadFile(UserSettings()), ReadFile(Installed("share/zp407ne/SysInfo.Ini")));
        run = Cli({"settings", data});
        QVERIFY2(run.status == 0 && run.out.contains("[Optional Function]"), qPrintable(run.err));
        run = Cli({"export-csv", data});
        QVERIFY2(run.status == 0 && run.out.startsWith("Location,Name,Frequency,"),
                 qPrintable(run.err));
        QFile settings(UserSettings());
        QVERIFY(settings.open(QIODevice::Append));
        // Added after the copied contents; the channels header is then expected in Chinese.
        settings.write("Language_ID=1\n");
        settings.close();
        run = Cli({"channels", data});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString header = QString::fromUtf8(run.out.left(run.out.indexOf('\n')));
        QVERIFY2(header.contains(QStringLiteral("接收频率")), qPrintable(header));
        // Deleted so that the next test starts again without a user settings file.
        QVERIFY(QFile::remove(UserSettings()));
    }

    // Started by a user with a fresh home and asked to end as a logout does: it finds its
    // language files and writes the user's settings file at exit.
    void programKeepsTheUsersSettings() {
        QProcess program;
        program.setProcessEnvironment(Environment());
        // The signal waits until the program listens for it.
        program.setChildProcessModifier([] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGTERM);
            ::sigprocmask(SIG_BLOCK, &set, nullptr);
        });
        program.start(Installed("bin/zp407ne"), QStringList());
        QVERIFY(program.waitForStarted());
        // On Unix terminate() sends SIGTERM, the signal a logout sends.
        program.terminate();
        QVERIFY(program.waitForFinished(60000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // NormalExit shows that the program ended by itself rather than being killed by the
        // signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("language file")), qPrintable(err));
        const QByteArray settings = ReadFile(UserSettings());
        // Both keys come from the settings the program wrote at exit into the fresh home.
        QVERIFY2(settings.contains("Language_SW=English|Chinese") && settings.contains("Com="),
                 settings.constData());
    }

    // Declared last, so it runs after every other test has used the installed programs.
    void nothingWrittenIntoTheInstalledFolders() { QCOMPARE(Listing(), Snapshot); }
};

// Uses a GUI-less application object; the GUI program only ever runs as a child process.
QTEST_GUILESS_MAIN(TstInstalled)
#include "tst_installed.moc"
