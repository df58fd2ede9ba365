/*
 * Tests the batch channel edit window by driving it through the main window as a user would.
 * TProgram builds on TEditorProgram: it fixes the model to two bands, opens TfBatch from the menu,
 * and offers short helpers that click, type and choose in the window's controls by object name and
 * read stored channels back as text. Each test builds its own TProgram, sets a range of channels,
 * fills the controls, presses Ok, and compares stored values and grid cells. init clears queued
 * message-box answers and the record of shown messages before every test. Tests that expect
 * nothing to be written also check that the document is not marked modified.
 */
#include "core/Codecs.h"
#include "core/ToneList.h"
#include "tests/support/Accessibility.h"
#include "tests/support/EditorProgram.h"
#include "tests/support/SecondLanguage.h"
#include "tests/support/StateFixture.h"
#include "tests/support/WindowTexts.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChsEdit.h"
#include "widgets/MessageBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The main window with the batch window opened from the menu, on two bands: 136-174 MHz and
// 400-480 MHz.
class TProgram : public TEditorProgram {
public:
    TProgram() {
        // Two bands are given and the other two slots are left empty. The tests below use 136 and
        // 174, and 400 and 480, as the band edges that frequencies stop at or are pulled to.
        UseModel(Db, QStringLiteral("TB2U"), [](TMacType& model) {
            model.Limits = {TBand{136.0, 174.0}, TBand{400.0, 480.0}, TBand{}, TBand{}};
            model.BandMask = 0x0F;
        });
    }

    bool OpenBatch() {
        // Returns false when the menu item leaves no visible batch window. The fixed seed is set
        // after opening so that the random tone tests draw the same values on every run.
        Trigger("nBatch");
        if (!Batch() || !Batch()->isVisible()) return false;
        Batch()->SeedRandom(7);
        return true;
    }
    // Searches the whole main window for a TfBatch. Before OpenBatch this gives null, so every
    // helper below assumes the window is open.
    TfBatch* Batch() const { return Frm->findChild<TfBatch*>(); }
    template <class T> T* Control(const char* name) const {
        // Looks a control up by its object name inside the batch window. It gives null when the
        // name or the requested type does not match.
        return Batch()->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* Field(const char* name) const { return Control<QLineEdit>(name); }
    void Click(const char* name) { Control<QAbstractButton>(name)->click(); }
    void Set(const char* spin, int value) { Control<QSpinBox>(spin)->setValue(value); }
    void Choose(const char* list, const QString& item) {
        QComboBox* box = Control<QComboBox>(list);
        box->setCurrentIndex(box->findText(item));
    }
    // Chooses a channel range. "To" is set before "From" because "From" is held at or below "To".
    // With a previous range of 1 to 4, setting From to 11 first would be clamped to 4 before To
    // could become 12.
    void Range(int from, int to) {
        Click("cxChs");
        Set("cxTo", to);
        Set("cxFrom", from);
    }
    void Ok() { Click("btnOk"); }

    // Inclusive of both ends: each channel's stored frequency is formatted as FormatMHz text, so
    // an empty channel's -1 shows as whatever FormatMHz gives for it.
    QStringList Rx(int from, int to) {
        QStringList texts;
        for (int k = from; k <= to; ++k)
            texts << FormatMHz(Stored(k).RxFreq);
        return texts;
    }
    QStringList Tx(int from, int to) {
        QStringList texts;
        for (int k = from; k <= to; ++k)
            texts << FormatMHz(Stored(k).TxFreq);
        return texts;
    }
    // rx picks receive or transmit tones. An empty string is kept as it is, so a position with no
    // tone stays in the list.
    QStringList Tones(int from, int to, bool rx) {
        QStringList texts;
        for (int k = from; k <= to; ++k)
            texts << (rx ? Stored(k).RxTone : Stored(k).TxTone);
        return texts;
    }
};

} // namespace

// The batch channel edit: its starting state and field checks, the fill of frequencies, tones,
// settings and names, emptying a range, and the grid showing the result.
class TstBatch : public QObject {
    Q_OBJECT

private slots:
    // Clears messages and answers left by an earlier test, so that a check for no messages sees
    // only this test's own.
    void init() { TMessageBoxSeam::Reset(); }

    void startingState() {
        TProgram program;
        QVERIFY(program.OpenBatch());
        // The window opens at (20, 20) inside its frame. Both start fields show the first band's
        // lower edge, and the range runs from 1 to the last of 128 channels.
        QCOMPARE(program.Batch()->parentWidget()->pos(), QPoint(20, 20));
        QCOMPARE(program.Field("cxRx_freq")->text(), QStringLiteral("136.00000"));
        QCOMPARE(program.Field("cxTx_Freq")->text(), QStringLiteral("136.00000"));
        QCOMPARE(program.Control<QSpinBox>("cxTo")->value(), 128);
        QCOMPARE(program.Control<QSpinBox>("cxTo")->maximum(), 128);
        QCOMPARE(program.Control<QSpinBox>("cxFrom")->value(), 1);
        QCOMPARE(program.Control<QComboBox>("cxPower")->currentText(), QStringLiteral("High"));
        QCOMPARE(program.Control<QComboBox>("cxWn")->currentText(), QStringLiteral("Wide"));
        QVERIFY(program.Control<QCheckBox>("cxTxRev")->isChecked());
        const auto enabled = [&](const char* name) {
            return program.Control<QWidget>(name)->isEnabled();
        };
        // Before any choice is made, the controls that depend on choices are disabled, and only
        // the receive tone box is enabled.
        QVERIFY(!enabled("cxFrom") && !enabled("cxExc_Freq") && !enabled("cxTx_Freq"));
        QVERIFY(!enabled("cxTx_ran") && !enabled("cxTx_Dcts") && enabled("cxRx_Dcts"));
        // Choosing a range, a shift, random receive tones and separate transmit tones enables
        // their controls and disables the receive tone box. The transmit start stays disabled
        // because the separate-start choice was not made.
        program.Click("cxChs");
        program.Click("cxTx_Exc");
        program.Click("cxRx_Ran");
        program.Click("cxTx_Dcts_self");
        QVERIFY(enabled("cxFrom") && enabled("cxExc_Freq") && !enabled("cxTx_Freq"));
        QVERIFY(enabled("cxTx_ran") && enabled("cxTx_Dcts") && !enabled("cxRx_Dcts"));
        // Random transmit tones turn off the transmit tone box and its step.
        program.Click("cxTx_ran");
        QVERIFY(!enabled("cxTx_Dcts") && !enabled("cxTx_Dcts_step"));
    }

    // Each row: the field, the keys typed and what it then shows; no message is ever shown.
    void fieldChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Emptying the start field puts back the first band's lower edge, 136.00000.
        QTest::newRow("start empty") << "cxRx_freq"
                                     << ""
                                     << "136.00000";
        // 300 MHz lies in neither band, so the field falls back to 136.00000.
        QTest::newRow("start in no band") << "cxRx_freq"
                                          << "300"
                                          << "136.00000";
        // A comma is taken as the decimal point, and 145.0031 is shown as 145.00300.
        QTest::newRow("start snapped") << "cxRx_freq"
                                       << "145,0031"
                                       << "145.00300";
        // With the receive start at 136 in the lower band, a transmit start of 450, which lies in
        // the other band, is refused. 174, inside the same band, is kept.
        QTest::newRow("tx start too far") << "cxTx_Freq"
                                          << "450"
                                          << "136.00000";
        QTest::newRow("tx start near") << "cxTx_Freq"
                                       << "174"
                                       << "174.00000";
        // A step larger than the window allows becomes zero.
        QTest::newRow("step above the largest") << "cxRx_Step"
                                                << "120"
                                                << "0.00000";
        QTest::newRow("shift") << "cxExc_Freq"
                               << "5"
                               << "5.00000";
        // Names are turned to upper case and cut to 7 characters, so abcdefghij becomes ABCDEFG.
        QTest::newRow("name upper case") << "cxName"
                                         << "ab c"
                                         << "AB C";
        QTest::newRow("name at most 7") << "cxName"
                                        << "abcdefghij"
                                        << "ABCDEFG";
    }

    void fieldChecks() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        TProgram program;
        QVERIFY(program.OpenBatch());
        // The shift field is enabled only after the shift choice, and the transmit start only
        // after the separate-start choice. Without these clicks the typing would land in a
        // disabled field.
        if (field == "cxExc_Freq") program.Click("cxTx_Exc");
        if (field == "cxTx_Freq") program.Click("cxTx_Self");
        program.Type(program.Field(qPrintable(field)), keys);
        QCOMPARE(program.Field(qPrintable(field))->text(), shown);
        QVERIFY(TMessageBoxSeam::TakeShown().empty());
        // Typing into a field writes nothing: only Ok changes channels.
        QVERIFY(!program.Db.Document.Modified());
    }

    // "From" is held at or below "To"; "To" below "From" makes Ok change nothing.
    void range() {
        TProgram program;
        QVERIFY(program.OpenBatch());
        // "To" is 10, so asking for 20 in "From" is held back to 10. "To" then drops to 5, below
        // "From".
        program.Click("cxChs");
        program.Set("cxTo", 10);
        program.Set("cxFrom", 20);
        QCOMPARE(program.Control<QSpinBox>("cxFrom")->value(), 10);
        program.Set("cxTo", 5);
        // Copies the whole channel image so it can be compared after Ok. Ok is expected to leave
        // it byte for byte unchanged.
        const auto image = program.Db.All.Image;
        program.Ok();
        QVERIFY(program.Db.All.Image == image);
        QVERIFY(!program.Db.Document.Modified());
    }

    // Receive frequencies stop advancing at a band's edge; transmit follows as its mode says.
    void frequencies_data() {
        // Each row fills channels 5 to 8. descending clicks the downward choice. txMode names the
        // transmit choice to click, with cxTx_def meaning transmit as receive.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("txMode");
        QTest::addColumn<QString>("txValue"); // the shift, or the transmit start and step
        QTest::addColumn<QStringList>("rx");
        QTest::addColumn<QStringList>("tx");
        // Starting at 172 with a step of 1: 172, 173, then 174 at the band's top edge, where the
        // frequency holds.
        const QStringList up = {"172.00000", "173.00000", "174.00000", "174.00000"};
        QTest::newRow("ascending to the edge") << "172"
                                               << "1" << false << "cxTx_def"
                                               << "" << up << up;
        QTest::newRow("at the upper limit")
            << "174"
            << "0.025" << false << "cxTx_def"
            << "" << QStringList(4, "174.00000") << QStringList(4, "174.00000");
        QTest::newRow("descending to the edge")
            << "137"
            << "0.5" << true << "cxTx_def"
            << "" << QStringList{"137.00000", "136.50000", "136.00000", "136.00000"}
            << QStringList{"137.00000", "136.50000", "136.00000", "136.00000"};
        // 169 plus a shift of 10 gives 179, beyond the 174 edge, so transmit is pulled to 174.
        QTest::newRow("+Dup pulled to the edge")
            << "169"
            << "0" << false << "cxDup_add"
            << "10" << QStringList(4, "169.00000") << QStringList(4, "174.00000");
        QTest::newRow("+Dup in band")
            << "160"
            << "1" << false << "cxDup_add"
            << "5" << QStringList{"160.00000", "161.00000", "162.00000", "163.00000"}
            << QStringList{"165.00000", "166.00000", "167.00000", "168.00000"};
        // 402 minus 10 gives 392, below the 400 edge, so transmit is pulled to 400.
        QTest::newRow("-Dup pulled to the edge")
            << "402"
            << "0" << false << "cxDup_Dec"
            << "10" << QStringList(4, "402.00000") << QStringList(4, "400.00000");
        // The value is split at the colon: a transmit start of 172 and a step of 1. Transmit then
        // climbs and stops at the edge, exactly as the first row's receive does.
        QTest::newRow("own start stops at the edge")
            << "150"
            << "0" << false << "cxTx_Self"
            << "172:1" << QStringList(4, "150.00000") << up;
    }

    void frequencies() {
        QFETCH(QString, start);
        QFETCH(QString, step);
        QFETCH(bool, descending);
        QFETCH(QString, txMode);
        QFETCH(QString, txValue);
        QFETCH(QStringList, rx);
        QFETCH(QStringList, tx);
        TProgram program;
        // Channel 9 lies outside the range 5 to 8. It must still read 440 afterwards, and channel
        // 4 must stay empty at -1.
        program.Make(9, "440");
        QVERIFY(program.OpenBatch());
        program.Range(5, 8);
        program.Type(program.Field("cxRx_freq"), start);
        program.Type(program.Field("cxRx_Step"), step);
        if (descending) program.Click("cxRx_dec");
        if (txMode == "cxTx_Self") {
            program.Click("cxTx_Self");
            program.Type(program.Field("cxTx_Freq"), txValue.section(':', 0, 0));
            program.Type(program.Field("cxTx_step"), txValue.section(':', 1));
        } else if (txMode != "cxTx_def") {
            program.Click("cxTx_Exc");
            program.Click(qPrintable(txMode));
            program.Type(program.Field("cxExc_Freq"), txValue);
        }
        program.Ok();

        QCOMPARE(program.Rx(5, 8), rx);
        QCOMPARE(program.Tx(5, 8), tx);
        QCOMPARE(program.GridText(8, FieldCode::RxFreq), rx.last());
        QCOMPARE(program.Stored(4).RxFreq, -1.0);
        QCOMPARE(program.Rx(9, 9), QStringList{"440.00000"});
        QVERIFY(program.Db.Document.Modified());
        // Ok writes the channels but leaves the window open for another fill.
        QVERIFY(program.Batch()->isVisible());
    }

    // Tone indexes step through the tone list and stop at its ends; item 0 is no tone.
    void toneSteps_data() {
        // begin is the first receive tone. spacing is how many list items each channel moves by.
        // descending steps back through the list.
        QTest::addColumn<QString>("begin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("tones");
        // A spacing of 2 skips one tone each step: 67.0, 71.9, 77.0, 82.5.
        QTest::newRow("ascending")
            << "67.0" << 2 << false << QStringList{"67.0", "71.9", "77.0", "82.5"};
        // D743I with a spacing of 2 reaches D754I, the list's last item, and holds there.
        QTest::newRow("stops at the last")
            << "D743I" << 2 << false << QStringList{"D743I", "D754I", "D754I", "D754I"};
        // Stepping down from 69.3 passes 67.0 and reaches item 0, no tone. That shows as an empty
        // stored tone and holds.
        QTest::newRow("stops at None")
            << "69.3" << 1 << true << QStringList{"69.3", "67.0", "", ""};
    }

    void toneSteps() {
        QFETCH(QString, begin);
        QFETCH(int, spacing);
        QFETCH(bool, descending);
        QFETCH(QStringList, tones);
        TProgram program;
        QVERIFY(program.OpenBatch());
        program.Range(1, 4);
        program.Choose("cxRx_Dcts", begin);
        program.Set("cxRx_Dcts_step", spacing);
        if (descending) program.Click("cxRx_Dcts_dec");
        // The transmit tones step on their own from "Begin", downwards by one.
        program.Click("cxTx_Dcts_self");
        program.Choose("cxTx_Dcts", "D023N");
        program.Set("cxTx_Dcts_step", 1);
        program.Click("cxTx_Dcts_dec");
        program.Ok();
        QCOMPARE(program.Tones(1, 4, true), tones);
        QCOMPARE(program.Tones(1, 4, false), QStringList({"D023N", "254.1", "250.3", "241.8"}));
        // The grid shows an empty tone as None.
        QCOMPARE(program.GridText(3, FieldCode::RxTone), tones[2].isEmpty() ? "None" : tones[2]);
    }

    // Random receive tones; a default transmit tone is each channel's own receive tone.
    void randomTones() {
        // Sixteen channels with a fixed seed: the receive tones must take more than four different
        // values. Each value must be empty or a member of ToneList, and by default each channel
        // transmits on its own receive tone.
        TProgram program;
        QVERIFY(program.OpenBatch());
        program.Range(1, 16);
        program.Click("cxRx_Ran");
        program.Ok();
        const QStringList rx = program.Tones(1, 16, true);
        QCOMPARE(program.Tones(1, 16, false), rx);
        QVERIFY(QSet<QString>(rx.begin(), rx.end()).size() > 4);
        for (const QString& tone : rx)
            QVERIFY(tone.isEmpty() || ToneList().contains(tone));

        // Random transmit tones are drawn on their own, so they no longer match the receive tones.
        program.Click("cxTx_Dcts_self");
        program.Click("cxTx_ran");
        program.Ok();
        QVERIFY(program.Tones(1, 16, false) != program.Tones(1, 16, true));
    }

    // The common settings, the name or the channel number, and the epilogue box.
    void settingsAndNames() {
        // Low, Narrow and Scrambler store as 0, 0 and 2. Clicking scan, busy lock and VOX stores
        // them as 0. cxTxRev starts checked, so one click stores Epilogue as 0.
        TProgram program;
        QVERIFY(program.OpenBatch());
        program.Range(11, 12);
        program.Choose("cxPower", "Low");
        program.Choose("cxWn", "Narrow");
        program.Choose("cxApro", "Scrambler");
        program.Click("cxScan");
        program.Click("cxBclo");
        program.Click("cxVox");
        program.Click("cxTxRev");
        program.Type(program.Field("cxName"), QStringLiteral("rep"));
        program.Ok();
        TChannel stored = program.Stored(11);
        QCOMPARE(stored.Name, QStringLiteral("REP"));
        QCOMPARE(stored.Power, uint8_t(0));
        QCOMPARE(stored.Bandwidth, uint8_t(0));
        QCOMPARE(stored.VoiceMode, uint8_t(2));
        QCOMPARE(stored.ScanDel, uint8_t(0));
        QCOMPARE(stored.BusyLock, uint8_t(0));
        QCOMPARE(stored.Vox, uint8_t(0));
        QCOMPARE(stored.Epilogue, uint8_t(0));

        // Naming by channel number replaces the typed name with 11 and 12. A second click on
        // cxTxRev turns Epilogue back on.
        program.Click("cxUse_Chs");
        program.Click("cxTxRev");
        program.Ok();
        QCOMPARE(program.Stored(11).Name, QStringLiteral("11"));
        QCOMPARE(program.GridText(12, FieldCode::Name), QStringLiteral("12"));
        QCOMPARE(program.GridText(12, FieldCode::Epilogue), QStringLiteral("On"));
    }

    // "Clear Data" empties the range and nothing else; the grid and the channel edit window
    // show it at once.
    void clearData() {
        // All ten channels hold 145.5. The channel edit window is opened first so the test can
        // check that its receive field empties too. Only channels 1 to 8 are cleared.
        TProgram program;
        for (int k = 1; k <= 10; ++k)
            program.Make(k, "145.5");
        program.Trigger("nChEdit");
        QVERIFY(program.OpenBatch());
        program.Range(1, 8);
        program.Click("cxClear");
        program.Ok();
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(program.Stored(k).RxFreq, k <= 8 ? -1.0 : 145.5);
        QCOMPARE(program.GridText(8, FieldCode::RxFreq), QString());
        QCOMPARE(program.GridText(8, FieldCode::Power), QString());
        QCOMPARE(program.GridText(9, FieldCode::RxFreq), QStringLiteral("145.50000"));
        auto* edit = program.Frm->findChild<TfChsEdit*>();
        QCOMPARE(edit->findChild<QLineEdit*>(QStringLiteral("cxRxSv"))->text(), QString());
        QVERIFY(program.Db.Document.Modified());
    }

    // The form in either language, laid out as small as its frame goes: every text whole (a
    // frequency as wide as any), every control named by its label, mnemonics unique, and Tab
    // through the controls in the order they are shown.
    void formAsAUserMeetsIt_data() {
        // Chinese is read from the shipped language file, English from the window's own texts.
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }

    void formAsAUserMeetsIt() {
        QFETCH(QString, language);
        TProgram program;
        // Writes the shipped Chinese file into the program's folder and switches the settings to
        // it before the window is opened.
        if (language == QLatin1String("Chinese"))
            UseSecondLanguage(program.Folder.path(), program.Db.Settings,
                              WindowTexts::Shipped("Chinese"));

        QVERIFY(program.OpenBatch());
        // These choices enable the range, the transmit start and step, and the transmit tone
        // controls. Tab skips disabled controls, so without them the expected order would not be
        // reached.
        for (const char* choice : {"cxChs", "cxTx_Self", "cxTx_Dcts_self"})
            program.Click(choice);
        QWidget* window = program.Batch();
        // Shrinks the window's frame to its minimum size. processEvents lets the layout settle
        // before any widths are measured.
        window->parentWidget()->resize(window->parentWidget()->minimumSizeHint());
        QCoreApplication::processEvents();
        for (const char* name : {"cxRx_freq", "cxRx_Step", "cxExc_Freq", "cxTx_Freq", "cxTx_step"})
            program.Field(name)->setText(QStringLiteral("888.88888"));
        QCOMPARE(WindowTexts::CutTexts(window), QStringList());
        QCOMPARE(Accessibility::UnnamedControls(window), QStringList());
        QCOMPARE(Accessibility::DuplicateMnemonics(window), QStringList());
        // An exclusive group of choices is one stop: the arrow keys move within it.
        const QStringList order = {"cxAll",     "cxFrom",         "cxTo",           "cxClear",
                                   "cxRx_freq", "cxRx_Step",      "cxRx_asc",       "cxTx_def",
                                   "cxTx_Freq", "cxTx_step",      "cxTx_asc",       "cxRx_Dcts",
                                   "cxRx_Ran",  "cxRx_Dcts_step", "cxRx_Dcts_asc",  "cxTx_Dcts_def",
                                   "cxTx_Dcts", "cxTx_ran",       "cxTx_Dcts_step", "cxTx_Dcts_asc",
                                   "cxPower",   "cxWn",           "cxApro",         "cxName",
                                   "cxUse_Chs", "cxTxRev",        "cxScan",         "cxBclo",
                                   "cxVox",     "btnOk",          "btnCancel"};
        // From cxAll, 30 presses of Tab should pass through all 31 names in turn.
        QCOMPARE(WindowTexts::TabOrder(program.Control<QWidget>("cxAll"), int(order.size()) - 1),
                 order);
        // Resizing, filling fields and tabbing must not mark the document modified.
        QVERIFY(!program.Db.Document.Modified());
    }
};

QTEST_MAIN(TstBatch)
#include "tst_batch.moc"
