// Channels in CHIRP's generic CSV layout: the tone and duplex columns both ways, a CHIRP-style
// file, the refused rows and changed values, the round trip and pasted tab-separated rows.

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelRecord.h"
#include "core/ChirpCsv.h"
#include "core/Codecs.h"
#include "core/Maindb.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <numeric>

// Every slot starts from a new database built by init, and all image changes go through the
// document, so Db->All reflects them.
class TstChirpCsv : public QObject {
    Q_OBJECT

    // A radio after start-up and New: bands 136-174 and 400-480 MHz, every channel empty.
    QTemporaryDir Folder;
    std::unique_ptr<TfMaindb> Db;
    // A read-only view; writes go through Change.
    const TALL& All() const { return Db->All; }
    void Change(const std::function<void(TALL&)>& change) {
        // Applies the change as one whole-image edit of the document.
        Db->Document.Edit(TImageChange::WholeImage(), change);
    }

    // Channel k on rx with tx ("" none) and the encode and decode tones.
    void Put(int k, const QString& rx, const QString& tx, const QString& encode,
             const QString& decode) {
        // NewChannel first makes k present on rx; then the transmit frequency, the encode tone
        // (TxTone) and the decode tone (RxTone) are written over its defaults. Each pair holds its
        // own copy of the text, which WriteChannelField may rewrite.
        Change([&](TALL& all) {
            NewChannel(all, k, rx);
            for (auto [code, text] : {std::pair{FieldCode::TxFreq, tx},
                                      {FieldCode::TxTone, encode},
                                      {FieldCode::RxTone, decode}})
                WriteChannelField(all, k, code, text);
        });
    }

    QString ExportAll(QChar separator = QLatin1Char(',')) {
        // Lists channels 1 to MemoryChannelMax in order; only the channels made present show up in
        // the export (roundTrip counts a header plus five lines).
        std::vector<int> channels(MemoryChannelMax);
        std::iota(channels.begin(), channels.end(), 1);
        return TChirpCsv::Export(All(), Db->Channel, channels, separator);
    }

    // Named columns of channel k's exported line, joined by ','.
    QString Exported(int k, const QStringList& columns) {
        const QStringList lines = TChirpCsv::Export(All(), Db->Channel, {k}, QLatin1Char(','))
                                      .split(QStringLiteral("\r\n"));
        // A plain split on ',' reads correctly only while no field of the line holds a quoted
        // comma, as in the rows that call this.
        const QStringList fields = lines.value(1).split(QLatin1Char(','));
        QStringList picked;
        for (const QString& column : columns)
            picked << fields.value(TChirpCsv::Columns().indexOf(column));
        return picked.join(QLatin1Char(','));
    }

    TChirpCsv::TImport Import(const QString& text) {
        // Read only parses, against the current image; Store then writes the taken rows in a
        // single edit.
        const TChirpCsv::TImport import = TChirpCsv::Read(All(), Db->Language, text);
        Change([&](TALL& all) { TChirpCsv::Store(all, import.Rows); });
        return import;
    }

    TChannel Read(int k) {
        TChannel channel;
        // -1 marks a channel that ReadChannel skipped; the tests compare against it to check that
        // a channel is empty.
        if (!ReadChannel(All(), k, channel)) channel.RxFreq = -1.0;
        return channel;
    }

private slots:
    void init() {
        Db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
        Db->BuildStartImage();
        Db->NewImage();
    }

    void tonesAndDuplexBothWays_data() {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("encode");
        QTest::addColumn<QString>("decode");
        QTest::addColumn<QString>("columns"); // Duplex to CrossMode
        // Unused tone columns export the defaults 88.5 and 023. An encode-only CTCSS gives Tone
        // with rToneFreq, the same tone both ways gives TSQL with cToneFreq, and anything else
        // gives Cross, with CrossMode naming transmit->receive.
        QTest::newRow("simplex, no tones") << "145.5"
                                           << "145.5"
                                           << ""
                                           << ""
                                           << ",0.000000,,88.5,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("no TX") << "145.5"
                               << ""
                               << ""
                               << ""
                               << "off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("plus, Tone") << "145.5"
                                    << "146.1"
                                    << "100.0"
                                    << ""
                                    << "+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("minus, TSQL") << "438.5"
                                     << "431.1"
                                     << "67.0"
                                     << "67.0"
                                     << "-,7.400000,TSQL,88.5,67.0,023,NN,023,Tone->Tone";
        // Both ends lie in the 400-480 band, so this exports as + with a 70 MHz offset, while
        // 145.5 to 435.0 below exports as split, with the transmit frequency in Offset.
        QTest::newRow("70 MHz is still a shift") << "400.0"
                                                 << "470.0"
                                                 << ""
                                                 << ""
                                                 << "+,70.000000,,88.5,88.5,023,NN,023,Tone->Tone";
        // DtcsPolarity gives the transmit letter, then the receive one: D023N out and D023I in
        // make NR.
        QTest::newRow("split, DTCS with polarities")
            << "145.5"
            << "435.0"
            << "D023N"
            << "D023I"
            << "split,435.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone";
        QTest::newRow("Tone->Tone") << "145.5"
                                    << "145.5"
                                    << "100.0"
                                    << "67.0"
                                    << ",0.000000,Cross,100.0,67.0,023,NN,023,Tone->Tone";
        QTest::newRow("->Tone") << "145.5"
                                << "145.5"
                                << ""
                                << "67.0"
                                << ",0.000000,Cross,88.5,67.0,023,NN,023,->Tone";
        QTest::newRow("DTCS->") << "145.5"
                                << "145.5"
                                << "D754I"
                                << ""
                                << ",0.000000,Cross,88.5,88.5,754,RN,023,DTCS->";
        QTest::newRow("->DTCS") << "145.5"
                                << "145.5"
                                << ""
                                << "D025N"
                                << ",0.000000,Cross,88.5,88.5,023,NN,025,->DTCS";
        QTest::newRow("Tone->DTCS") << "145.5"
                                    << "145.5"
                                    << "100.0"
                                    << "D025I"
                                    << ",0.000000,Cross,100.0,88.5,023,NR,025,Tone->DTCS";
        QTest::newRow("DTCS->Tone") << "145.5"
                                    << "145.5"
                                    << "D025N"
                                    << "67.0"
                                    << ",0.000000,Cross,88.5,67.0,025,NN,023,DTCS->Tone";
        QTest::newRow("DTCS->DTCS") << "145.5"
                                    << "145.5"
                                    << "D023N"
                                    << "D025N"
                                    << ",0.000000,Cross,88.5,88.5,023,NN,025,DTCS->DTCS";
    }

    // Export gives the columns; importing that line onto a new image gives the channel back.
    void tonesAndDuplexBothWays() {
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(QString, encode);
        QFETCH(QString, decode);
        QFETCH(QString, columns);
        Put(5, rx, tx, encode, decode);
        const TChannel original = Read(5);
        // Columns 3 to 11 of Columns(), Duplex through CrossMode.
        QCOMPARE(Exported(5, TChirpCsv::Columns().mid(3, 9)), columns);
        const QString text = TChirpCsv::Export(All(), Db->Channel, {5}, QLatin1Char(','));
        // Imports onto an empty image, so the channel can only come from the exported line.
        Db->NewImage();
        const TChirpCsv::TImport import = Import(text);
        QCOMPARE(import.Rows.size(), size_t(1));
        QVERIFY(import.Notes.empty());
        const TChannel back = Read(5);
        QCOMPARE(back.RxFreq, original.RxFreq);
        QCOMPARE(back.TxFreq, original.TxFreq);
        QCOMPARE(back.TxTone, original.TxTone);
        QCOMPARE(back.RxTone, original.RxTone);
    }

    // Columns by name in any order and case, missing ones at their defaults, unknown ones,
    // comment lines and a byte order mark ignored, values case-blind, power in watts.
    void chirpStyleFile() {
        const QString text =
            QChar(0xFEFF) +
            QStringLiteral(
                "# a comment line\r\n"
                "frequency,Extra,NAME,location,tone,RTONEFREQ,duplex,offset,Power,mode,skip\r\n"
                "146.520000,x,Simplex,3,tone,100.0,+,0.6,4W,nfm,s\r\n"
                "446.00625,,PMR 1,7,,,,,0.5W,FM,\n"
                "145.5,,NoTx,9,,,OFF,,low,,\n");
        const TChirpCsv::TImport import = Import(text);
        QVERIFY2(import.Notes.empty(), qPrintable(TChirpCsv::Summary(Db->Language, import, false)));
        QCOMPARE(import.Rows.size(), size_t(3));
        // +0.6 on 146.52 gives 147.12. By this row, 4W reads as high power (1), nfm as narrow and
        // skip "s" as ScanDel 1.
        const TChannel a = Read(3);
        QCOMPARE(FormatMHz(a.TxFreq), QStringLiteral("147.12000"));
        QCOMPARE(a.TxTone, QStringLiteral("100.0"));
        QCOMPARE(a.RxTone, QString());
        QCOMPARE(a.Name, QStringLiteral("Simplex"));
        QCOMPARE(int(a.Power), 1);
        QCOMPARE(int(a.Bandwidth), 0);
        QCOMPARE(int(a.ScanDel), 1);
        QCOMPARE(int(a.BusyLock), 1); // a new channel's own settings
        QCOMPARE(a.IdCode, QStringLiteral("000"));
        // Empty duplex and offset mean simplex; 0.5W reads as low power, FM as wide and an empty
        // skip as ScanDel 0.
        const TChannel b = Read(7);
        QCOMPARE(FormatMHz(b.RxFreq), QStringLiteral("446.00625"));
        QCOMPARE(b.TxFreq, b.RxFreq);
        QCOMPARE(int(b.Power), 0);
        QCOMPARE(int(b.Bandwidth), 1);
        QCOMPARE(int(b.ScanDel), 0);
        QCOMPARE(b.Name, QStringLiteral("PMR 1"));
        // Duplex OFF leaves no transmit frequency, and "low" power reads as 0.
        QCOMPARE(Read(9).TxFreq, -1.0);
        QCOMPARE(int(Read(9).Power), 0);
    }

    // Each refused row is named with its line and reason, nothing of it is stored, and each
    // value stored otherwise than given is listed.
    void refusedRowsAndChangedValues() {
        const QString text =
            QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,DtcsCode,Power,"
                           "IDCode\n"
                           "2,Ab~cdefgh,145.0031,,,,,,,12345678\n"
                           "0,,145.5,,,,,,\n"
                           "129,,145.5,,,,,,\n"
                           "2,,145.5,,,,,,\n"
                           "4,,300,,,,,,\n"
                           "5,,145.5,,,Tone,6a9,,\n"
                           "6,,145.5,,,DTCS-R,,,\n"
                           "7,,145.5,split,300,,,,\n"
                           "8,,145.5,,,DTCS,,999,\n"
                           "9,,145.5,,,,,,9 watts\n");
        const TChirpCsv::TImport import = Import(text);
        QCOMPARE(TChirpCsv::Summary(Db->Language, import, false).split(QLatin1Char('\n')),
                 QStringLiteral("2 of 10 rows taken.\n"
                                "Line 2: Frequency \"145.0031\" stored as \"145.00300\"\n"
                                "Line 2: Name \"Ab~cdefgh\" stored as \"Abcdefg\"\n"
                                "Line 2: IDCode \"12345678\" stored as \"123456\"\n"
                                "Line 3: location \"0\" is not a channel from 1 to 128\n"
                                "Line 4: location \"129\" is not a channel from 1 to 128\n"
                                "Line 5: location 2 was given before\n"
                                "Line 6: Frequency \"300\" is outside the enabled bands\n"
                                "Line 7: tone \"6a9\" is no CTCSS frequency or DCS code\n"
                                "Line 8: Tone \"DTCS-R\" cannot be taken\n"
                                "Line 9: Offset \"300.000000\" is outside the enabled bands\n"
                                "Line 10: DtcsCode \"D999N\" stored as \"D777N\"\n"
                                "Line 11: Power \"9 watts\" cannot be taken")
                     .split(QLatin1Char('\n')));
        QCOMPARE(FormatMHz(Read(2).RxFreq), QStringLiteral("145.00300"));
        // The locations of the refused rows stay empty.
        for (int k = 4; k <= 7; ++k)
            QCOMPARE(Read(k).RxFreq, -1.0);
        QCOMPARE(Read(8).TxTone, QStringLiteral("D777N")); // as the grid takes "D999"
        QCOMPARE(Read(9).RxFreq, -1.0);

        // Without a Location column nothing is taken, and the summary is just the language's
        // column message.
        const TChirpCsv::TImport noLocation = Import(QStringLiteral("Name,Frequency\nA,145.5\n"));
        QVERIFY(noLocation.Rows.empty());
        QCOMPARE(TChirpCsv::Summary(Db->Language, noLocation, false), Db->Language.CsvColumns);
    }

    // Export, import onto a new image, export again: the same file, UTF-8 without a BOM, CRLF.
    void roundTrip() {
        Put(1, "145.5", "145.5", "", "");
        Put(2, "438.5", "431.1", "D754I", "88.5");
        Put(3, "145.00625", "", "100.0", "100.0");
        Put(128, "400.0", "479.5", "D023N", "D023N");
        Put(4, "146.5", "146.5", "100.5", "D012N"); // typed into the grid, in no tone list
        // Every setting of channel 2 differs from NewChannel's defaults, so the round trip has to
        // carry each of them.
        const std::pair<int, const char*> settings[] = {
            {FieldCode::Name, "A, \"b\""}, {FieldCode::IdCode, "12345"}, {FieldCode::Power, "0"},
            {FieldCode::Bandwidth, "0"},   {FieldCode::Scan, "0"},       {FieldCode::BusyLock, "0"},
            {FieldCode::Vox, "0"},         {FieldCode::Epilogue, "0"},   {FieldCode::PttId, "3"},
            {FieldCode::Ani, "0"},         {FieldCode::VoiceMode, "2"},
        };
        Change([&](TALL& all) {
            for (auto [code, value] : settings) {
                QString text = QString::fromLatin1(value);
                WriteChannelField(all, 2, code, text);
            }
        });
        const QString first = ExportAll();
        // The comma and quotes in the name force quoting, with each quote doubled.
        QVERIFY(first.contains(QStringLiteral("\"A, \"\"b\"\"\"")));
        QVERIFY(first.contains(
            QStringLiteral(",NFM,5.00,,1.0W,,,,,,On,Yes,Off,Both,ON,12345,Scrambler\r\n")));
        // A header plus five channel lines, each ending in CRLF.
        QCOMPARE(first.count(QStringLiteral("\r\n")), 6);
        QVERIFY(!first.startsWith(QChar(0xFEFF)));
        Db->NewImage();
        QCOMPARE(Import(first).Rows.size(), size_t(5));
        QCOMPARE(ExportAll(), first);
    }

    // Copied rows pasted elsewhere give the same channels; pasted rows fill consecutive
    // channels, a header is optional, and a refused row is named by its channel.
    void pastedRows() {
        Put(1, "145.5", "146.1", "D754I", "88.5");
        Put(2, "438.5", "", "", "");
        // A tab-separated copy, header included, as rows put on the clipboard.
        const QString copied = TChirpCsv::Export(All(), Db->Channel, {1, 2}, QLatin1Char('\t'));
        // ReadRows places the rows from channel 20 on, so channels 1 and 2 land on 20 and 21.
        const TChirpCsv::TImport pasted = TChirpCsv::ReadRows(All(), Db->Language, copied, 20);
        Change([&](TALL& all) { TChirpCsv::Store(all, pasted.Rows); });
        const QStringList lines = ExportAll().split(QStringLiteral("\r\n"));
        // The header, channels 1, 2, 20 and 21, and the empty string after the last CRLF.
        QCOMPARE(lines.size(), 6);
        // section(',', 1) drops Location, so channel 20's line must match channel 1's in every
        // other column.
        QCOMPARE(lines[3].section(QLatin1Char(','), 1), lines[1].section(QLatin1Char(','), 1));
        QCOMPARE(lines[4].section(QLatin1Char(','), 1), lines[2].section(QLatin1Char(','), 1));

        // Without a header, the fields run in Location, Name, Frequency, Duplex, Offset, Tone,
        // rToneFreq order.
        const QString chirp = QStringLiteral("1\tX\t146.5\t\t0\tTone\t100.0\n"
                                             "2\tY\t146.6\t\t0\tTone\t69.0\n"
                                             "3\tZ\t146.7\n");
        // Starting at 127, the three rows take 127, 128 and 129 in turn rather than their own
        // Location, and 129 is refused.
        const TChirpCsv::TImport rows = TChirpCsv::ReadRows(All(), Db->Language, chirp, 127);
        QCOMPARE(rows.Rows.size(), size_t(2)); // 69.0 is in no tone list, but the grid takes it
        QCOMPARE(rows.Rows.back().Location, 128);
        // true names each note by its channel instead of its line.
        QCOMPARE(TChirpCsv::Summary(Db->Language, rows, true),
                 QStringLiteral("2 of 3 rows taken.\n"
                                "Channel 129: location \"129\" is not a channel from 1 to 128"));
    }

    // A quote inside an unquoted field is a character of it; a line is a comment only when its
    // first field starts with '#' and it gives no usable Location, and a comment after the
    // header is counted among the lines not taken.
    void quotesAndComments() {
        const TChirpCsv::TImport import = Import(QStringLiteral("# made by hand\n"
                                                                "Name,Location,Frequency\n"
                                                                "#1 Rptr,1,146.52\n"
                                                                "AB\"C,2,146.53\n"
                                                                "# a comment,,\n"
                                                                "X,3,146.54\n"));
        QCOMPARE(TChirpCsv::Summary(Db->Language, import, false),
                 QStringLiteral("3 of 4 rows taken.\nLine 5: a comment line, not taken"));
        QCOMPARE(Read(1).Name, QStringLiteral("#1 Rptr"));
        QCOMPARE(Read(2).Name, QStringLiteral("AB\"C"));
        QCOMPARE(Read(3).Name, QStringLiteral("X"));
    }

    // Past the first notes the summary counts; a long value is cut, on one line.
    void summaryIsBounded() {
        QString text = QStringLiteral("Location,Name,Frequency\n1,,\"1\n") + QString(500, '4') +
                       QStringLiteral("\"\n");
        // Thirty rows with location 0, each refused, bring the notes to 31.
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("0,,146.52\n");
        const QStringList lines =
            TChirpCsv::Summary(Db->Language, Import(text), false).split(QLatin1Char('\n'));
        // The count line, ListedNotes notes and a closing line; with 31 notes and 11 left over, 20
        // are listed.
        QCOMPARE(lines.size(), TChirpCsv::ListedNotes + 2);
        // The newline shows as a blank, and the value is cut after 40 characters, "1 " and 38
        // fours, followed by an ellipsis.
        QCOMPARE(lines[1], QStringLiteral("Line 2: Frequency \"1 %1\u2026\" is outside the "
                                          "enabled bands")
                               .arg(QString(38, '4')));
        QCOMPARE(lines.last(), QStringLiteral("11 more not listed"));
    }
};

QTEST_GUILESS_MAIN(TstChirpCsv)
#include "tst_chirpcsv.moc"
