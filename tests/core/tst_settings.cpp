/*
 * Exercises the initialisation-file class TIniFile, the name-list splitter, loading and saving the
 * settings file SysInfo.Ini, and loading message texts into TLanguage. Every test works in one
 * QTemporaryDir owned by the test object. WriteBytes writes raw bytes into it and ReadBytes reads
 * them back, so encodings, line ends and byte order marks are compared byte for byte. The write
 * tests call WriteString, then UpdateFile, and then open the file afresh to read the value back.
 * The settings tests build a TSettings with MakeAll so that LoadSettings and SaveSettings use
 * SysInfo.Ini in that directory, and most of them delete the file afterwards because every test
 * shares the directory.
 */
#include "core/IniFile.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SysSettings.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The initialisation-file reader and writer, the settings file and the message texts.
class TstSettings : public QObject {
    Q_OBJECT

private slots:
    void iniLookup_data();
    void iniLookup();
    void iniWriteChangesOnlyItsLine_data();
    void iniWriteChangesOnlyItsLine();
    void iniUnwritableFile_data();
    void iniUnwritableFile();

    void splitNameList_data();
    void splitNameList();

    void loadSettingsWithoutFile();
    void loadSettings_data();
    void loadSettings();
    void saveSettingsCreatesFile();
    void saveSettingsKeepsOtherLines();
    void saveSettingsUnwritable();
    void specialSettingsFilesAreLeftAlone_data();
    void specialSettingsFilesAreLeftAlone();

    void loadMessagesWithoutFile();
    void loadMessagesFromFile();

private:
    // One directory serves every test and is removed along with the test object, so tests delete
    // the files they make or overwrite them.
    QTemporaryDir Dir;

    QString PathOf(const QString& name) const { return Dir.filePath(name); }
    // Truncates or creates the file and writes the exact bytes, failing the current test if
    // opening or writing fails.
    void WriteBytes(const QString& name, const QByteArray& bytes);
    QByteArray ReadBytes(const QString& name) const;
    TSettings MakeAll() const;
};

void TstSettings::WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(PathOf(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An unopenable file reads as "<missing>", so it can never match expected content, not even an
// empty file.
QByteArray TstSettings::ReadBytes(const QString& name) const {
    QFile file(PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Places points at the temporary directory with a trailing slash; the language menu is made
// visible because LoadSettings ignores Language_ID without it.
TSettings TstSettings::MakeAll() const {
    TSettings all;
    all.Places = TFilePlaces::Portable(Dir.path() + QLatin1Char('/'));
    all.LanguageMenuVisible = true;
    return all;
}

// One file covers every look-up case; "dflt" comes back whenever the section or key is not found.
void TstSettings::iniLookup_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Blanks around keys and values are trimmed, quotes and percent signs stay, lines starting
    // with ';' or '#' are comments, the value starts after the first '=', and a second section
    // with the same name in other case is not searched.
    const QByteArray plain = "[SysInfo]\n"
                             "Com=COM3\n"
                             "  List = a,b , \"c\" %1 %%  \n"
                             "; Hidden=semicolon\n"
                             "# Hidden2=hash\n"
                             "Dup=first\n"
                             "Dup=second\n"
                             "Empty=\n"
                             "Eq=a=b\n"
                             "[Other]\n"
                             "Only=other\n"
                             "[sysinfo]\n"
                             "Late=second section\n";
    QTest::newRow("section and key ignore case") << plain << "SYSINFO"
                                                 << "com"
                                                 << "COM3";
    QTest::newRow("value verbatim, trimmed") << plain << "SysInfo"
                                             << "list"
                                             << "a,b , \"c\" %1 %%";
    QTest::newRow("first key wins") << plain << "SysInfo"
                                    << "Dup"
                                    << "first";
    QTest::newRow("empty value is not the default") << plain << "SysInfo"
                                                    << "Empty"
                                                    << "";
    QTest::newRow("value may hold '='") << plain << "SysInfo"
                                        << "Eq"
                                        << "a=b";
    QTest::newRow("';' comment is no key") << plain << "SysInfo"
                                           << "; Hidden"
                                           << "dflt";
    QTest::newRow("'#' comment is no key") << plain << "SysInfo"
                                           << "# Hidden2"
                                           << "dflt";
    QTest::newRow("key of the next section") << plain << "SysInfo"
                                             << "Only"
                                             << "dflt";
    QTest::newRow("first section wins") << plain << "SysInfo"
                                        << "Late"
                                        << "dflt";
    QTest::newRow("missing section") << plain << "Nowhere"
                                     << "Com"
                                     << "dflt";
    // The byte order mark is skipped and the CR of each CRLF is dropped, so neither shows up in
    // the section, key or value.
    QTest::newRow("BOM and CRLF") << QByteArray(
                                         "\xEF\xBB\xBF[Language]\r\nClose=Zu\r\nOpen=Auf\r\n")
                                  << "language"
                                  << "CLOSE"
                                  << "Zu";
    QTest::newRow("UTF-8 value") << QByteArray("[L]\nK=\xE4\xB8\xAD\xE6\x96\x87\n") << "L"
                                 << "K" << QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");
    // A file whose bytes are not valid UTF-8 reads as Latin-1.
    QTest::newRow("Latin-1 value") << QByteArray("[L]\nK=Gr\xFC\xDF\n") << "L"
                                   << "K" << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F");
    // With a UTF-8 byte order mark, the file reads as UTF-8 even though an earlier line holds a
    // byte that is invalid in UTF-8.
    QTest::newRow("byte order mark wins over a broken byte")
        << QByteArray("\xEF\xBB\xBF[L]\nA=\xFC\nK=\xE4\xB8\xAD\xE6\x96\x87\n") << "L"
        << "K" << QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");
    // Case is ignored beyond ASCII, in section names and keys alike.
    QTest::newRow("non-ASCII key ignores case")
        << QByteArray("[\xC3\x84nderung]\n\xC3\xA4K=1\n") << QString::fromUtf8("\xC3\xA4NDERUNG")
        << QString::fromUtf8("\xC3\x84k") << "1";
}

void TstSettings::iniLookup() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    WriteBytes("lookup.ini", file);
    const TIniFile ini(PathOf("lookup.ini"));
    QCOMPARE(ini.ReadString(section, key, "dflt"), expected);
}

// after is the exact byte content expected once UpdateFile has run.
void TstSettings::iniWriteChangesOnlyItsLine_data() {
    QTest::addColumn<QByteArray>("before"); // "<none>" for a missing file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray lf = "; settings\n"
                          "[A]\n"
                          "One = 1\n"
                          "# keep me\n"
                          "Two=2\n"
                          "\n"
                          "\n"
                          "[B]\n"
                          "Latin=Gr\xFC\xDF\n"
                          "Three=3";
    // Section and key are found ignoring case; the key's own spelling and the blanks around '='
    // stay, and only the value is replaced.
    QTest::newRow("change keeps key spelling and spacing")
        << lf << "a"
        << "one"
        << "eins" << QByteArray(lf).replace("One = 1", "One = eins");
    // A new key goes after the last non-blank line of its section, so the blank lines before [B]
    // stay where they are.
    QTest::newRow("add key after last non-blank line")
        << lf << "A"
        << "New"
        << "x,y" << QByteArray(lf).replace("Two=2\n", "Two=2\nNew=x,y\n");
    // The unterminated last line gets a line end, and the added key itself ends without one.
    QTest::newRow("add key to last section without final line end") << lf << "B"
                                                                    << "Four"
                                                                    << "4" << lf + "\nFour=4";
    // Writing the value the file already holds leaves every byte as it was, Latin-1 included.
    QTest::newRow("unchanged value keeps Latin-1 line")
        << lf << "B"
        << "Latin" << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F") << lf;
    // A changed value is encoded the way the file was read, as long as that encoding can hold it.
    QTest::newRow("changed value written in the file's Latin-1")
        << lf << "B"
        << "Three" << QString::fromUtf8("\xC3\xBC")
        << QByteArray(lf).replace("Three=3", "Three=\xFC");
    // A value Latin-1 cannot hold makes the whole file UTF-8, other lines included; no byte order
    // mark is added here.
    QTest::newRow("value beyond Latin-1 turns the file into UTF-8")
        << lf << "B"
        << "Three" << QString::fromUtf8("\xE2\x82\xAC")
        << QByteArray(lf)
               .replace("Gr\xFC\xDF", "Gr\xC3\xBC\xC3\x9F")
               .replace("Three=3", "Three=\xE2\x82\xAC");
    const QString chinese = QString::fromUtf8("[L]\n\xE5\x90\x8D=\xE4\xB8\xAD\xE6\x96\x87\nK=1\n");
    const auto gb18030 = [](const QString& text) -> QByteArray {
        return QStringEncoder("GB18030").encode(text);
    };
    // A file read as GB18030 is written back in GB18030.
    QTest::newRow("changed value written in the file's GB18030")
        << gb18030(chinese) << "L"
        << "K" << QString::fromUtf8("\xE8\xAF\xAD")
        << gb18030(QString(chinese).replace("K=1", QString::fromUtf8("K=\xE8\xAF\xAD")));
    // "C\x96OM3" reads as Latin-1 only while another line is no GB18030; were the file
    // written so, the next reading would take the port name for a Chinese text.
    QTest::newRow("a rewrite that would read as GB18030 writes UTF-8")
        << QByteArray("[SysInfo]\nCom=C\x96OM3\nLanguage_ID=\xFF\n") << "SysInfo"
        << "Language_ID"
        << "1" << QByteArray("\xEF\xBB\xBF[SysInfo]\nCom=C\xC2\x96OM3\nLanguage_ID=1\n");
    // A new section is appended after one blank line, and the missing final line end is added
    // first.
    QTest::newRow("add section after a blank line") << lf << "C"
                                                    << "K"
                                                    << "v" << lf + "\n\n[C]\nK=v\n";
    // When the file already ends in a blank line, no second blank line is added.
    QTest::newRow("add section after existing blank line")
        << QByteArray("[A]\nK=1\n\n") << "C"
        << "K"
        << "v" << QByteArray("[A]\nK=1\n\n[C]\nK=v\n");

    const QByteArray crlf = "\xEF\xBB\xBF[A]\r\nOne=1\r\n; note\r\n\r\n[B]\r\nTwo=2\r\n";
    QTest::newRow("CRLF and BOM kept on change")
        << crlf << "B"
        << "Two"
        << "zwei" << QByteArray(crlf).replace("Two=2", "Two=zwei");
    // The comment line counts as a non-blank line of section A, so the new key follows it and uses
    // CRLF.
    QTest::newRow("CRLF used for new key")
        << crlf << "A"
        << "New"
        << "n" << QByteArray(crlf).replace("; note\r\n", "; note\r\nNew=n\r\n");
    QTest::newRow("CRLF used for new section") << crlf << "C"
                                               << "K"
                                               << "v" << crlf + "\r\n[C]\r\nK=v\r\n";

    // Each line keeps its own line end; the changed line keeps its CRLF.
    const QByteArray mixed = "[A]\r\nOne=1\nTwo=2\r\n";
    QTest::newRow("mixed line ends kept") << mixed << "A"
                                          << "Two"
                                          << "3" << QByteArray("[A]\r\nOne=1\nTwo=3\r\n");

    const QString wide = QString::fromUtf8("[A]\r\nName=\xE4\xB8\xAD\r\nOne=1\r\n");
    const auto utf16 = [](const QString& text, QStringEncoder::Encoding encoding) -> QByteArray {
        return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text);
    };
    // UTF-16 with a byte order mark in either byte order is read, and written back in the same
    // form.
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE})
        QTest::newRow(encoding == QStringEncoder::Utf16LE ? "UTF-16 LE kept" : "UTF-16 BE kept")
            << utf16(wide, encoding) << "a"
            << "one" << QString::fromUtf8("\xE6\x96\x87")
            << utf16(QString(wide).replace("One=1", QString::fromUtf8("One=\xE6\x96\x87")),
                     encoding);

    // A file created from nothing uses LF line ends and has no byte order mark; an empty file is
    // treated the same way.
    QTest::newRow("new file") << QByteArray("<none>") << "SysInfo"
                              << "Com"
                              << "Com2" << QByteArray("[SysInfo]\nCom=Com2\n");
    QTest::newRow("empty file") << QByteArray() << "S"
                                << "K"
                                << "v" << QByteArray("[S]\nK=v\n");
}

void TstSettings::iniWriteChangesOnlyItsLine() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFile::remove(PathOf("write.ini"));
    if (before != "<none>") WriteBytes("write.ini", before);

    TIniFile ini(PathOf("write.ini"));
    ini.WriteString(section, key, value);
    // The written value is visible through ReadString before the file is updated.
    QCOMPARE(ini.ReadString(section, key, "dflt"), value);
    QString error;
    QVERIFY2(ini.UpdateFile(&error), qPrintable(error));
    QCOMPARE(ReadBytes("write.ini"), after);
    // A new TIniFile reads the written bytes back and must find the same value.
    QCOMPARE(TIniFile(PathOf("write.ini")).ReadString(section, key, "dflt"), value);
}

// Two paths that cannot be opened as a file: one under a regular file, one naming a directory.
void TstSettings::iniUnwritableFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent is a regular file") << "plain.txt/write.ini";
    QTest::newRow("path is a directory") << "folder.ini";
}

// Reading such a path gives the default, and UpdateFile fails both with and without an error
// pointer, leaving the blocking file and the directory as they were.
void TstSettings::iniUnwritableFile() {
    QFETCH(QString, name);
    WriteBytes("plain.txt", "keep");
    QVERIFY(QDir(Dir.path()).mkpath("folder.ini"));

    TIniFile ini(PathOf(name));
    QCOMPARE(ini.ReadString("S", "K", "dflt"), QString("dflt"));
    ini.WriteString("S", "K", "v");
    QString error;
    QVERIFY(!ini.UpdateFile(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!ini.UpdateFile()); // no error text wanted
    QCOMPARE(ReadBytes("plain.txt"), QByteArray("keep"));
    QVERIFY(QFileInfo(PathOf("folder.ini")).isDir());
}

// '|' and blanks both end an entry, quotes group blanks and '|', a doubled quote inside quotes
// gives one quote, and an unclosed quote takes the rest of the text.
void TstSettings::splitNameList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default list") << "English|Chinese" << QStringList{"English", "Chinese"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "  \t " << QStringList{};
    QTest::newRow("one entry") << "English" << QStringList{"English"};
    QTest::newRow("empty entry between") << "a||b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing delimiter") << "a|" << QStringList{"a", ""};
    // Unlike "a|", a trailing blank after the delimiter leaves no empty last entry.
    QTest::newRow("trailing delimiter and blank") << "a| " << QStringList{"a"};
    QTest::newRow("leading delimiter") << "|a" << QStringList{"", "a"};
    QTest::newRow("blank ends an entry") << "a b" << QStringList{"a", "b"};
    QTest::newRow("blanks around delimiter") << "  a  |  b  " << QStringList{"a", "b"};
    QTest::newRow("quoted blank and delimiter")
        << "\"x y\"|z|\"p|q\"" << QStringList{"x y", "z", "p|q"};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"|b" << QStringList{"say \"hi\"", "b"};
    QTest::newRow("unclosed quote takes the rest") << "a|\"b c|d" << QStringList{"a", "b c|d"};
    QTest::newRow("empty quoted entry") << "\"\"|b" << QStringList{"", "b"};
}

void TstSettings::splitNameList() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(SplitNameList(text), expected);
}

// Without a file, every value takes its default and the preset LanguageIndex of 1 is reset to 0.
void TstSettings::loadSettingsWithoutFile() {
    TSettings all = MakeAll();
    all.LanguageIndex = 1;
    LoadSettings(all);
    QCOMPARE(all.PortName, QString("Com1"));
    QCOMPARE(all.LanguageIndex, 0);
    QCOMPARE(all.LanguageName, QString("English"));
    QCOMPARE(all.SnStart, QString());
    QCOMPARE(all.SnIndex, 0);
    QCOMPARE(all.SnCount, 1);
}

// keys are appended to a SysInfo section whose name is written in upper case and which follows a
// decoy [Other] section holding its own Com key.
void TstSettings::loadSettings_data() {
    QTest::addColumn<QByteArray>("keys"); // lines of section SysInfo
    QTest::addColumn<bool>("menuVisible");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("snIndex");
    QTest::addColumn<int>("snCount");

    // Key names ignore case, so "com" sets the port.
    QTest::newRow("all keys") << QByteArray("com=COM7\nLanguage_ID=1\nSN_Index=42\nSN_NumS=3\n")
                              << true << "COM7" << 1 << "Chinese" << 42 << 3;
    // A Language_ID that is not a number or lies outside the name list gives index 0 and the
    // list's first name.
    QTest::newRow("Language_ID abc")
        << QByteArray("Language_ID=abc\n") << true << "Com1" << 0 << "English" << 0 << 1;
    QTest::newRow("Language_ID 5")
        << QByteArray("Language_ID=5\n") << true << "Com1" << 0 << "English" << 0 << 1;
    QTest::newRow("Language_ID -1")
        << QByteArray("Language_ID=-1\n") << true << "Com1" << 0 << "English" << 0 << 1;
    QTest::newRow("Language_ID ignored without menu")
        << QByteArray("Language_ID=1\n") << false << "Com1" << 0 << "English" << 0 << 1;
    // A Language_SW list of one name is not used, so the built-in names stay and index 1 falls
    // back to 0.
    QTest::newRow("Language_SW one entry") << QByteArray("Language_ID=1\nLanguage_SW=English\n")
                                           << true << "Com1" << 0 << "English" << 0 << 1;
    QTest::newRow("Language_SW one own entry")
        << QByteArray("Language_SW=Deutsch\n") << true << "Com1" << 0 << "English" << 0 << 1;
    // A list of two or more names replaces the built-in ones; it is split as in splitNameList, so
    // the quoted name keeps its blank.
    QTest::newRow("Language_SW own names")
        << QByteArray("Language_ID=2\nLanguage_SW=English|Chinese|\"Deutsch DE\"\n") << true
        << "Com1" << 2 << "Deutsch DE" << 0 << 1;
    QTest::newRow("Language_ID abc, own first name")
        << QByteArray("Language_ID=abc\nLanguage_SW=Deutsch|English\n") << true << "Com1" << 0
        << "Deutsch" << 0 << 1;
    // A count of 0 or a non-number gives 1; 4294967296 is 2^32, whose low 32 bits are 0, so it
    // also gives 1.
    QTest::newRow("SN_NumS 0") << QByteArray("SN_NumS=0\n") << true << "Com1" << 0 << "English" << 0
                               << 1;
    QTest::newRow("SN_NumS abc") << QByteArray("SN_NumS=abc\n") << true << "Com1" << 0 << "English"
                                 << 0 << 1;
    QTest::newRow("SN_NumS 2^32 keeps 0, becomes 1")
        << QByteArray("SN_NumS=4294967296\n") << true << "Com1" << 0 << "English" << 0 << 1;
    // 4294967297 is 2^32 + 1, whose low 32 bits give 1; 2^31 becomes INT32_MIN; a number beyond 64
    // bits or a non-number gives 0, and a negative value is kept.
    QTest::newRow("SN_Index low 32 bits")
        << QByteArray("SN_Index=4294967297\n") << true << "Com1" << 0 << "English" << 1 << 1;
    QTest::newRow("SN_Index negative")
        << QByteArray("SN_Index=-2\n") << true << "Com1" << 0 << "English" << -2 << 1;
    QTest::newRow("SN_Index 2^31 wraps") << QByteArray("SN_Index=2147483648\n") << true << "Com1"
                                         << 0 << "English" << int(INT32_MIN) << 1;
    QTest::newRow("SN_Index abc") << QByteArray("SN_Index=abc\n") << true << "Com1" << 0
                                  << "English" << 0 << 1;
    QTest::newRow("SN_Index beyond 64 bits") << QByteArray("SN_Index=99999999999999999999\n")
                                             << true << "Com1" << 0 << "English" << 0 << 1;
}

// SN_Start is always A-17, which checks that it is read verbatim; the file is deleted at the end
// so later tests start without it.
void TstSettings::loadSettings() {
    QFETCH(QByteArray, keys);
    QFETCH(bool, menuVisible);
    QFETCH(QString, port);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, snIndex);
    QFETCH(int, snCount);
    WriteBytes("SysInfo.Ini", "[Other]\nCom=wrong\n[SYSINFO]\nSN_Start=A-17\n" + keys);

    TSettings all = MakeAll();
    all.LanguageMenuVisible = menuVisible;
    LoadSettings(all);
    QCOMPARE(all.PortName, port);
    QCOMPARE(all.LanguageIndex, index);
    QCOMPARE(all.LanguageName, name);
    QCOMPARE(all.SnStart, QString("A-17"));
    QCOMPARE(all.SnIndex, snIndex);
    QCOMPARE(all.SnCount, snCount);
    QFile::remove(PathOf("SysInfo.Ini"));
}

// Saving after a load without a file writes the six keys in this order, with LF line ends and no
// byte order mark.
void TstSettings::saveSettingsCreatesFile() {
    QFile::remove(PathOf("SysInfo.Ini"));
    TSettings all = MakeAll();
    LoadSettings(all);
    QString error;
    QVERIFY2(SaveSettings(all, &error), qPrintable(error));
    QCOMPARE(ReadBytes("SysInfo.Ini"), QByteArray("[SysInfo]\n"
                                                  "Com=Com1\n"
                                                  "Language_ID=0\n"
                                                  "SN_Start=\n"
                                                  "SN_Index=0\n"
                                                  "SN_NumS=1\n"));
    QFile::remove(PathOf("SysInfo.Ini"));
}

// The byte order mark, CRLF line ends, comments, unknown keys and the [Extra] section all survive
// the save.
void TstSettings::saveSettingsKeepsOtherLines() {
    const QByteArray before = "\xEF\xBB\xBF; written by hand\r\n"
                              "[SysInfo]\r\n"
                              "Language=English|Chinese\r\n"
                              "English=English|\"Simplified Chinese\"\r\n"
                              "com = COM4\r\n"
                              "SN_NumS=0\r\n"
                              "\r\n"
                              "[Extra]\r\n"
                              "Language_ID=9\r\n";
    WriteBytes("SysInfo.Ini", before);
    TSettings all = MakeAll();
    LoadSettings(all);
    all.PortName = "COM5";
    all.LanguageIndex = 1;
    // The existing "com = COM4" line keeps its spelling and spacing, and SN_NumS=0 is written as
    // the loaded 1; the missing keys follow the last non-blank line of SysInfo, before the blank
    // line.
    QVERIFY(SaveSettings(all));
    QCOMPARE(ReadBytes("SysInfo.Ini"), QByteArray("\xEF\xBB\xBF; written by hand\r\n"
                                                  "[SysInfo]\r\n"
                                                  "Language=English|Chinese\r\n"
                                                  "English=English|\"Simplified Chinese\"\r\n"
                                                  "com = COM5\r\n"
                                                  "SN_NumS=1\r\n"
                                                  "Language_ID=1\r\n"
                                                  "SN_Start=\r\n"
                                                  "SN_Index=0\r\n"
                                                  "\r\n"
                                                  "[Extra]\r\n"
                                                  "Language_ID=9\r\n"));
    QFile::remove(PathOf("SysInfo.Ini"));
}

// With a regular file where the settings directory should be, loading reads as a missing file, and
// saving fails with an error naming SysInfo.Ini and leaves the blocking file untouched.
void TstSettings::saveSettingsUnwritable() {
    WriteBytes("plain.txt", "keep");
    TSettings all = MakeAll();
    all.Places = TFilePlaces::Portable(PathOf("plain.txt") + QLatin1Char('/'));
    LoadSettings(all); // reads as a missing file
    QCOMPARE(all.PortName, QString("Com1"));
    QString error;
    QVERIFY(!SaveSettings(all, &error));
    QVERIFY(error.contains("SysInfo.Ini"));
    QCOMPARE(ReadBytes("plain.txt"), QByteArray("keep"));
}

// Three kinds of settings file that are neither read nor written: a FIFO, a link to a device and
// an oversized file.
void TstSettings::specialSettingsFilesAreLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("larger than 1 MiB") << "large";
}

// Such a file reads as missing, at once, and is never written back.
void TstSettings::specialSettingsFilesAreLeftAlone() {
    QFETCH(QString, kind);
    const QString path = PathOf("SysInfo.Ini");
    QFile::remove(path);
    // The file is larger than TIniFile::MaxFileSize by the length of its SysInfo header.
    const QByteArray large = "[SysInfo]\nCom=COM9\n" + QByteArray(TIniFile::MaxFileSize, ';');
    // mkfifo comes from sys/stat.h, so this row needs a POSIX system.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", path));
    else
        WriteBytes("SysInfo.Ini", large);

    TSettings all = MakeAll();
    // Each ignoreMessage call expects one matching warning, and the test fails if it never comes;
    // loading and saving must each emit one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SysInfo.Ini: .*: ignored"));
    LoadSettings(all);
    QCOMPARE(all.PortName, QString("Com1"));
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SysInfo.Ini: .*: ignored"));
    QVERIFY(!SaveSettings(all, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    // The large file must be byte-identical; for the FIFO and the link, the check passes only if
    // the path has not been replaced by a regular file.
    if (kind == "large")
        QVERIFY(ReadBytes("SysInfo.Ini") == large);
    else
        QVERIFY(!QFileInfo(path).isFile() || QFileInfo(path).isSymLink());
    QFile::remove(path);
}

// Every text of the Messages table of member pointers is first set to "stale", so the check proves
// that a missing file resets every text to its default.
void TstSettings::loadMessagesWithoutFile() {
    TLanguage language;
    for (int i = 0; i < TLanguage::MessageCount; ++i)
        language.*TLanguage::Messages[i].text = "stale";
    LoadMessages(PathOf("Missing.Ini"), language);
    for (int i = 0; i < TLanguage::MessageCount; ++i)
        QCOMPARE(language.*TLanguage::Messages[i].text,
                 QString::fromUtf8(TLanguage::Messages[i].defaultText));
    QCOMPARE(language.ComError,
             QString("Please check all connections and communication port settings."));
}

// Only the [LANGUAGE] section is read, ignoring case in section and key; "%s" stays verbatim, an
// empty value stays empty instead of taking the default, and keys the file lacks keep their
// defaults.
void TstSettings::loadMessagesFromFile() {
    WriteBytes("Chinese.Ini", "[fMainFrm]\n"
                              "ReadOk=wrong section\n"
                              "[LANGUAGE]\n"
                              "readok=\xE8\xAF\xBB\xE5\x8F\x96\xE5\xAE\x8C\xE6\x88\x90\n"
                              "ComError=Port %s, check it\n"
                              "Caution=\n");
    TLanguage language;
    LoadMessages(PathOf("Chinese.Ini"), language);
    QCOMPARE(language.ReadOk,
             QString::fromUtf8("\xE8\xAF\xBB\xE5\x8F\x96\xE5\xAE\x8C\xE6\x88\x90"));
    QCOMPARE(language.ComError, QString("Port %s, check it"));
    QCOMPARE(language.Caution, QString(""));
    QCOMPARE(language.WriteOk, QString("Writing Completed."));
    QCOMPARE(language.Confirmation, QString("Confirmation"));
}

// Builds main around a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
