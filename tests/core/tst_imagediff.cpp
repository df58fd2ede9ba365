// The difference list of two images: a table of changes with the exact lines they give (channel
// cells, a channel one image lacks, settings, VFOs, unshown bytes), their order, and what a
// comparison after a write leaves out.

#include "core/All.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/ImageDiff.h"
#include "core/Maindb.h"
#include "core/OptionFields.h"
#include "core/RadioInfo.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using TChange = std::function<void(TALL&)>;
// Registering the std::function type lets each data row carry its own edit of image B as a column.
Q_DECLARE_METATYPE(TChange)

namespace {

// Makes channel k with the given receive frequency, then writes its name as a Name cell.
void Channel(TALL& all, int k, const char* rx, const char* name) {
    NewChannel(all, k, QLatin1String(rx));
    QString text = QLatin1String(name);
    WriteChannelField(all, k, FieldCode::Name, text);
}

// Writes one channel cell as typed text; the rows show that empty text clears the cell, and an
// empty RX Frequency leaves no channel at all.
void Field(TALL& all, int k, int code, const char* value) {
    QString text = QLatin1String(value);
    WriteChannelField(all, k, code, text);
}

void Option(TALL& all, const char* key, int value) {
    FindOptionField(QLatin1String(key))->SetValue(all, value);
}

// Writes a raw image byte, for places that no field or option covers.
void Byte(TALL& all, int address, uint8_t value) {
    all.Image[size_t(address)] = value;
}

} // namespace

class TstImageDiff : public QObject {
    Q_OBJECT

    // A radio after New with channel 5 on 145.5 MHz, named "CALL".
    QTemporaryDir Folder;
    std::unique_ptr<TfMaindb> Db;

    // The two sides are named A.dat and B.dat and channel lines get the label 'Channel', so every
    // expected line below is fixed text.
    static QStringList Lines(const TALL& a, const TALL& b, const TDiffOptions& options) {
        const TImageDiff diff(TChannelRow(), QStringLiteral("Channel"));
        QStringList lines;
        for (const TDifference& d : diff.Compare(a, b, options))
            lines << TImageDiff::Line(d, QStringLiteral("A.dat"), QStringLiteral("B.dat"));
        return lines;
    }

private slots:
    void init() {
        Db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
        Db->BuildStartImage();
        Db->NewImage();
        // Every row compares its edited copy against this image, so channel 5 exists on side A in
        // all of them.
        Db->Document.Edit(TImageChange::WholeImage(),
                          [](TALL& all) { Channel(all, 5, "145.5", "CALL"); });
    }

    void lines_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << TChange([](TALL&) {}) << QStringList();
        QTest::newRow("a typed cell")
            << TChange([](TALL& b) { Field(b, 5, FieldCode::RxFreq, "146"); })
            << QStringList{"Channel 5 RX Frequency: 145.50000 -> 146.00000"};
        // Within a channel the lines follow the fields' order, not the edits': Power changes
        // first, yet TX Frequency's line comes first.
        QTest::newRow("a box cell and an empty one")
            << TChange([](TALL& b) {
                   Field(b, 5, FieldCode::Power, "0");
                   Field(b, 5, FieldCode::TxFreq, "");
               })
            << QStringList{"Channel 5 TX Frequency: 145.50000 -> \"\"",
                           "Channel 5 TX Power: High -> Low"};
        QTest::newRow("a channel only in B")
            << TChange([](TALL& b) { Channel(b, 9, "146.52", "SIMPLEX"); })
            << QStringList{"Channel 9: only in B.dat (146.52000 \"SIMPLEX\")"};
        // Clearing the RX Frequency removes channel 5 from B, so it shows as only in A, with its
        // frequency and name.
        QTest::newRow("a channel only in A")
            << TChange([](TALL& b) { Field(b, 5, FieldCode::RxFreq, ""); })
            << QStringList{"Channel 5: only in A.dat (145.50000 \"CALL\")"};
        QTest::newRow("a setting") << TChange([](TALL& b) { Option(b, "cxScanMode", 1); })
                                   << QStringList{"[Scan Information] Scan Mode: CO -> TO"};
        QTest::newRow("a VFO") << TChange([](TALL& b) {
            Field(b, VfoHigh, FieldCode::RxFreq, "440");
        }) << QStringList{"[Freq_Up] Frequency[MHz]: 400.00000 -> 440.00000"};
        // Memory lines show the whole 16-byte row that holds the change, so address 0x10A1 is
        // reported as row 0x10A0 with its second byte changed.
        QTest::newRow("a byte no window shows")
            << TChange([](TALL& b) { Byte(b, 0x10A1, 0x12); })
            << QStringList{"Memory 0x10A0: ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff -> "
                           "ff 12 ff ff ff ff ff ff ff ff ff ff ff ff ff ff"};
        // Channels, then the settings in their order, then the bytes, whatever the order of
        // the changes.
        QTest::newRow("order")
            << TChange([](TALL& b) {
                   Byte(b, 0x1225, 0);
                   Option(b, "cxScanMode", 2);
                   Field(b, VfoLow, FieldCode::RxFreq, "150");
                   // A channel with an empty name shows only its frequency in the parentheses.
                   Channel(b, 2, "440", "");
                   Field(b, 5, FieldCode::Name, "HOME");
               })
            << QStringList{"Channel 2: only in B.dat (440.00000)", "Channel 5 NAME: CALL -> HOME",
                           "[Freq_Down] Frequency[MHz]: 400.00000 -> 150.00000",
                           "[Scan Information] Scan Mode: CO -> SE",
                           "Memory 0x1220: ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff -> "
                           "ff ff ff ff ff 00 ff ff ff ff ff ff ff ff ff ff"};
    }
    void lines() {
        QFETCH(TChange, change);
        QFETCH(QStringList, lines);
        // B starts as a copy of the program's image; the copy taken after the edit lets the last
        // check show that comparing leaves B's bytes alone.
        TALL b = Db->All;
        change(b);
        const TALL before = b;
        QCOMPARE(Lines(Db->All, b, {}), lines);
        QVERIFY(b.Image == before.Image);
    }

    // What a write stamps or never sends differs between a file and the radio written from it;
    // only a comparison of two files shows it.
    void writtenLeavesOut_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("line");
        QTest::newRow("write time") << TChange([](TALL& b) {
            EncodeDateStamp(&b.Image[Addr::DateStamp], QStringLiteral("2030-01-02 03:04:05"));
        }) << QString("[Radio Information] Write Time: 2026-12-10 14:30:05 -> 2030-01-02 03:04:05");
        QTest::newRow("serial number, block 296")
            << TChange([](TALL& b) { WriteSerial(b, QStringLiteral("SN1")); })
            << QStringLiteral("[Radio Information] Serial Number: \"\" -> \"SN1             \"");
        // Only the start of the line is given for raw rows, and writtenLeavesOut checks just that
        // prefix.
        QTest::newRow("block 295")
            << TChange([](TALL& b) { Byte(b, 0x1270, 0); }) << QStringLiteral("Memory 0x1270: ");
        QTest::newRow("the file-only block")
            << TChange([](TALL& b) { Byte(b, 0x129F, 0x55); }) << QStringLiteral("Memory 0x1290: ");
    }
    void writtenLeavesOut() {
        QFETCH(TChange, change);
        QFETCH(QString, line);
        TALL a = Db->All;
        // Both sides carry a known write time, so the write-time row has a fixed old value.
        EncodeDateStamp(&a.Image[Addr::DateStamp], QStringLiteral("2026-12-10 14:30:05"));
        TALL b = a;
        change(b);
        // This name change is reported by every comparison: the full list has it first and the
        // left-out change second, and with AsWritten it stands alone.
        Field(b, 5, FieldCode::Name, "HOME");
        const QStringList everything = Lines(a, b, {});
        QCOMPARE(everything.size(), 2);
        QVERIFY2(everything[1].startsWith(line), qPrintable(everything[1]));
        QCOMPARE(Lines(a, b, AsWritten), QStringList{"Channel 5 NAME: CALL -> HOME"});
    }

    // The places carry what a window needs to find or take the value.
    void places() {
        TALL b = Db->All;
        Field(b, 5, FieldCode::Bandwidth, "0");
        Option(b, "cxScanMode", 1);
        // Byte 0x1095 lies in the row at 0x1090, which becomes the difference's Address.
        Byte(b, 0x1095, 0);
        const TImageDiff diff(TChannelRow(), QStringLiteral("Channel"));
        // Compare without options reports all three changes, in the order channel, setting,
        // memory.
        const std::vector<TDifference> found = diff.Compare(Db->All, b);
        QCOMPARE(found.size(), size_t(3));
        QCOMPARE(found[0].Kind, TDifference::TKind::Channel);
        QCOMPARE(found[0].Channel, 5);
        QCOMPARE(found[0].Code, int(FieldCode::Bandwidth));
        QCOMPARE(found[1].Kind, TDifference::TKind::Setting);
        QCOMPARE(found[1].Place, QStringLiteral("Scan Information"));
        QCOMPARE(found[2].Kind, TDifference::TKind::Memory);
        QCOMPARE(found[2].Address, 0x1090);
    }
};

QTEST_GUILESS_MAIN(TstImageDiff)
#include "tst_imagediff.moc"
