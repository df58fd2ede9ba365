#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/Document.h"
#include "core/Maindb.h"
#include "core/OptionTexts.h"
#include "core/RadioInfo.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(std::function<void(TALL&)>)

// The undo history of the document: steps, merging, the clean mark and the limit, and the
// whole state that an edit, undo and redo leave behind.
class TstDocument : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;

    using TChange = std::function<void(TALL&)>;

    // Every model fact that goes with the image, as the windows read them.
    static QStringList Facts(const TALL& all) {
        QStringList facts{all.ModelCode,
                          all.ModelName,
                          QString::number(all.ChannelCount),
                          QString::number(all.ModelBandMask),
                          QString::number(all.BandEnable),
                          all.BandText,
                          QString::number(all.ManualFreq())};
        for (const TBand& band : all.Bands)
            facts << QString::number(band.Low) + QLatin1Char('-') + QString::number(band.High);
        return facts;
    }

    // The image and its model facts must be those of the expected state.
    static void CompareState(const TALL& all, const TALL& expected) {
        QCOMPARE(Facts(all), Facts(expected));
        const auto differs =
            std::mismatch(all.Image.begin(), all.Image.end(), expected.Image.begin());
        QCOMPARE(int(differs.first - all.Image.begin()), ImageSize);
    }

    struct TFixture {
        TfMaindb Db;
        explicit TFixture(const QString& folder) : Db(folder) {
            Db.BuildStartImage();
            Db.NewImage();
        }
        void Set(int byte, uint8_t value, const QString& name, bool mergeable = false) {
            Db.Document.Edit(
                TImageChange::Channel(1), [&](TALL& all) { all.Image[size_t(byte)] = value; }, name,
                mergeable);
        }
        uint8_t At(int byte) const { return Db.All.Image[size_t(byte)]; }
    };

private slots:
    void typedKeysMakeOneStep() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        f.Set(16, 1, QStringLiteral("tone"), true);
        f.Set(16, 2, QStringLiteral("tone"), true);
        f.Set(17, 3, QStringLiteral("name"), true);
        f.Set(17, 3, QStringLiteral("name"), true); // no change: no step
        f.Db.Document.Undo();
        QCOMPARE(f.Db.Document.UndoName(), QStringLiteral("tone"));
        f.Db.Document.Undo();
        QCOMPARE(f.At(16), uint8_t(0xFF));
        QVERIFY(!f.Db.Document.CanUndo());
    }

    // Writing the bytes already there is no change: no step and nothing to save.
    void sameBytesLeaveTheImageUnmodified() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        f.Set(16, f.At(16), QStringLiteral("same"));
        QVERIFY(!f.Db.Document.Modified());
        QVERIFY(!f.Db.Document.CanUndo());
    }

    // Modified follows the clean mark: the saved state is clean, whichever way it is reached,
    // until a new step replaces the steps that led to it.
    void cleanMark() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        TDocument& doc = f.Db.Document;
        f.Set(16, 1, QStringLiteral("a"));
        doc.MarkSaved();
        f.Set(16, 2, QStringLiteral("b"));
        doc.Undo();
        QVERIFY(!doc.Modified());
        doc.Undo();
        QVERIFY(doc.Modified());
        doc.Redo();
        QVERIFY(!doc.Modified());
        doc.Undo();
        f.Set(16, 3, QStringLiteral("c")); // the saved step "a" is gone
        doc.Undo();
        QCOMPARE(f.At(16), uint8_t(0xFF));
        QVERIFY(doc.Modified());
        doc.Replace(f.Db.All, false); // a read: fresh history, not saved
        QVERIFY(doc.Modified() && !doc.CanUndo() && !doc.CanRedo());
    }

    void keepsTheNewestSteps() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        for (int i = 0; i <= TEditHistory::Limit; ++i)
            f.Set(16 + i % 2, uint8_t(i), QString::number(i));
        int undone = 0;
        while (f.Db.Document.CanUndo()) {
            f.Db.Document.Undo();
            ++undone;
        }
        QCOMPARE(undone, TEditHistory::Limit);
        QCOMPARE(f.At(16), uint8_t(0)); // the state after the first step, which was dropped
    }

    void undoGivesBackTheWholeState_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("bandText"); // after the change
        QTest::addColumn<int>("manualFreqItem");
        const QString both = QStringLiteral("400.00000 - 480.00000/136.00000 - 174.00000MHz");
        const struct {
            const char* Name;
            TChange Change;
            QString BandText;
            int ManualFreqItem;
        } rows[] = {
            {"channel byte", [](TALL& all) { all.Image[size_t(ChannelOffset(5))] = 0x12; }, both,
             1},
            {"option byte", [](TALL& all) { OptionByte(all, 3) ^= 0x01; }, both, 1},
            {"manual freq", [](TALL& all) { SaveManualFreq(all, 0); }, both, 0},
            {"band enable: band 1 off", [](TALL& all) { all.Image[Addr::BandEnable] = 0x01; },
             QStringLiteral("400.00000 - 480.00000MHz"), 1},
            {"band limit", [](TALL& all) { PutU32(&all.Image[Addr::BandLimits], 41000000); },
             QStringLiteral("410.00000 - 480.00000/136.00000 - 174.00000MHz"), 1},
            {"fm bounds", [](TALL& all) { PutU16(all, Addr::FmLow, 3600); }, both, 1},
            {"radio name", [](TALL& all) { WriteRadioName(all, QStringLiteral("HOME")); }, both, 1},
            {"serial", [](TALL& all) { WriteSerial(all, QStringLiteral("SN0042")); }, both, 1},
        };
        for (const auto& row : rows)
            QTest::newRow(row.Name) << row.Change << row.BandText << row.ManualFreqItem;
    }

    // Undo and redo give back everything the edit changed, the model facts that come from the
    // image included; a fact left behind would show, and be saved back, by the next window.
    void undoGivesBackTheWholeState() {
        QFETCH(TChange, change);
        QFETCH(QString, bandText);
        QFETCH(int, manualFreqItem);
        TFixture f(Folder.path() + QLatin1Char('/'));
        const TALL& all = f.Db.All;
        const TALL before = all;
        f.Db.Document.Edit(TImageChange::WholeImage(), change, QStringLiteral("x"));
        QVERIFY(all.Image != before.Image);
        QCOMPARE(all.BandText, bandText);
        QCOMPARE(ManualFreqItem(all), manualFreqItem);
        const TALL after = all;
        for (int round = 0; round < 2 && !QTest::currentTestFailed(); ++round) {
            f.Db.Document.Undo();
            CompareState(all, before);
            f.Db.Document.Redo();
            if (!QTest::currentTestFailed()) CompareState(all, after);
        }
    }

    // A whole new image brings its own model facts, however it was filled.
    void replacementDerivesTheModelFacts() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        TALL state = f.Db.All;
        state.Image[Addr::BandEnable] = 0x04;
        f.Db.Document.Replace(state, true);
        QCOMPARE(f.Db.All.BandText, QStringLiteral("136.00000 - 174.00000MHz"));
        QCOMPARE(int(f.Db.All.BandEnable), 0x04);
    }

    // Settings of the program are no part of the image: undo leaves them as they are now.
    void undoKeepsTheSettings() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        TSettings& now = f.Db.Settings;
        f.Set(16, 1, QStringLiteral("a"));
        now.LanguageName = QStringLiteral("Chinese");
        now.PortName = QStringLiteral("COM7");
        now.TestMenuVisible = !now.TestMenuVisible;
        f.Db.Document.SetCurrentChannel(9);
        const TSettings settings = now;
        f.Db.Document.Undo();
        QCOMPARE(now.LanguageName, settings.LanguageName);
        QCOMPARE(now.PortName, settings.PortName);
        QCOMPARE(now.TestMenuVisible, settings.TestMenuVisible);
        QCOMPARE(f.Db.Document.CurrentChannel(), 9);
    }
    // The write's date stamp is a record of the write: no step, Modified as it was, and every
    // state undo or redo returns to shows it.
    void writeStampIsNoStep() {
        TFixture f(Folder.path() + QLatin1Char('/'));
        TDocument& doc = f.Db.Document;
        f.Set(16, 1, QStringLiteral("a"));
        doc.MarkSaved();
        TImage written = f.Db.All.Image;
        for (int i = Addr::DateStamp; i < Addr::DateStampEnd; ++i)
            written[size_t(i)] = uint8_t(i);
        written[16] = 7; // only the stamp is taken
        doc.TakeWriteStamp(written);
        QVERIFY(!doc.Modified());
        QCOMPARE(doc.UndoName(), QStringLiteral("a"));
        QCOMPARE(f.At(16), uint8_t(1));
        for (const auto move : {&TDocument::Undo, &TDocument::Redo}) {
            (doc.*move)();
            QCOMPARE(f.At(Addr::DateStamp), uint8_t(Addr::DateStamp & 0xFF));
            QCOMPARE(f.At(Addr::DateStampEnd - 1), uint8_t((Addr::DateStampEnd - 1) & 0xFF));
        }
        QVERIFY(!doc.Modified());
    }
};

QTEST_GUILESS_MAIN(TstDocument)
#include "tst_document.moc"
