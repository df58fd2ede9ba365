/*
 * Checks how TFilePlaces chooses between a portable layout, with all files in one folder, and an
 * installed layout, with shipped and user folders kept apart. It also checks how TfMaindb and
 * SaveSettings use those places on a first and a later start. Each test runs inside the temporary
 * Root: init empties it, recreates usr/bin as the program folder and points the XDG variables at
 * Root/home, so installed user folders land there. Installed() gives no home folder, so Find
 * decides from the program folder alone.
 */
#include "core/FilePlaces.h"
#include "core/Maindb.h"
#include "core/SysSettings.h"

#include <QTemporaryDir>
#include <QtTest>

// Where the program's files live: portable in one folder or installed with the user's files in
// their own folders, and the first start of an installed program.
class TstFilePlaces : public QObject {
    Q_OBJECT

    QTemporaryDir Root;

    QString Path(const QString& name) const { return Root.filePath(name); }
    // Makes the parent folders first; a failed check leaves only this helper early, yet still
    // fails the running test.
    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An installed program under Root/usr with the user's folders in Root/home.
    TFilePlaces Installed() const { return TFilePlaces::Find(QString(), Path("usr/bin")); }

private slots:
    void init() {
        // Root is shared by all tests; removeRecursively deletes Root itself too, and the mkpath
        // below recreates it with usr/bin.
        QDir(Root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Path("usr/bin")));
        qputenv("XDG_CONFIG_HOME", Path("home/config").toUtf8());
        qputenv("XDG_DATA_HOME", Path("home/data").toUtf8());
    }

    // A given home folder makes the program portable whatever lies beside it; without one, only a
    // writable SysInfo.Ini next to the program does.
    void decidedAtStart_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QByteArray>("settingsBeside"); // "-": none; otherwise its mode
        QTest::addColumn<bool>("portable");
        QTest::newRow("home names a folder") << "portable" << QByteArray("-") << true;
        QTest::newRow("home wins over settings beside")
            << "portable" << QByteArray("writable") << true;
        QTest::newRow("writable settings beside") << "" << QByteArray("writable") << true;
        QTest::newRow("nothing beside") << "" << QByteArray("-") << false;
        QTest::newRow("write-protected settings beside") << "" << QByteArray("readonly") << false;
    }
    void decidedAtStart() {
        QFETCH(QString, home);
        QFETCH(QByteArray, settingsBeside);
        QFETCH(bool, portable);
        const QString beside = Path("usr/bin/SysInfo.Ini");
        if (settingsBeside != "-") WriteFile(beside, "[SysInfo]\n");
        if (settingsBeside == "readonly") {
            QFile::setPermissions(beside, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            // Some users, such as root, can still write the file, which would make it count as
            // writable and the row test the wrong case.
            if (QFileInfo(beside).isWritable()) QSKIP("this user may write a write-protected file");
        }
        const TFilePlaces places =
            TFilePlaces::Find(home.isEmpty() ? home : Path(home), Path("usr/sbin/../bin"));
        QCOMPARE(places.IsPortable(), portable);
        if (portable) {
            const QString folder = Path(home.isEmpty() ? QStringLiteral("usr/bin") : home) + '/';
            QCOMPARE(places.UserFolder, folder);
            QCOMPARE(places.ShippedFolder, folder);
            QCOMPARE(places.BackupFolder, folder + "backups");
        } else {
            QCOMPARE(places.UserFolder, Path("home/config/ZP-407NE/"));
            QCOMPARE(places.ShippedFolder, Path("usr/share/zp407ne/"));
            QCOMPARE(places.BackupFolder, Path("home/data/ZP-407NE/backups"));
        }
        QCOMPARE(places.SettingsFile(), places.UserFolder + "SysInfo.Ini");
    }

    // A language file of the user's own is taken before the shipped one of that name.
    void usersLanguageFileFirst() {
        const TFilePlaces places = Installed();
        WriteFile(places.ShippedFolder + "English.Ini", "");
        WriteFile(places.ShippedFolder + "Chinese.Ini", "");
        WriteFile(places.UserFolder + "Chinese.Ini", "");
        WriteFile(places.UserFolder + "Deutsch.Ini", "");
        // English is only shipped, Chinese is in both folders and Deutsch is only the user's, one
        // case each.
        QCOMPARE(places.LanguageFile("English"), places.ShippedFolder + "English.Ini");
        QCOMPARE(places.LanguageFile("Chinese"), places.UserFolder + "Chinese.Ini");
        QCOMPARE(places.LanguageFile("Deutsch"), places.UserFolder + "Deutsch.Ini");
    }

    // The first start makes the user's settings from the shipped ones and reads both places;
    // a later start keeps the user's file as it is.
    void firstStartOfAnInstalledProgram() {
        const TFilePlaces places = Installed();
        const QByteArray shipped = "[SysInfo]\nLanguage_SW=English|Chinese\nLanguage_ID=1\n";
        WriteFile(places.ShippedFolder + "SysInfo.Ini", shipped);
        WriteFile(places.ShippedFolder + "Chinese.Ini", "[Language]\nModError=Wrong model!\n");
        {
            TfMaindb db(places);
            // Language_ID=1 in the shipped settings leads to the shipped Chinese.Ini being read,
            // as its ModError text shows.
            QCOMPARE(db.Language.ModError, QStringLiteral("Wrong model!"));
            QCOMPARE(ReadFile(places.SettingsFile()), shipped);
            db.Settings.PortName = QStringLiteral("COM7");
            QVERIFY(SaveSettings(db.Settings, nullptr));
        }
        TfMaindb db(places);
        QCOMPARE(db.Settings.PortName, QStringLiteral("COM7"));
        // Saving writes only the user's file; the shipped one keeps its bytes.
        QCOMPARE(ReadFile(places.ShippedFolder + "SysInfo.Ini"), shipped);
    }

    // Without shipped settings the user's folder and file are made at exit all the same.
    void settingsSavedWithoutShippedOnes() {
        TfMaindb db(Installed());
        QString error;
        QVERIFY2(SaveSettings(db.Settings, &error), qPrintable(error));
        QVERIFY(QFileInfo(db.Settings.Places.SettingsFile()).isFile());
    }

    void userSettingsCannotBeMade() {
        const TFilePlaces places = Installed();
        QString error;
        // There are no shipped settings to copy, and the message names the missing file.
        QVERIFY(!places.MakeUserSettings(&error));
        QVERIFY2(error.contains(places.ShippedFolder + "SysInfo.Ini"), qPrintable(error));
        WriteFile(places.ShippedFolder + "SysInfo.Ini", "[SysInfo]\n");
        // A plain file where the config folder belongs stops the user's folder from being made;
        // now the message names that folder.
        WriteFile(Path("home/config"), "a file where the folder belongs");
        QVERIFY(!places.MakeUserSettings(&error));
        QVERIFY2(error.contains(places.UserFolder), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstFilePlaces)
#include "tst_fileplaces.moc"
