/*
 * Tests the scan, VOX and radio information windows by loading option bytes or image bytes into a
 * TFunctionWindow, opening the window, and checking what its controls show and what choosing or
 * typing writes back. Each test builds its own window, so no state carries between tests.
 */
#include "core/RadioInfo.h"
#include "tests/support/FunctionWindow.h"
#include "ui/functions/InfoMsg.h"
#include "ui/functions/ScanFun.h"
#include "ui/functions/VoxFun.h"

// The scan, VOX and radio information windows.
class TstScanVox : public QObject {
    Q_OBJECT

private slots:
    void scanLists() {
        TFunctionWindow<TfScanFun> w;
        // Options 12, 11 and 10 feed the priority, scan-back and speed/mode boxes.
        w.SetOption(12, 128);
        w.SetOption(11, 12);
        w.SetOption(10, 0x11); // speed 150, mode TO
        QVERIFY(w.Open());
        QComboBox* priority = w.Box("cxScanPris");
        // 129 entries with "OFF" at index 0, so the stored value 128 shows as the text "128".
        QCOMPARE(priority->count(), 129);
        QCOMPARE(priority->itemText(0), QStringLiteral("OFF"));
        QCOMPARE(priority->currentText(), QStringLiteral("128"));
        QCOMPARE(w.Box("cxScanBack")->currentText(), QStringLiteral("15"));
        QCOMPARE(w.Box("cxScanMode")->currentText(), QStringLiteral("TO"));
        w.Choose("cxScanBack", 0);
        // Choosing index 0 of the scan-back box stores 0 in option 11 and marks the document
        // modified.
        QCOMPARE(int(w.Option(11)), 0);
        QVERIFY(w.Db.Document.Modified());
        // Changing the speed rewrites the other fields with what they show.
        w.Choose("cxScanRate", 8);
        // All three bytes from option 10 are compared, because a speed change also rewrites the
        // neighbouring fields from the boxes.
        QCOMPARE(QByteArray(w.Options(10, 3)), QByteArray("\x81\x00\x80", 3));
    }

    // A priority channel above the list shows no choice and saves the field's all-ones value.
    void priorityBeyondTheList() {
        TFunctionWindow<TfScanFun> w;
        w.SetOption(12, 129);
        QVERIFY(w.Open());
        // 129 matches no entry, so the box has no current item (-1).
        QCOMPARE(w.Box("cxScanPris")->currentIndex(), -1);
        w.Choose("cxScanMode", 2);
        // A change to another box saves the empty priority box as 0xFF, not the 129 that was
        // loaded.
        QCOMPARE(int(w.Option(12)), 0xFF);
    }

    void vox() {
        TFunctionWindow<TfVoxFun> w;
        w.SetOption(8, 0x90); // gain 1, delay 0.5, bit 4 and the hidden receive inhibit set
        QVERIFY(w.Open());
        QCOMPARE(w.Box("cxVoxLv")->currentText(), QStringLiteral("1"));
        // The receive-inhibit bit is kept in the byte but has no visible control.
        QVERIFY(w.Box("cxVoxRs")->isHidden());
        w.Choose("cxVoxDv", 2);
        // 0x90 becomes 0xD0: only bit 0x40 changes, so the gain bit and the hidden bit survive the
        // delay change.
        QCOMPARE(int(w.Option(8)), 0xD0);
    }

    // Three stamps: a full date, one whose year is shown without padding, and an erased all-0xFF
    // stamp that is shown field by field rather than rejected.
    void infoShowsTheImage_data() {
        QTest::addColumn<QByteArray>("stamp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << QByteArray("\xE8\x07\x03\x05\x0E\x07\x09")
                              << "2024-03-05 14:07:09";
        QTest::newRow("short year")
            << QByteArray("\x05\x00\x0C\x1F\x00\x00\x00", 7) << "5-12-31 00:00:00";
        QTest::newRow("erased") << QByteArray(7, '\xFF') << "65535-255-255 255:255:255";
    }

    void infoShowsTheImage() {
        QFETCH(QByteArray, stamp);
        QFETCH(QString, shown);
        TFunctionWindow<TfInfoMsg> w;
        // 16 serial bytes: readable text followed by 0xFF padding.
        const QByteArray serial = QByteArray("AB-12") + QByteArray(11, '\xFF');
        ReplaceState(w.Db, [&](TALL& all) {
            std::copy(stamp.begin(), stamp.end(), &all.Image[Addr::DateStamp]);
            std::copy(serial.begin(), serial.end(), &all.Image[Addr::Serial]);
        });
        QVERIFY(w.Open());
        QCOMPARE(w.Edit("cxRadioTime")->text(), shown);
        // The '-' and each 0xFF byte are shown as spaces.
        QCOMPARE(w.Edit("cxSerial")->text(), QStringLiteral("AB 12") + QString(11, ' '));
        QCOMPARE(w.Edit("cxModel")->text(), QStringLiteral("ZP-407NE"));
        // The frequency box shows the database's band text unchanged.
        QCOMPARE(w.Edit("cxFreq")->text(), w.Db.All.BandText);
    }

    void serialNumber_data() {
        QTest::addColumn<bool>("editable");
        QTest::newRow("fixed") << false;
        QTest::newRow("editable") << true;
    }

    // The serial number changes only when the model allows it, in upper case.
    void serialNumber() {
        QFETCH(bool, editable);
        TFunctionWindow<TfInfoMsg> w;
        w.Db.Settings.SerialEditable = editable;
        const QByteArray before = w.Bytes(Addr::Serial, 16);
        QVERIFY(w.Open());
        // The serial box is read-only exactly when the setting forbids edits.
        QCOMPARE(w.Edit("cxSerial")->isReadOnly(), !editable);
        // A box that only shows is drawn on the window's colour, an editable one on a field's.
        const QPalette colours = QApplication::palette();
        for (const char* name : {"cxModel", "cxSerial"}) {
            QLineEdit* box = w.Edit(name);
            const bool field = editable && box == w.Edit("cxSerial");
            const QImage drawn = box->grab().toImage();
            // The pixel is sampled 6 from the right edge at mid-height, clear of the text, so it
            // shows only the box's background.
            QCOMPARE(drawn.pixelColor(drawn.width() - 6, drawn.height() / 2),
                     colours.color(field ? QPalette::Base : QPalette::Button));
        }
        // Lower-case input is stored upper-cased and padded with spaces to 16 bytes; when the
        // serial is fixed, the bytes and the modified flag stay as they were.
        w.Type("cxSerial", QStringLiteral("ab1"));
        QCOMPARE(w.Db.Document.Modified(), editable);
        QCOMPARE(w.Bytes(Addr::Serial, 16),
                 editable ? QByteArray("AB1") + QByteArray(13, ' ') : before);
    }
};

QTEST_MAIN(TstScanVox)
#include "tst_scanvox.moc"
