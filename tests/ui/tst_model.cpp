/*
 * Tests the model information dialog. Each test builds a fresh program image in a temporary
 * folder, opens the dialog over it, drives its controls with simulated clicks and keys, and then
 * checks what the dialog shows, its Choice and the state object. Every test constructs its own
 * fixture, so nothing carries from one test to the next. Controls are looked up by object name:
 * cxFreq_<row><L|H> for the edge edits, cxUse_<row> for the check boxes and cxSel_<row> for the
 * radio buttons, with rows counted from 1 and bands from 0.
 */
#include "core/Codecs.h"
#include "core/Maindb.h"
#include "ui/setup/Model.h"
#include "widgets/MessageBox.h"

#include "tests/support/StateFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The model information dialog: the bands it shows from the image, the silent corrections of
// typed band edges, and what OK and Cancel store.
class TstModel : public QObject {
    Q_OBJECT

    // A program folder with the image of a fresh start, whose first two bands carry ranges of
    // their own (the model's defaults would be 400-480 and 136-174).
    struct TFixture {
        // Folder is declared before Db, so it is constructed first and its path already exists
        // when Db is built from it.
        QTemporaryDir Folder;
        TfMaindb Db{Folder.path() + QLatin1Char('/')};
        // The order matters: the start image is built and a new image made before ReplaceState
        // overwrites the first two bands. By the test data below, rows 1, 2 and 3 map to 0x01,
        // 0x04 and 0x10, so 0x05 enables exactly the first two rows.
        TFixture() {
            Db.BuildStartImage();
            Db.NewImage();
            ReplaceState(Db, [](TALL& all) {
                SetImageBand(all, 0, 410.0, 470.0);
                SetImageBand(all, 1, 140.0, 170.0);
                all.Image[Addr::BandEnable] = 0x05;
            });
        }
        // Each band takes 8 bytes, low then high, stored as whole units of 0.00001. For example,
        // 410.0 becomes 41000000. The added 0.5 rounds to the nearest unit, so a product that
        // lands just below an integer is not truncated one unit short.
        static void SetImageBand(TALL& all, int band, double low, double high) {
            PutU32(&all.Image[Addr::BandLimits + 8 * band], uint32_t(low * 100000 + 0.5));
            PutU32(&all.Image[Addr::BandLimits + 8 * band + 4], uint32_t(high * 100000 + 0.5));
        }
    };

    // qFatal aborts the run with the missing name, so a renamed control is reported instead of
    // being dereferenced as null.
    template <class T> static T* Child(QWidget& dialog, const QString& name) {
        T* child = dialog.findChild<T*>(name);
        if (!child) qFatal("no control %s", qPrintable(name));
        return child;
    }
    // For example, row 2 with side 'H' builds the name "cxFreq_2H".
    static QLineEdit* Edge(QWidget& dialog, int row, char side) {
        return Child<QLineEdit>(dialog, QStringLiteral("cxFreq_%1%2").arg(row).arg(side));
    }
    static QCheckBox* Use(QWidget& dialog, int row) {
        return Child<QCheckBox>(dialog, QStringLiteral("cxUse_%1").arg(row));
    }
    // Types a value into an edge edit the way a user does and leaves the edit with Tab.
    static void TypeEdge(QLineEdit* edit, const QString& text) {
        // The focus check needs an active window, which Show waits for. A failing QVERIFY here
        // returns only from this helper, but it still marks the test failed.
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // Selecting all and deleting empties the edit, so the typed text replaces the old edge
        // instead of being appended to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // Leaving the edit is what makes the dialog correct the typed edge; the caller then reads
        // back the corrected texts.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
    }
    // Used by tests that type keys: key events and focus reach the edits only once the dialog is
    // the active window.
    static void Show(QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    static void Click(QWidget& dialog, const QString& name) {
        QTest::mouseClick(Child<QWidget>(dialog, name), Qt::LeftButton);
    }

private slots:
    // Runs before each test, so no queued answer or recorded box survives from an earlier one.
    void init() { TMessageBoxSeam::Reset(); }

    // Rows 3 and 4 are unchecked in the image, yet they show their stored ranges with disabled
    // edits. Radio buttons stay hidden because this model takes more than one band.
    void showsTheImageBands() {
        TFixture f;
        TfModel dialog(f.Db);
        dialog.show();
        QCOMPARE(Child<QComboBox>(dialog, QStringLiteral("cxModel"))->currentText(),
                 QStringLiteral("ZP-407NE"));
        const QStringList ranges[] = {{"410.00000", "470.00000"},
                                      {"140.00000", "170.00000"},
                                      {"245.00000", "246.00000"},
                                      {"350.00000", "400.00000"}};
        for (int row = 1; row <= 4; ++row) {
            const bool used = row <= 2;
            // With no translation loaded, the caption is the default range text with the row
            // number appended.
            QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lFreq_%1").arg(row))->text(),
                     QStringLiteral("Freq. Rang%1").arg(row));
            QVERIFY(Use(dialog, row)->isVisible());
            QCOMPARE(Use(dialog, row)->isChecked(), used);
            QCOMPARE(Edge(dialog, row, 'L')->isEnabled(), used);
            QCOMPARE(Edge(dialog, row, 'H')->isEnabled(), used);
            QCOMPARE(Edge(dialog, row, 'L')->text(), ranges[row - 1][0]);
            QCOMPARE(Edge(dialog, row, 'H')->text(), ranges[row - 1][1]);
            QVERIFY(!Child<QRadioButton>(dialog, QStringLiteral("cxSel_%1").arg(row))->isVisible());
        }
        // The hints: the band's limits on its edits, its initial range on its caption.
        QCOMPARE(Edge(dialog, 2, 'L')->toolTip(), QStringLiteral("134.00000"));
        // Band 2's limits are 134-176, wider than both its default 136-174 and the image's
        // 140-170.
        QCOMPARE(Edge(dialog, 2, 'H')->toolTip(), QStringLiteral("176.00000"));
        QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lFreq_3"))->toolTip(),
                 QStringLiteral("245.00000-246.00000"));
    }

    // The language settings and the ini file in the program folder must be in place before the
    // dialog is constructed and shown.
    void rowCaptionsFollowTheTranslatedRangeText() {
        TFixture f;
        f.Db.Settings.LanguageIndex = 1;
        f.Db.Settings.LanguageName = QStringLiteral("Chinese");
        QFile file(f.Folder.filePath(QStringLiteral("Chinese.Ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[fModel]\nlRang.Caption=Band \n");
        file.close();
        TfModel dialog(f.Db);
        dialog.show();
        // Values come back trimmed of surrounding blanks.
        QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lFreq_4"))->text(), QStringLiteral("Band4"));
    }

    // The corrections worked through in these rows, all on band 1 (limits 400-520, shown 410-470):
    // the edges move in steps of 0.0025. 400.0013 lies above the half step 400.00125 and rounds up
    // to 400.0025, while 400.00124 lies below it and rounds down to 400. A lower edge above the
    // upper one is lowered to 470; an upper edge below the lower one is raised to 410. An empty
    // edit falls back to the band's limit, a comma is read as the decimal point, and letters never
    // reach the edit, so "4a2b0" arrives as 420.
    void typedEdgesAreCorrected_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        // Band 1 has the limits 400-520 and shows 410-470.
        QTest::newRow("upper above the limit") << "cxFreq_1H"
                                               << "530"
                                               << "410.00000"
                                               << "520.00000";
        QTest::newRow("lower below the limit") << "cxFreq_1L"
                                               << "390"
                                               << "400.00000"
                                               << "470.00000";
        QTest::newRow("half a step rounds up") << "cxFreq_1L"
                                               << "400.0013"
                                               << "400.00250"
                                               << "470.00000";
        QTest::newRow("less than half rounds down") << "cxFreq_1L"
                                                    << "400.00124"
                                                    << "400.00000"
                                                    << "470.00000";
        QTest::newRow("lower above upper") << "cxFreq_1L"
                                           << "475"
                                           << "470.00000"
                                           << "470.00000";
        QTest::newRow("upper below lower") << "cxFreq_1H"
                                           << "405"
                                           << "410.00000"
                                           << "410.00000";
        QTest::newRow("empty lower") << "cxFreq_1L"
                                     << ""
                                     << "400.00000"
                                     << "470.00000";
        QTest::newRow("empty upper") << "cxFreq_1H"
                                     << ""
                                     << "410.00000"
                                     << "520.00000";
        QTest::newRow("comma typed") << "cxFreq_1L"
                                     << "450,5"
                                     << "450.50000"
                                     << "470.00000";
        QTest::newRow("letters refused") << "cxFreq_1L"
                                         << "4a2b0"
                                         << "420.00000"
                                         << "470.00000";
    }
    // Each row starts from a fresh fixture, so only the one typed edit differs from the image
    // values.
    void typedEdgesAreCorrected() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, low);
        QFETCH(QString, high);
        TFixture f;
        TfModel dialog(f.Db);
        Show(dialog);
        TypeEdge(Child<QLineEdit>(dialog, edit), typed);
        // A correction is silent: the dialog neither closes nor shows a box (init cleared the
        // seam).
        QVERIFY(dialog.isVisible());
        QCOMPARE(Edge(dialog, 1, 'L')->text(), low);
        QCOMPARE(Edge(dialog, 1, 'H')->text(), high);
    }

    // Unchecking row 2 resets it to the model's defaults 136-174, not the image's 140-170, and
    // disables its edits; checking row 3 enables its edits.
    void uncheckingRestoresTheInitialRange() {
        TFixture f;
        TfModel dialog(f.Db);
        dialog.show();
        Click(dialog, QStringLiteral("cxUse_2"));
        QVERIFY(!Edge(dialog, 2, 'L')->isEnabled());
        QCOMPARE(Edge(dialog, 2, 'L')->text(), QStringLiteral("136.00000"));
        QCOMPARE(Edge(dialog, 2, 'H')->text(), QStringLiteral("174.00000"));
        Click(dialog, QStringLiteral("cxUse_3"));
        QVERIFY(Edge(dialog, 3, 'L')->isEnabled() && Edge(dialog, 3, 'H')->isEnabled());
    }

    void okStoresTheChosenBands_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("bandEnable"); // 0: refused
        QTest::newRow("rows 1 and 2") << QList<int>{1, 2} << 0x05;
        QTest::newRow("rows 1, 2 and 3") << QList<int>{1, 2, 3} << 0x15;
        QTest::newRow("row 3 alone") << QList<int>{3} << 0x10;
        QTest::newRow("row 4 is outside the model's mask") << QList<int>{4} << 0;
    }
    // ModelCode is emptied first so the test can show that OK does not write it into the state
    // object.
    void okStoresTheChosenBands() {
        QFETCH(QList<int>, rows);
        QFETCH(int, bandEnable);
        TFixture f;
        ReplaceState(f.Db, [](TALL& all) { all.ModelCode.clear(); });
        const TALL before = f.Db.All;
        TfModel dialog(f.Db);
        dialog.show();
        // A box is clicked only when its state differs from the wanted one, since a click toggles
        // it.
        for (int row = 1; row <= 4; ++row)
            if (Use(dialog, row)->isChecked() != rows.contains(row))
                QTest::mouseClick(Use(dialog, row), Qt::LeftButton);
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok); // any box is recorded, never shown
        Click(dialog, QStringLiteral("btnOk"));
        const auto shown = TMessageBoxSeam::TakeShown();
        const TALL& all = f.Db.All;

        // A refused OK shows one information box, keeps the dialog open and unaccepted, and leaves
        // the state unchanged.
        if (bandEnable == 0) {
            QCOMPARE(shown.size(), size_t(1));
            QCOMPARE(shown[0].Caption, f.Db.Language.Caution);
            QCOMPARE(shown[0].Text, QStringLiteral("The frequecy number come amiss!"));
            QCOMPARE(shown[0].Kind, int(MessageKind::Information));
            QVERIFY(dialog.isVisible() && !dialog.Accepted);
            QCOMPARE(all.BandEnable, before.BandEnable);
            QVERIFY(all.Bands[0].Low == before.Bands[0].Low && all.ModelCode.isEmpty());
            return;
        }
        QVERIFY(shown.empty());
        QVERIFY(!dialog.isVisible() && dialog.Accepted);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The choice waits for the new image; the state object is not touched yet.
        QVERIFY(all.BandEnable == before.BandEnable && all.ModelCode.isEmpty());
        const TfModel::TChoice& choice = dialog.Choice;
        QCOMPARE(choice.BandEnable, uint8_t(bandEnable));
        QCOMPARE(choice.ModelCode, QStringLiteral("QX47"));
        // These are the values the dialog shows. The image's 410-470 and 140-170 for bands 1 and 2
        // are stored rather than the defaults, and rows left unchecked store a default-constructed
        // TBand.
        const TBand expected[] = {{410.0, 470.0}, {140.0, 170.0}, {245.0, 246.0}, {350.0, 400.0}};
        for (int band = 0; band < BandCount; ++band) {
            const TBand want = rows.contains(band + 1) ? expected[band] : TBand{};
            QCOMPARE(choice.Bands[band].Low, want.Low);
            QCOMPARE(choice.Bands[band].High, want.High);
        }
    }

    // Return in an edge edit presses OK, and the typed edge is corrected before it is stored.
    void returnCommitsTheEdgeThenAccepts() {
        TFixture f;
        TfModel dialog(f.Db);
        Show(dialog);
        QLineEdit* high = Edge(dialog, 1, 'H');
        high->setFocus();
        high->selectAll();
        QTest::keyClicks(high, QStringLiteral("530"));
        QTest::keyClick(high, Qt::Key_Return);
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.Choice.Bands[0].High, 520.0);
    }

    // Both a checked row and a typed edge are discarded: the bands, the enable byte and every
    // image byte match the state from before the dialog opened.
    void cancelStoresNothing() {
        TFixture f;
        const TALL before = f.Db.All;
        TfModel dialog(f.Db);
        Show(dialog);
        Click(dialog, QStringLiteral("cxUse_3"));
        TypeEdge(Edge(dialog, 1, 'L'), QStringLiteral("420"));
        Click(dialog, QStringLiteral("btnCancel"));
        QVERIFY(!dialog.isVisible() && !dialog.Accepted);
        QCOMPARE(f.Db.All.BandEnable, before.BandEnable);
        QCOMPARE(f.Db.All.Bands[0].Low, before.Bands[0].Low);
        QCOMPARE(f.Db.All.Bands[2].Low, before.Bands[2].Low);
        QVERIFY(f.Db.All.Image == before.Image);
    }

    // A model that takes exactly one band shows radio buttons in place of the check boxes.
    void singleBandModelOffersRadioButtons() {
        TFixture f;
        // Band n gets limits and defaults from 100(n+1) to 100(n+1)+50, so band 0 is 100-150 and
        // band 1 is 200-250.
        auto single =
            std::make_unique<TMacType>(QStringLiteral("QX11"), QStringLiteral("Mono"), 16);
        for (int band = 0; band < BandCount; ++band) {
            single->SetLimits(band, 100.0 * (band + 1), 100.0 * (band + 1) + 50.0);
            single->SetDefaults(band, true, 100.0 * (band + 1), 100.0 * (band + 1) + 50.0, true,
                                true);
        }
        single->SetBandSelection(0x0F, 0x04, false);
        // Adding the type to MacList and pointing ModelCode at QX11 makes the dialog open on this
        // model instead of the fixture's.
        f.Db.MacList.Add(std::move(single));
        ReplaceState(f.Db, [](TALL& all) { all.ModelCode = QStringLiteral("QX11"); });
        TfModel dialog(f.Db);
        dialog.show();
        QVERIFY(!Use(dialog, 1)->isVisible());
        auto* sel1 = Child<QRadioButton>(dialog, QStringLiteral("cxSel_1"));
        QVERIFY(sel1->isVisible() && sel1->isEnabled());
        QVERIFY(Child<QRadioButton>(dialog, QStringLiteral("cxSel_2"))->isChecked());
        QVERIFY(!Child<QRadioButton>(dialog, QStringLiteral("cxSel_3"))->isEnabled());

        // Picking row 1 moves the single choice: row 1's check box is set, row 2's is cleared, and
        // row 2's edges fall back to its default low of 200. OK then stores only row 1, as 0x01.
        QTest::mouseClick(sel1, Qt::LeftButton);
        QVERIFY(Use(dialog, 1)->isChecked() && !Use(dialog, 2)->isChecked());
        QCOMPARE(Edge(dialog, 2, 'L')->text(), QStringLiteral("200.00000"));
        Click(dialog, QStringLiteral("btnOk"));
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.Choice.BandEnable, uint8_t(0x01));
        QCOMPARE(dialog.Choice.ModelCode, QStringLiteral("QX11"));
    }
};

// The Q_OBJECT class is defined in this source file, so the generated moc file must be included
// here for the build to link.
QTEST_MAIN(TstModel)
#include "tst_model.moc"
