/*
 * Checks what a TfMaindb holds right after construction over an empty temporary folder: the
 * built-in model's defaults, settings and messages read from files in that folder, and the image
 * BuildStartImage then NewImage leave. Each test builds its own database over its own folder, so
 * nothing carries over between tests.
 */
#include "core/ImageSetup.h"
#include "core/Maindb.h"
#include "tests/support/StateFixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The start-up sequence: the objects of a run, their defaults, the built-in model, the settings
// and message files of the program folder, and the image of the first showing.
class TstStartup : public QObject {
    Q_OBJECT

    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void defaultsAfterStartUp() {
        QTemporaryDir folder;
        TfMaindb db(folder.path() + QLatin1Char('/'));
        const TALL& all = db.All;
        const TSettings& settings = db.Settings;
        // The path is given with a trailing '/', and UserFolder must keep it exactly as given.
        QCOMPARE(settings.Places.UserFolder, folder.path() + QLatin1Char('/'));
        QCOMPARE(settings.BaudRate, 4800); // the built-in model overrides the start value 2400
        QCOMPARE(all.FmLow, 76.0);
        QCOMPARE(all.FmHigh, 107.0);
        QVERIFY(settings.TestMenuVisible);
        QVERIFY(!settings.SerialEditable);
        QVERIFY(settings.DtmfDecodeVisible && settings.LanguageMenuVisible);
        QVERIFY(all.ManualFreqSelectable);
        QCOMPARE(all.DefaultManualFreq, uint8_t(0xFF));
        QCOMPARE(db.Document.CurrentChannel(), 1);
        QCOMPARE(settings.DisplayName, QStringLiteral("ZP-407NE"));
        QCOMPARE(all.SoftwareCode, QStringLiteral("QX47"));
        QCOMPARE(settings.PortName, QStringLiteral("Com1"));
        QCOMPARE(settings.LanguageName, QStringLiteral("English"));
        QCOMPARE(all.ChannelCount, 0);
        // A fresh database holds no image yet: every byte is zero and ChannelCount is 0 until an
        // image is built.
        QVERIFY(std::all_of(all.Image.begin(), all.Image.end(), [](uint8_t b) { return b == 0; }));
        QCOMPARE(db.MacList.Count(), 1);
        QCOMPARE(db.Language.ModError, QStringLiteral("Model Type Wrong."));
    }

    void settingsAndMessagesFromTheFolder() {
        QTemporaryDir folder;
        WriteFile(folder.filePath(QStringLiteral("SysInfo.Ini")),
                  "[SysInfo]\nCom=com3\nLanguage_ID=1\n");
        WriteFile(folder.filePath(QStringLiteral("Chinese.Ini")),
                  "[Language]\nModError=Wrong model!\n");
        // Language_ID=1 selects Chinese.Ini; its ModError replaces the English one, while ReadOk,
        // absent from that file, keeps its English text.
        TfMaindb db(folder.path() + QLatin1Char('/'));
        QCOMPARE(db.Settings.PortName, QStringLiteral("com3"));
        QCOMPARE(db.Settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(db.Language.ModError, QStringLiteral("Wrong model!"));
        QCOMPARE(db.Language.ReadOk, QStringLiteral("Reading Completed."));
    }

    void firstShowingThenNew() {
        QTemporaryDir folder;
        TfMaindb db(folder.path() + QLatin1Char('/'));
        const QDateTime stamp(QDate(2026, 12, 9), QTime(22, 41, 7));
        // A fixed clock, so the date written into the image is known.
        db.Now = [stamp] { return stamp; };
        // Block 297 belongs to files only: New keeps it.
        ReplaceState(db, [](TALL& all) { all.Image[0x1295] = 0x5A; });
        db.BuildStartImage();
        db.Document.SetModified(true);
        db.NewImage();
        QVERIFY(!db.Document.Modified());
        QCOMPARE(db.All.ModelCode, QStringLiteral("QX47"));
        QCOMPARE(db.All.ChannelCount, 128);
        QCOMPARE(db.All.BandEnable, uint8_t(0x05));
        // 0x1295 lies in 16-byte block 297 (0x1290 to 0x129F), the block New leaves alone.
        QCOMPARE(db.All.Image[0x1295], uint8_t(0x5A));
        // The stamp as 7 bytes: year 2026 = 0x07EA low byte first (ea 07), then month 12 (0c), day
        // 9 (09), hour 22 (16), minute 41 (29) and second 7 (07).
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&db.All.Image[0x1260]), 7).toHex(' '),
                 QByteArray("ea 07 0c 09 16 29 07"));
    }
};

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
