/*
 * Runs the command-line tool as a separate process against files built in a temporary home folder,
 * then checks its exit status, its standard output and error text, and the bytes of any file it
 * writes. initTestCase must run first: it has the tool write a fresh image to new.dat, and
 * NewFile, read back from it, is the base every other test copies and edits with Put, PutChannel
 * and SetPresent. Run points the tool at the shared Home through ZP407NE_HOME unless a test passes
 * a folder with its own settings and message files. The tests expect status 0 for success, 1 for a
 * usage error and 2 for any other refusal or failure.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

// Runs the real zp407ne-cli on small data files made from a fresh image with a few bytes set.
class TstCli : public QObject {
    Q_OBJECT

    struct TRun {
        // -1 stays when the process timed out or did not exit normally, so no status comparison
        // can pass by accident.
        int status = -1;
        QString out;
        QString err;
    };

    // Shared for the whole run: new.dat from initTestCase and every file named through Path live
    // here, so later tests can use new.dat as an input.
    QTemporaryDir Home;
    // Bytes of the fresh image; tests edit copies of it, so it stays the untouched base that
    // applyRoundTrip compares new.dat against.
    QByteArray NewFile;

    TRun Run(const QStringList& args, const QString& home = QString()) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An empty home selects the shared Home; a test passing its own folder gets that folder's
        // SysInfo.Ini and message files instead.
        env.insert(QStringLiteral("ZP407NE_HOME"), home.isEmpty() ? Home.path() : home);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZP_CLI), args);
        // After 30 seconds without finishing, the default TRun comes back with status -1, which no
        // test accepts.
        if (!process.waitForFinished(30000)) return {};
        // QProcess gives a meaningful exit code only for a normal exit, so a crash or kill is
        // mapped to -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString Path(const QString& name) const { return Home.filePath(name); }

    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        // A missing or unreadable file reads as empty, so a comparison with expected bytes fails
        // instead of aborting the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A short write fails the test here; QVERIFY and QCOMPARE return only from this helper, so
        // the calling test still runs on.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The 16-byte header stands where image block 0 would, so file offsets equal image
    // addresses.
    static int Record(int k) { return 32 * k - 16; }

    // replace with equal lengths overwrites in place and keeps the file size, so no edit shifts
    // later addresses. With Record, channel 1 starts at 16 and channel 129 at 4112 (0x1010).
    static void Put(QByteArray& file, int address, const QByteArray& bytes) {
        file.replace(address, bytes.size(), bytes);
    }

    // Channel k has one bit in a bitmap at 0x1190 and one in a bitmap at 0x11A0: byte (k-1)/8,
    // mask 1 << (k-1)%8, so k = 10 gives byte 1, mask 0x02. A true flag clears the bit and false
    // sets it; channelList shows Scan Add for the odd channels Crafted passes true for.
    static void SetPresent(QByteArray& file, int k, bool present, bool scanned) {
        auto bit = [&](int start, bool clear) {
            char& byte = file[start + (k - 1) / 8];
            const char mask = char(1 << ((k - 1) % 8));
            byte = clear ? char(byte & ~mask) : char(byte | mask);
        };
        bit(0x1190, present);
        bit(0x11A0, scanned);
    }

    // A record: RX and TX as 10 Hz counts (TX -1 = none), tone bytes, flag bytes, name and ID.
    static void PutChannel(QByteArray& file, int k, quint32 rx, qint64 tx, const QByteArray& tones,
                           const QByteArray& flags, const QByteArray& nameAndId) {
        // Every byte not written below stays 0xFF, byte 14 among them; newImageBytes shows channel
        // 1's record is all 0xFF in a fresh image.
        QByteArray record(32, char(0xFF));
        // Both frequencies are stored little-endian: 14550000 counts of 10 Hz is 145.5 MHz, the
        // 145.50000 that channelList expects for channel 1.
        for (int i = 0; i < 4; ++i) {
            record[i] = char(rx >> (8 * i));
            // A negative TX leaves all four bytes 0xFF, which the list shows as an empty TX
            // Frequency.
            record[4 + i] = tx < 0 ? char(0xFF) : char(quint32(tx) >> (8 * i));
        }
        record.replace(8, 4, tones);
        record.replace(12, 2, flags);
        // nameAndId is 3 ID bytes followed by 7 name bytes, so the ID fills record bytes 15 to 17
        // and the name bytes 18 to 24.
        record.replace(15, nameAndId.size(), nameAndId);
        Put(file, Record(k), record);
    }

    // Channels: 1 plain, 2 TX below RX with DCS tones, 3 out of band and off-grid, 4 a name
    // that needs CSV quoting and odd bytes, 5 empty, 6 tone bytes that are no tone.
    QByteArray Crafted() const {
        // Each call leaves NewFile unchanged; only the copy gets the channels.
        QByteArray file = NewFile;
        PutChannel(file, 1, 14550000, -1, QByteArray::fromHex("8508ffff"),
                   QByteArray::fromHex("ffff"), QByteArray::fromHex("123fff") + Name("CALL"));
        PutChannel(file, 2, 43800000, 43300000, QByteArray::fromHex("2380d4c7"),
                   QByteArray::fromHex("0a2f"), QByteArray::fromHex("500fff") + Name(""));
        // TX 14500310 is 145.0031 MHz, 100 Hz off the 500 Hz grid, and RX 300 MHz lies outside
        // both bands that radioInfo lists.
        PutChannel(file, 3, 30000000, 14500310, QByteArray::fromHex("ffffffff"),
                   QByteArray::fromHex("a8df"), QByteArray::fromHex("12345f") + Name(""));
        PutChannel(file, 4, 14600000, 14600000, QByteArray::fromHex("ffffffff"),
                   QByteArray::fromHex("ffff"),
                   QByteArray::fromHex("000fff") + QByteArray::fromHex("210c2202600041"));
        PutChannel(file, 6, 14700000, 14700000, QByteArray::fromHex("0a0a7f09"),
                   QByteArray::fromHex("ffff"), QByteArray::fromHex("000fff") + Name(""));
        // Channel 5 is skipped, so its record stays empty; channels 1 and 3 get their scan bit
        // cleared, which the list shows as Add.
        for (int k : {1, 2, 3, 4, 6})
            SetPresent(file, k, true, k % 2 == 1);
        return file;
    }

    // Stores each character 0x20 lower, so 'C' (0x43) becomes 0x23; unused positions stay 0, the
    // stored form of a space.
    static QByteArray Name(const char* text) {
        QByteArray name(7, 0);
        for (int i = 0; text[i]; ++i)
            name[i] = char(text[i] - 0x20);
        return name;
    }

private slots:
    void initTestCase() {
        // Every later test depends on NewFile, so a failure here means the tool could not even
        // write a fresh image.
        QVERIFY(Home.isValid());
        const TRun run = Run({QStringLiteral("new"), Path(QStringLiteral("new.dat"))});
        QCOMPARE(run.status, 0);
        NewFile = ReadFile(Path(QStringLiteral("new.dat")));
    }

    void newImageBytes() {
        // 4768 bytes is 298 blocks of 16: the header in block 0's place, then the image through
        // block 297.
        QCOMPARE(NewFile.size(), 4768);
        QCOMPARE(NewFile.left(16), QByteArray("PQX47QX47    \xff\xff\xff", 16));
        QCOMPARE(NewFile.mid(0x11B0, 56).toHex(' '),
                 QByteArray("ff ff ff ff c0 0d e0 10 00 00 00 ff bd f2 f8 65 "
                            "94 16 00 0c 00 f5 ff ff ff ff ff ff ff ff ff ff "
                            "ff ff ff ff ff f1 32 d0 ef 1a f5 ff 00 0f ff ff "
                            "00 ff ff ff ff ff ff ff"));
        QCOMPARE(NewFile.mid(0x11F8, 8).toHex(' '), QByteArray("50 51 58 34 37 ff 05 00"));
        QCOMPARE(NewFile.mid(0x1200, 32).toHex(' '),
                 QByteArray("00 5a 62 02 00 6c dc 02 00 85 cf 00 c0 80 09 01 "
                            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        // Record(1) = 16, so these are channel 1's 32 bytes, all 0xFF in a fresh image.
        QCOMPARE(NewFile.mid(0x10, 32), QByteArray(32, char(0xFF)));
        // the date stamp is the time of the run
        const int year = quint8(NewFile[0x1260]) | quint8(NewFile[0x1261]) << 8;
        QCOMPARE(year, QDate::currentDate().year());
    }

    void channelList() {
        WriteFile(Path(QStringLiteral("crafted.dat")), Crafted());
        const TRun run = Run({QStringLiteral("channels"), Path(QStringLiteral("crafted.dat"))});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        // The header, 128 channel rows, and the empty string that split leaves after the final
        // newline.
        QCOMPARE(lines.size(), 1 + 128 + 1);
        QCOMPARE(lines[0], QStringLiteral("No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,"
                                          "TX Power,W/N,Scan Add,Busy Lock,Vox,Epilogue,PTT ID,"
                                          "DTMF,NAME,ID Code"));
        QCOMPARE(lines[1], QStringLiteral("1,145.50000,,88.5,None,High,Wide,Add,Off,No,On,Off,"
                                          "OFF,CALL,123"));
        QCOMPARE(lines[2], QStringLiteral("2,438.00000,433.00000,D023N,D754I,Low,Narrow,Del,On,"
                                          "Yes,On,BOT,ON,,500"));
        // Channel 3's RX of 300 MHz is listed as 400.00000 and its TX as 145.00300, the same
        // values resaveNormalises expects resave to store.
        QCOMPARE(lines[3], QStringLiteral("3,400.00000,145.00300,None,None,Low,Wide,Add,On,Yes,On,"
                                          "EOT,OFF,,12345"));
        // The name holds a comma and a double quote, so the field is quoted and the inner quote
        // doubled, as CSV requires.
        QCOMPARE(lines[4], QStringLiteral("4,146.00000,146.00000,None,None,High,Wide,Del,Off,No,"
                                          "On,Off,OFF,\"A,B\"\"\u0080 a\",000"));
        // An empty record prints its number and nothing in any other column.
        QCOMPARE(lines[5], QStringLiteral("5,,,,,,,,,,,,,,"));
        QCOMPARE(lines[6], QStringLiteral("6,147.00000,147.00000,None,None,High,Wide,Del,Off,No,"
                                          "On,Off,OFF,,000"));
        QCOMPARE(lines[128], QStringLiteral("128,,,,,,,,,,,,,,"));
    }

    void radioInfo() {
        QByteArray file = NewFile;
        // Date bytes: year 0x07E8 = 2024 low byte first, then 3, 5, 14 (0x0e), 7 and 9, giving the
        // Write Time 2024-03-05 14:07:09.
        Put(file, 0x1260, QByteArray::fromHex("e80703050e0709"));
        // The serial field at 0x1280 is 16 bytes; the text is padded with 0xFF.
        Put(file, 0x1280, QByteArray("AB-12") + QByteArray(11, char(0xFF)));
        WriteFile(Path(QStringLiteral("info.dat")), file);
        const TRun run = Run({QStringLiteral("info"), Path(QStringLiteral("info.dat"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Model Type: ZP-407NE\n"
                                         "Frequency[MHz]: 400.00000 - 480.00000/136.00000 - "
                                         "174.00000MHz\n"
                                         "Serial Number: AB 12           \n"
                                         "Write Time: 2024-03-05 14:07:09\n"));
    }

    // A fresh image with a value of every settings section changed.
    QByteArray Configured() const {
        // Starts from NewFile, so only the bytes written below differ from a fresh image; the
        // settings test expects each of them to show in its own section.
        QByteArray file = NewFile;
        Put(file, 0x11C1, QByteArray::fromHex("25")); // VFO step 12.50, FM step 100
        // Of 0x0107A120, the low three bytes 0x07A120 = 500000 counts of 10 Hz give the 5 MHz
        // offset the settings text shows.
        PutChannel(file, 129, 14600000, 0x0107A120,   // 5 MHz offset, "+Dup"
                   QByteArray::fromHex("8508ffff"), QByteArray::fromHex("b44f"),
                   QByteArray(10, char(0xFF)));
        Put(file, 0x11BB, QByteArray::fromHex("05")); // display mode 5
        Put(file, 0x11BD, QByteArray::fromHex("86")); // Chinese voice, Freq. Rang-4 bit
        Put(file, 0x11C8, QByteArray::fromHex("31")); // option 16: radio name "Q"
        Put(file, 0x11D7, QByteArray::fromHex("05")); // group code 5: no item
        Put(file, 0x11D8, QByteArray::fromHex("e3")); // both PTT ID codes present
        Put(file, 0x11DB, QByteArray::fromHex("21")); // begin code 2 digits, end code 3
        Put(file, 0x11E8, QByteArray::fromHex("1aff"));
        // Their text forms appear in settings() as Begin of Tx=1A and End of Tx=12*.
        Put(file, 0x11F0, QByteArray::fromHex("12ff"));
        Put(file, 0x11FD, QByteArray::fromHex("aa"));   // Manual Freq. Yes
        Put(file, 0x1050, QByteArray::fromHex("a00f")); // FM channel 1: 100 MHz
        Put(file, 0x11B0, QByteArray::fromHex("fe"));
        Put(file, 0x11C4, QByteArray::fromHex("80")); // priority channel 128
        Put(file, 0x11C0, QByteArray::fromHex("80")); // VOX inhibit on receive
        return file;
    }

    // Empty on any failure, so a comparison against it fails instead of matching old text.
    QString SettingsText(const QString& name) {
        const TRun run = Run({QStringLiteral("settings"), Path(name)});
        return run.status == 0 ? run.out : QString();
    }

    // A value of every section, each decoded as its window shows it.
    void settings() {
        const QByteArray file = Configured();
        WriteFile(Path(QStringLiteral("settings.dat")), file);
        const TRun run = Run({QStringLiteral("settings"), Path(QStringLiteral("settings.dat"))});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QStringList sections;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1Char('['))) sections << line;
        // The sections must appear exactly in this order; a missing, extra or moved one fails
        // before the line checks.
        QCOMPARE(sections,
                 QStringList({"[Freq. Channel]", "[Freq_Down]", "[Freq_Up]", "[Optional Function]",
                              "[DTMF Function]", "[FM Information]", "[Scan Information]",
                              "[Vox Function]", "[Radio Information]"}));
        // Each expected line in the section it belongs to.
        const QStringList expected = {
            "[Freq. Channel]",
            "Freq. Step[KHz]=12.50",
            "[Freq_Down]",
            "Frequency[MHz]=146.00000",
            "Offset Freq.[MHz]=5.00000",
            "Duplex=+Dup",
            "QT/DQT Decode=88.5",
            "QT/DQT Encode=None",
            "Apro=",
            "Busy Lock=0",
            "Vox=1",
            "Ani=1",
            "[Optional Function]",
            "Display Mode=FM Freq.",
            "Voice=Chinese",
            "Squelch level=5",
            "Freq. Rang-4=Inhibit Tx",
            "Cross-band setting=1",
            "Radio Name=Q",
            "Manual Freq.=Yes",
            "[DTMF Function]",
            "Group Code=",
            "PTT ID=BOTH",
            "Transpond=Alert",
            "Begin of Tx=1A",
            "End of Tx=12*",
            "ID Code=000",
            "Stun Code=",
            "[FM Information]",
            "Freq. Channel[MHz]=88.00000",
            "FM Step[KHz]=100",
            "FM Scan bound[MHz]=76.000-107.000",
            "1=100.00000",
            "25=",
            "Inhibit Receiver When Radio Working=1",
            "[Scan Information]",
            "Priority Channel=128",
            "Dropout Delay Time[s]=15",
            "[Vox Function]",
            "VOX Gain Level=1",
            "Vox Inhibit on Receive=Yes",
            "[Radio Information]",
            "Model Type=ZP-407NE",
            "Serial Number=",
        };
        QString section;
        for (const QString& line : expected) {
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                continue;
            }
            // Each expected line is looked for only between its section header and the next
            // header, so a key shown under the wrong section fails even when its text matches.
            const int start = int(lines.indexOf(section));
            const int end = int(std::find_if(lines.begin() + start + 1, lines.end(),
                                             [](const QString& l) { return l.startsWith('['); }) -
                                lines.begin());
            QVERIFY2(lines.mid(start, end - start).contains(line),
                     qPrintable(section + " lacks " + line + "\n" + run.out));
        }
        // Reading writes nothing back.
        QCOMPARE(ReadFile(Path(QStringLiteral("settings.dat"))), file);
    }

    // settings, apply onto a new image, settings again: the same text, the base file untouched.
    void applyRoundTrip() {
        QByteArray file = Configured();
        // A value no item shows ("Apro=", "Group Code=") keeps the base's: give the text items.
        file[Record(129) + 12] = char(0xB5);
        file[0x11D7] = char(0x02);
        // Leading spaces check that the text quotes the name and that apply keeps the spaces,
        // compared byte for byte after the apply.
        Put(file, 0x11C8, QByteArray::fromHex("00003100000000")); // radio name "  Q"
        WriteFile(Path(QStringLiteral("configured.dat")), file);
        const QString text = SettingsText(QStringLiteral("configured.dat"));
        QVERIFY(text.contains(QStringLiteral("Duplex=+Dup\n")));
        QVERIFY(text.contains(QStringLiteral("Apro=Scrambler\n")));
        QVERIFY(text.contains(QStringLiteral("Radio Name=\"  Q\"\n")));
        WriteFile(Path(QStringLiteral("settings.ini")), text.toUtf8());
        // Applied onto new.dat rather than the configured file, so equal text proves that the
        // listed values alone rebuild every shown value.
        const TRun run =
            Run({QStringLiteral("apply"), Path(QStringLiteral("new.dat")),
                 Path(QStringLiteral("settings.ini")), Path(QStringLiteral("out.dat"))});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(SettingsText(QStringLiteral("out.dat")).split('\n'), text.split('\n'));
        QCOMPARE(ReadFile(Path(QStringLiteral("out.dat"))).mid(0x11C8, 7), file.mid(0x11C8, 7));
        // apply writes only its third argument; the base file stays byte-identical.
        QCOMPARE(ReadFile(Path(QStringLiteral("new.dat"))), NewFile);
    }

    // A file's own settings text applied to it changes no byte: a value given as it is shown
    // writes nothing, as in its window (an erased radio name, an erased VFO, the FM frequency).
    void applyOwnTextChangesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("new image") << NewFile;
        QTest::newRow("configured") << Configured();
    }
    void applyOwnTextChangesNothing() {
        QFETCH(QByteArray, file);
        WriteFile(Path(QStringLiteral("own.dat")), file);
        WriteFile(Path(QStringLiteral("own.ini")),
                  SettingsText(QStringLiteral("own.dat")).toUtf8());
        const TRun run =
            Run({QStringLiteral("apply"), Path(QStringLiteral("own.dat")),
                 Path(QStringLiteral("own.ini")), Path(QStringLiteral("own-out.dat"))});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Compared as hex strings so that a failure shows which bytes differ.
        QCOMPARE(ReadFile(Path(QStringLiteral("own-out.dat"))).toHex(' '), file.toHex(' '));
    }

    // A value the window does not offer, or one the image would store as another, is refused
    // with its line, never taken as something else, and never aborts the tool.
    void applyRefusesBadValues_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("offset nan") << "[Freq_Down]\nOffset Freq.[MHz]=nan";
        QTest::newRow("offset inf") << "[Freq_Up]\nOffset Freq.[MHz]=inf";
        QTest::newRow("frequency nan") << "[Freq_Up]\nFrequency[MHz]=nan";
        QTest::newRow("list index, third item") << "[Scan Information]\nDropout Delay Time[s]=2";
        QTest::newRow("list index, scan speed") << "[Scan Information]\nScan Speed[ms]=5";
        QTest::newRow("list index 0") << "[Vox Function]\nVOX Gain Level=0";
        QTest::newRow("channel beyond the list") << "[Scan Information]\nPriority Channel=129";
        QTest::newRow("name characters") << "[Optional Function]\nRadio Name=ab{~";
        QTest::newRow("FM above the band") << "[FM Information]\n1=1e3";
        QTest::newRow("FM below the band") << "[FM Information]\nFreq. Channel[MHz]=60";
    }
    void applyRefusesBadValues() {
        QFETCH(QString, text);
        WriteFile(Path(QStringLiteral("bad.ini")), text.toUtf8());
        const QString out = Path(QStringLiteral("refused.dat"));
        const TRun run = Run({QStringLiteral("apply"), Path(QStringLiteral("new.dat")),
                              Path(QStringLiteral("bad.ini")), out});
        // 2 is the status for refused input, and the output file must not be created at all.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("line 2: \"")), qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
    }

    // Only the listed keys change; the values that are only shown are ignored.
    void applyKeepsWhatIsNotListed() {
        WriteFile(Path(QStringLiteral("configured.dat")), Configured());
        // CRLF line ends, a ';' comment line and spaces around '=' must all be accepted; Serial
        // Number and FM Scan bound are shown-only values that apply must ignore.
        WriteFile(Path(QStringLiteral("partial.ini")),
                  "; one change\r\n[Optional Function]\r\nSquelch level = 3\r\n"
                  "[Radio Information]\r\nSerial Number=XYZ\r\n"
                  "[FM Information]\r\nFM Scan bound[MHz]=1-2\r\n");
        const TRun run =
            Run({QStringLiteral("apply"), Path(QStringLiteral("configured.dat")),
                 Path(QStringLiteral("partial.ini")), Path(QStringLiteral("partial.dat"))});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The expected text is the configured file's own text with only the squelch line swapped;
        // checking that the old line is there first keeps the replace from passing as a no-op.
        QString expected = SettingsText(QStringLiteral("configured.dat"));
        QVERIFY(expected.contains(QStringLiteral("Squelch level=5\n")));
        expected.replace(QStringLiteral("Squelch level=5\n"), QStringLiteral("Squelch level=3\n"));
        QCOMPARE(SettingsText(QStringLiteral("partial.dat")), expected);
    }

    // Every refused line is told with its number, and nothing is written.
    void applyRefusesUnknownLines() {
        // Numbering of this file: 1 a header, 2 to 5 four bad values, 6 the unknown section, 7 a
        // key under it that is not reported again, 8 a header, 9 a valid squelch, 10 the unknown
        // key Squelch, 11 a name that is too long, 12 a header, 13 a bad code, 14 no '=', 15 a
        // header, 16 a step that is not offered.
        WriteFile(Path(QStringLiteral("bad.ini")), "[Freq_Down]\n"
                                                   "Duplex=Sideways\n"
                                                   "Frequency[MHz]=999\n"
                                                   "QT/DQT Decode=88.6\n"
                                                   "Busy Lock=yes\n"
                                                   "[Nope]\n"
                                                   "Anything=1\n"
                                                   "[Optional Function]\n"
                                                   "Squelch level=3\n"
                                                   "Squelch=3\n"
                                                   "Radio Name=TOO LONG\n"
                                                   "[DTMF Function]\n"
                                                   "Begin of Tx=12XY\n"
                                                   "no equals sign\n"
                                                   "[Freq. Channel]\n"
                                                   "Freq. Step[KHz]=3.33\n");
        const QString out = Path(QStringLiteral("refused.dat"));
        const TRun run = Run({QStringLiteral("apply"), Path(QStringLiteral("new.dat")),
                              Path(QStringLiteral("bad.ini")), out});
        QCOMPARE(run.status, 2);
        QVERIFY(!QFile::exists(out));
        QStringList numbers;
        for (const QString& line : run.err.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("line ")))
                numbers << line.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(numbers, QStringList({"line 2", "line 3", "line 4", "line 5", "line 6", "line 10",
                                       "line 11", "line 13", "line 14", "line 16"}));
        for (const char* told : {"unknown section [Nope]", "unknown key \"Squelch\"",
                                 "\"Sideways\" is no value of \"Duplex\" in [Freq_Down]"})
            QVERIFY2(run.err.contains(QLatin1String(told)), qPrintable(run.err));
    }

    void resaveNormalises() {
        QByteArray crafted = Crafted();
        // 0x11B8 + 40 is 0x11E0.
        crafted[0x11B8 + 40] = char(0x55); // an option out of its range
        WriteFile(Path(QStringLiteral("in.dat")), crafted);
        const TRun run = Run({QStringLiteral("resave"), Path(QStringLiteral("in.dat")),
                              Path(QStringLiteral("out.dat"))});
        QCOMPARE(run.status, 0);
        const QByteArray out = ReadFile(Path(QStringLiteral("out.dat")));
        QCOMPARE(out.size(), 4768);
        QCOMPARE(out.left(16), crafted.left(16));
        QCOMPARE(quint8(out[0x11B8 + 40]), quint8(0));
        // channel 3: RX moved into the first band, TX snapped to the 500 Hz grid
        QCOMPARE(out.mid(Record(3), 8).toHex(' '), QByteArray("00 5a 62 02 cc 41 dd 00"));
        // channel 2: the DCS bytes written back in their clean form
        QCOMPARE(out.mid(Record(2) + 8, 4).toHex(' '), QByteArray("23 80 54 c7"));
        // channel 6: bytes that are no tone stay as they were
        QCOMPARE(out.mid(Record(6) + 8, 4), crafted.mid(Record(6) + 8, 4));
        // the empty channel and the file-only block stay as they were
        QCOMPARE(out.mid(Record(5), 32), crafted.mid(Record(5), 32));
        // Block 297, the block kept only in files.
        QCOMPARE(out.mid(0x1290, 16), crafted.mid(0x1290, 16));
    }

    // export-csv to stdout and to a file, import-csv onto a new image, and the export of the
    // result: the same text but for the name character that no name takes.
    void csvRoundTrip() {
        WriteFile(Path(QStringLiteral("crafted.dat")), Crafted());
        // With no output file the CSV goes to standard output; the later run with a file must
        // write exactly the same bytes.
        const TRun shown = Run({QStringLiteral("export-csv"), Path(QStringLiteral("crafted.dat"))});
        QCOMPARE(shown.status, 0);
        QVERIFY(shown.out.startsWith(QStringLiteral("Location,Name,Frequency,Duplex,")));
        // The five present channels are 1, 2, 3, 4 and 6; each row, the header included, ends in
        // CRLF.
        QCOMPARE(shown.out.count(QStringLiteral("\r\n")), 6); // the header and 5 channels
        const QString csv = Path(QStringLiteral("crafted.csv"));
        QCOMPARE(
            Run({QStringLiteral("export-csv"), Path(QStringLiteral("crafted.dat")), csv}).status,
            0);
        QCOMPARE(ReadFile(csv), shown.out.toUtf8());
        const TRun imported =
            Run({QStringLiteral("import-csv"), csv, Path(QStringLiteral("new.dat")),
                 Path(QStringLiteral("in.dat"))});
        QCOMPARE(imported.status, 0);
        QCOMPARE(imported.err, QStringLiteral("5 of 5 rows taken.\nLine 5: Name \"A,B\"\u0080 a\" "
                                              "stored as \"A,B\" a\"\n"));
        const TRun again = Run({QStringLiteral("export-csv"), Path(QStringLiteral("in.dat"))});
        // Removing U+0080 from the first export is the only difference allowed.
        QCOMPARE(again.out, QString(shown.out).remove(QChar(0x80)));
    }

    // No row taken: the summary names each refused row, the exit status is 2, nothing is saved.
    void csvNothingTaken() {
        const QString csv = Path(QStringLiteral("bad.csv"));
        // LF line ends and only two columns; 300 MHz is outside both bands, so the single row is
        // refused and nothing is taken.
        WriteFile(csv, "Location,Frequency\n1,300\n");
        const QString out = Path(QStringLiteral("none.dat"));
        const TRun run =
            Run({QStringLiteral("import-csv"), csv, Path(QStringLiteral("new.dat")), out});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("Line 2: Frequency \"300\" is outside")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
    }

    // A huge value and many refused rows: the summary quotes values short and counts the rows
    // past the first it names.
    void csvSummaryIsBounded() {
        // One row taken, whose name is 1 MiB of 'N', then 10000 rows with Location 0 that are all
        // refused; the status stays 0 because one row was taken.
        QByteArray csv = "Location,Name,Frequency\n1," + QByteArray(1 << 20, 'N') + ",146.52\n";
        for (int k = 0; k < 10000; ++k)
            csv += "0,x,146.52\n";
        WriteFile(Path(QStringLiteral("big.csv")), csv);
        const TRun run = Run({QStringLiteral("import-csv"), Path(QStringLiteral("big.csv")),
                              Path(QStringLiteral("new.dat")), Path(QStringLiteral("big.dat"))});
        QCOMPARE(run.status, 0);
        // The 1 MiB name must not be echoed in full: the whole error text has to stay under 4000
        // characters.
        QVERIFY2(run.err.size() < 4000, qPrintable(run.err.left(4000)));
        QVERIFY(run.err.startsWith(QStringLiteral("1 of 10001 rows taken.\n")));
        QVERIFY2(run.err.endsWith(QStringLiteral("\n9981 more not listed\n")), qPrintable(run.err));
    }

    // An output that is one of the inputs, by name, through a link or as a hard link of it, is
    // refused before anything is written; every file stays as it was.
    void outputThatIsAnInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("print") << QStringList{"print", "a.dat", "a.dat"};
        QTest::newRow("export-csv") << QStringList{"export-csv", "a.dat", "a.dat"};
        QTest::newRow("import-csv") << QStringList{"import-csv", "in.csv", "a.dat", "in.csv"};
        QTest::newRow("apply") << QStringList{"apply", "a.dat", "s.ini", "s.ini"};
        QTest::newRow("resave through a link") << QStringList{"resave", "a.dat", "link.dat"};
        QTest::newRow("apply onto a hard link")
            << QStringList{"apply", "a.dat", "s.ini", "hard.dat"};
    }
    void outputThatIsAnInputIsRefused() {
        QFETCH(QStringList, args);
        // A folder of its own, so the links and files made here do not collide with the files
        // other tests keep in Home.
        QTemporaryDir dir;
        const auto at = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
        WriteFile(at("a.dat"), NewFile);
        WriteFile(at("in.csv"), "Location,Frequency\n1,146.52\n");
        WriteFile(at("s.ini"), "[Optional Function]\nSquelch level=3\n");
        // link.dat is a symbolic link and hard.dat a second directory entry for a.dat's inode, so
        // neither path string equals a.dat.
        QVERIFY(QFile::link(at("a.dat"), at("link.dat")));
        QCOMPARE(::link(QFile::encodeName(at("a.dat")).constData(),
                        QFile::encodeName(at("hard.dat")).constData()),
                 0);
        // The first word of each row stays the command; every other name becomes a path inside
        // this folder.
        QStringList paths{args.first()};
        for (const QString& name : args.mid(1))
            paths << dir.filePath(name);
        const TRun run = Run(paths);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("is the same file as")), qPrintable(run.err));
        QCOMPARE(ReadFile(at("a.dat")), NewFile);
        QCOMPARE(ReadFile(at("in.csv")), QByteArray("Location,Frequency\n1,146.52\n"));
        QCOMPARE(ReadFile(at("s.ini")), QByteArray("[Optional Function]\nSquelch level=3\n"));
        // The link must still be a link afterwards, not replaced by a regular file.
        QVERIFY(QFileInfo(at("link.dat")).isSymLink());
    }

    // Under a file size limit the save fails with the system's reason: the tool is not killed
    // by SIGXFSZ, and the old file stays.
    void fileSizeLimitIsAWriteError() {
        const QString out = Path(QStringLiteral("limited.dat"));
        WriteFile(out, "old");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), Home.path());
        process.setProcessEnvironment(env);
        // Runs in the child between fork and exec, so only the tool gets the 1000-byte limit, well
        // under the 4768 bytes of an image.
        process.setChildProcessModifier([] {
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(ZP_CLI), {QStringLiteral("new"), out});
        QVERIFY(process.waitForFinished(30000));
        // A normal exit with status 2 shows the tool reported the failure instead of dying from
        // SIGXFSZ, whose default action ends the process.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // "File too large" is the system text for EFBIG, the error a write returns past the limit
        // once SIGXFSZ is ignored.
        QVERIFY2(err.contains(QStringLiteral("File too large")), qPrintable(err));
        QCOMPARE(ReadFile(out), QByteArray("old"));
    }

    // The program ignores SIGXFSZ from its start, so a save under a file size limit fails as a
    // write instead of ending it with every unsaved edit.
    void programIgnoresTheFileSizeSignal() {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), home.path());
        // The offscreen platform lets the GUI program start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZP407NE), QStringList());
        QVERIFY(program.waitForStarted());
        const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
        // SigIgn in /proc/PID/status is a hex mask of ignored signals, bit n-1 for signal n; the
        // lambda reports whether the SIGXFSZ bit is set, and false while the file cannot be read.
        const auto ignored = [&]() -> bool {
            QFile file(status);
            if (!file.open(QIODevice::ReadOnly)) return false;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("SigIgn:"))
                    return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1u;
            return false;
        };
        // Polls for up to 10 seconds, because the program may change the disposition only some
        // time after it starts.
        const bool seen = QTest::qWaitFor(ignored, 10000);
        // Killed before the verdict, so a failed check does not leave the program running.
        program.kill();
        program.waitForFinished();
        QVERIFY(seen);
    }

    // A write-protected file is not replaced, although its folder would allow it.
    void writeProtectedFileIsRefused() {
        const QString out = Path(QStringLiteral("protected.dat"));
        WriteFile(out, "old");
        // Read permission only; Home itself stays writable, so the refusal has to come from the
        // file's own mode.
        QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const TRun run = Run({QStringLiteral("new"), out});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("protected.dat: the file is write-protected")),
                 qPrintable(run.err));
        QCOMPARE(ReadFile(out), QByteArray("old"));
    }

    void translatedList() {
        QTemporaryDir home;
        WriteFile(home.filePath(QStringLiteral("SysInfo.Ini")), "[SysInfo]\r\nLanguage_ID=1\r\n");
        // The message file translates only a few captions; every other caption keeps its English
        // text, as TX Frequency does in the header.
        WriteFile(home.filePath(QStringLiteral("Chinese.Ini")),
                  "[fChsInfo]\nColShow.2=100@RX|Freq\ncxPwrv.1=Hi\ncxDcts.0=Off\n"
                  "cxDcts.9=ignored\n[fInfoMsg]\nLabel1.Caption=Model\n");
        WriteFile(Path(QStringLiteral("crafted.dat")), Crafted());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), home.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZP_CLI),
                      {QStringLiteral("channels"), Path(QStringLiteral("crafted.dat"))});
        QVERIFY(process.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        QVERIFY(lines[0].startsWith(QStringLiteral("No.,RX Freq,TX Frequency,")));
        // Off and Hi come from the file in place of None and High; the other columns keep their
        // English values.
        QCOMPARE(lines[1], QStringLiteral("1,145.50000,,88.5,Off,Hi,Wide,Add,Off,No,On,Off,"
                                          "OFF,CALL,123"));
        // The same QProcess object is started a second time, now for info, whose first caption
        // comes from [fInfoMsg].
        process.start(QStringLiteral(ZP_CLI),
                      {QStringLiteral("info"), Path(QStringLiteral("crafted.dat"))});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY(process.readAllStandardOutput().startsWith("Model: ZP-407NE\n"));
    }

    void ports_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("missing");
        QTest::newRow("English") << QByteArray() << QStringLiteral("not present");
        QTest::newRow("Chinese") << QByteArray("[SysInfo]\nLanguage_ID=1\n") << "不在";
    }

    // The ports as the port dialog lists them: COM1 a pseudo-terminal, COM2 a device that is not
    // there; the serial devices of this machine follow.
    void ports() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, missing);
        // A pseudo-terminal slave is a serial device that exists while the master stays open, so
        // COM1 gets a present device without any hardware.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(::ptsname(master));
        QTemporaryDir home;
        WriteFile(home.filePath(QStringLiteral("SysInfo.Ini")),
                  settings + "[Ports]\nCOM1=" + slave.toUtf8() + "\nCOM2=/dev/ttyNoSuchPort2\n");
        WriteFile(home.filePath(QStringLiteral("Chinese.Ini")),
                  "[fSetPort]\nlbMissing.Caption=不在\n");
        // The master is closed only after the run, so the slave path exists for the whole run.
        const TRun run = Run({QStringLiteral("ports")}, home.path());
        ::close(master);
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.endsWith(QLatin1Char('\n')));
        // Only the first two lines are fixed; serial devices of the machine may follow them.
        QCOMPARE(run.out.split(QLatin1Char('\n')).mid(0, 2),
                 (QStringList{"COM1 — " + slave, "COM2 — /dev/ttyNoSuchPort2 — " + missing}));
        QVERIFY(run.err.isEmpty());
    }

    // The pages as pdftotext reads them, one string a page.
    static QStringList PdfPages(const QString& fileName) {
        QProcess process;
        // Needs pdftotext on the PATH; "-" sends the text to standard output, and -layout keeps
        // columns apart with spaces.
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
        // An empty list when pdftotext is missing, too slow or failing, which the page-count
        // comparison then reports.
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
        pages.removeLast(); // every page ends in a form feed
        return pages;
    }

    void printPdf_data() {
        QTest::addColumn<int>("channels"); // present channels beyond the crafted ones
        QTest::addColumn<bool>("settings");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 0 << false << 1;
        QTest::newRow("rows over two pages") << 40 << false << 2;
        QTest::newRow("settings on pages of their own") << 0 << true << 3;
    }

    // The pages the program prints: the present channels as the list shows them under model,
    // file and date, numbered, and the settings after them when asked for.
    void printPdf() {
        QFETCH(int, channels);
        QFETCH(bool, settings);
        QFETCH(int, pages);
        QByteArray file = Crafted();
        // Fills channels from 128 downward; channel k gets RX 14600000 + 1000k counts, so channel
        // 128 has 14728000, the 147.28000 looked for on the last page, and 40 channels reach down
        // to 89.
        for (int k = 128; k > 128 - channels; --k) {
            PutChannel(file, k, 14600000 + quint32(k) * 1000, -1, QByteArray(4, char(0xFF)),
                       QByteArray::fromHex("ffff"), QByteArray::fromHex("000fff") + Name("ROW"));
            SetPresent(file, k, true, true);
        }
        WriteFile(Path(QStringLiteral("print.dat")), file);
        QStringList args{QStringLiteral("print"), Path(QStringLiteral("print.dat")),
                         Path(QStringLiteral("print.pdf"))};
        // --settings goes directly after the command, before the file arguments.
        if (settings) args.insert(1, QStringLiteral("--settings"));
        const TRun run = Run(args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList text = PdfPages(Path(QStringLiteral("print.pdf")));
        QCOMPARE(text.size(), pages);
        const QString& first = text.first();
        for (const char* expected : {"Channel List", "Model: ZP-407NE", "File: print.dat", "No.",
                                     "RX Frequency", "145.50000", "CALL", "438.00000", "D754I",
                                     "Off"}) // "Off" as typed, not with a ligature
            QVERIFY2(first.contains(QLatin1String(expected)), qPrintable(expected + first));
        QVERIFY(first.contains(QStringLiteral("Page 1 of %1").arg(pages)));
        // Empty channel 5 is left out: channel 6 follows channel 4.
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("\\n\\s*4 .*\\n\\s*6 "))));
        if (channels) QVERIFY(text.last().contains(QStringLiteral("147.28000")));
        if (settings) {
            QVERIFY(text[1].startsWith(QStringLiteral("Settings")));
            // Under the windows' captions, as the windows show the values.
            QVERIFY(text[1].contains(QStringLiteral("Channel Edit – Freq_Down")));
            QVERIFY(
                text.last().contains(QRegularExpression(QStringLiteral("Model Type\\s+ZP-407NE"))));
        }
        // Printing leaves the data file untouched.
        QCOMPARE(ReadFile(Path(QStringLiteral("print.dat"))), file);
    }

    void printFailsWithoutWriting() {
        WriteFile(Path(QStringLiteral("ok.dat")), NewFile);
        const TRun run = Run({QStringLiteral("print"), Path(QStringLiteral("ok.dat")),
                              Path(QStringLiteral("new.dat/out.pdf"))});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("out.pdf")), qPrintable(run.err));
    }

    void rejectedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray otherModel = NewFile;
        // Same size, with only the model code in the header changed, so the model check rather
        // than the length check must reject it.
        otherModel.replace(1, 4, "QX48");
        QTest::newRow("other model") << otherModel << QStringLiteral("Model Type Wrong.");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("too short");
        QTest::newRow("header only") << NewFile.left(16) << QStringLiteral("too short");
        // One byte under the 4768 bytes an image needs.
        QTest::newRow("one byte short") << NewFile.left(4767) << QStringLiteral("too short");
    }

    void rejectedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        WriteFile(Path(QStringLiteral("bad.dat")), bytes);
        const QString out = Path(QStringLiteral("bad-out.dat"));
        // Each bad file goes through all three commands; resave must also leave its output
        // uncreated.
        for (const QString& command :
             {QStringLiteral("channels"), QStringLiteral("info"), QStringLiteral("resave")}) {
            QStringList args{command, Path(QStringLiteral("bad.dat"))};
            if (command == QLatin1String("resave")) args << out;
            const TRun run = Run(args);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
            QVERIFY(!QFile::exists(out));
        }
    }

    void fileErrors() {
        TRun run = Run({QStringLiteral("info"), Path(QStringLiteral("missing.dat"))});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains(QStringLiteral("missing.dat")));
        // saving into a "folder" that is a file fails and says so
        run = Run({QStringLiteral("new"), Path(QStringLiteral("new.dat/x.dat"))});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains(QStringLiteral("x.dat")));
    }

    // Output that cannot be written is a failure, not a success with nothing printed.
    void unwritableOutputFails() {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZP407NE_HOME"), Home.path());
        process.setProcessEnvironment(env);
        // Every write to /dev/full fails with ENOSPC, so the tool has to notice that its output
        // could not be written.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        WriteFile(Path(QStringLiteral("ok.dat")), NewFile);
        process.start(QStringLiteral(ZP_CLI),
                      {QStringLiteral("channels"), Path(QStringLiteral("ok.dat"))});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("No space left on device")), qPrintable(err));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("frobnicate"), QStringLiteral("a")};
        QTest::newRow("missing argument")
            << QStringList{QStringLiteral("resave"), QStringLiteral("a")};
        QTest::newRow("extra argument")
            << QStringList{QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("export-csv with three files")
            << QStringList{QStringLiteral("export-csv"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("c")};
        // COM1 and com1 differ only in case, and the tool must still treat them as one port given
        // twice.
        QTest::newRow("one port twice") << QStringList{
            QStringLiteral("write"),  QStringLiteral("--port"), QStringLiteral("COM1"),
            QStringLiteral("--port"), QStringLiteral("com1"),   QStringLiteral("a")};
        QTest::newRow("read with --verify")
            << QStringList{QStringLiteral("read"), QStringLiteral("--verify"), QStringLiteral("a")};
    }

    void usageErrors() {
        QFETCH(QStringList, args);
        const TRun run = Run(args);
        // 1 is reserved for usage errors, apart from the 2 used for every other failure.
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.startsWith(QStringLiteral("Usage:")));
        QVERIFY(run.out.isEmpty());
    }

    // As diff(1): 0 and nothing printed for the same values, 1 and a line a value, 2 for
    // trouble, a usage error included.
    void diff_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        const QString crafted = Path(QStringLiteral("crafted.dat"));
        const QString other = Path(QStringLiteral("other.dat"));
        // diff gives 2 for a usage error too, unlike every other command, which gives 1.
        QTest::newRow("same values") << QStringList{crafted, crafted} << 0 << QString();
        QTest::newRow("one file missing")
            << QStringList{crafted, Path(QStringLiteral("none.dat"))} << 2 << QString();
        QTest::newRow("one file given") << QStringList{crafted} << 2 << QString();
        // In the expected text %1 is other and %2 crafted, so a channel present in only one file
        // is reported with that file's name.
        QTest::newRow("different") << QStringList{crafted, other} << 1
                                   << QStringLiteral("Channel 1 NAME: CALL -> CALM\n"
                                                     "Channel 5: only in %1 (146.52000)\n"
                                                     "Channel 6: only in %2 (147.00000)\n"
                                                     "[Scan Information] Scan Mode: CO -> TO\n")
                                          .arg(other, crafted);
    }
    void diff() {
        QFETCH(QStringList, files);
        QFETCH(int, status);
        QFETCH(QString, out);
        WriteFile(Path(QStringLiteral("crafted.dat")), Crafted());
        QByteArray other = Crafted();
        // The name starts at record byte 18 (15 plus 3 ID bytes); +3 is its fourth character, so
        // CALL becomes CALM.
        Put(other, Record(1) + 18 + 3, Name("M")); // "CALL" -> "CALM"
        PutChannel(other, 5, 14652000, 14652000, QByteArray::fromHex("ffffffff"),
                   QByteArray::fromHex("ffff"), QByteArray::fromHex("000fff") + Name(""));
        // Channel 5 becomes present only in other, at 146.52 MHz, and channel 6 present only in
        // crafted, since false sets its bit.
        SetPresent(other, 5, true, true);
        SetPresent(other, 6, false, true);
        Put(other, 0x11B8 + 10, QByteArray::fromHex("01")); // scan mode
        WriteFile(Path(QStringLiteral("other.dat")), other);
        // "diff" followed by the row's files; every row runs against files written fresh just
        // above.
        const TRun run = Run(QStringList{QStringLiteral("diff")} + files);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, out);
    }
};

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
