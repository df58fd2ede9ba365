// Data files: the header, saving through a temporary file, and loading with the checks that
// leave the image alone when a file is refused.

#include "core/All.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/DataFile.h"
#include "core/ImageSetup.h"
#include "core/Maindb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using TImage = std::array<uint8_t, ImageSize>;

namespace {

// Gives the bytes as upper-case hex pairs split by single spaces, so expected headers are written
// out byte by byte and a mismatch prints readably.
QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Copies the image bytes from index from up to, but not including, index to.
QByteArray ImageBytes(const TImage& image, int from, int to) {
    return QByteArray(reinterpret_cast<const char*>(&image[from]), to - from);
}

// A file that cannot be opened reads as an empty array, so a missing or unsaved file shows up as a
// size or content mismatch in the caller.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The parts of the state object a load may change, for checking that a refused file changed
// none of them.
struct TSnapshot {
    TImage Image;
    QString ModelCode, ModelName, BandText;
    uint8_t BandEnable;
    std::array<TBand, BandCount> Bands;

    explicit TSnapshot(const TALL& all)
        : Image(all.Image), ModelCode(all.ModelCode), ModelName(all.ModelName),
          BandText(all.BandText), BandEnable(all.BandEnable), Bands(all.Bands) {}

    // Bands are compared band by band over all BandCount entries, by Low and High alone; the other
    // fields use their own ==.
    bool operator==(const TSnapshot& o) const {
        const auto sameBands = [&] {
            for (int i = 0; i < BandCount; ++i) {
                if (Bands[i].Low != o.Bands[i].Low || Bands[i].High != o.Bands[i].High)
                    return false;
            }
            return true;
        };
        return Image == o.Image && ModelCode == o.ModelCode && ModelName == o.ModelName &&
               BandText == o.BandText && BandEnable == o.BandEnable && sameBands();
    }
};

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder; // a fresh one for every test
    // Each init replaces the database, and Load passes its MacList to LoadDataFile.
    std::unique_ptr<TfMaindb> Db;
    // The state of a program after start-up and New, as a value the file functions work on; the
    // modified flag is the document's, which opening and saving through it sets.
    TALL State;
    // All() returns the copy in State, not Db->All, so after the database is reset a test must
    // copy Db->All into State again before loading.
    TALL& All() { return State; }
    QString Path(const QString& name) const { return Folder->filePath(name); }

    // A file saved from the image as it is now.
    QByteArray SavedFile() {
        const QString name = Path(QStringLiteral("saved.dat"));
        QString error;
        // A failed save only warns here; ReadAll then gives an empty array, and the caller's size
        // or content check reports it.
        if (!SaveDataFile(All(), name, &error)) qWarning() << error;
        return ReadAll(name);
    }

    // The state a later load must either replace or leave alone: a used image.
    void MarkState() {
        // Puts a channel in slot 3 and sets block 0 to 0xB0, so a load that keeps or replaces
        // state shows both inside and outside the range a file holds.
        NewChannel(All(), 3, QStringLiteral("145.5"));
        std::fill(All().Image.begin(), All().Image.begin() + BlockSize, 0xB0);
    }

    TLoadResult Load(const QString& name, QString* error = nullptr) {
        return LoadDataFile(Db->MacList, All(), name, error);
    }

private slots:
    void init() {
        // A new temporary folder per test keeps one test's files out of another's reads and file
        // counts.
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        Db = std::make_unique<TfMaindb>(Folder->path() + QLatin1Char('/'));
        // Now is fixed, so anything the database takes from it is the same in every run.
        Db->Now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        // BuildStartImage and NewImage give the start-up state, and State copies it, so each test
        // begins from the same image.
        Db->BuildStartImage();
        Db->NewImage();
        State = Db->All;
    }

    void saveAfterStartUp();
    void buildAndParseHeader();
    void roundTrip();
    void headerOnlyModelCodeIsChecked();
    void refusedFileLeavesEverything_data();
    void refusedFileLeavesEverything();
    void longerFileLoadsItsFirstBytes();
    void outOfRangeOptionsLoadClamped();
    void manualFreqFollowsTheFile_data();
    void manualFreqFollowsTheFile();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
};

void TestDataFile::saveAfterStartUp() {
    const QString name = Path(QStringLiteral("new.dat"));
    // The 10000-byte file written first makes the size check below prove that the save truncates
    // rather than overwriting only the start.
    WriteAll(name, QByteArray(10000, 'x')); // an older, longer file is replaced as a whole
    QString error;
    QVERIFY2(SaveDataFile(All(), name, &error), qPrintable(error));

    const QByteArray file = ReadAll(name);
    // 4768 is the 16-byte header plus UsedImageEnd − BlockSize image bytes, as the last comparison
    // requires; nothing from block 0 is saved.
    QCOMPARE(file.size(), 4768);
    QCOMPARE(Hex(file.left(16)), QStringLiteral("50 51 58 34 37 51 58 34 37 20 20 20 20 FF FF FF"));
    // The first byte after the header comes from image address 0x0010.
    QCOMPARE(uint8_t(file[16]), All().Image[0x0010]);
    QCOMPARE(file.mid(16), ImageBytes(All().Image, BlockSize, UsedImageEnd));
}

void TestDataFile::buildAndParseHeader() {
    uint8_t header[FileHeaderSize] = {};
    // Each code fills a fixed four-byte field: "AB" gets two spaces of padding, "QX47123" is cut
    // to its first four characters, and the empty third code becomes four spaces.
    BuildFileHeader(header, QStringLiteral("AB"), QStringLiteral("QX47123"), QString());
    const QByteArray bytes(reinterpret_cast<const char*>(header), FileHeaderSize);
    QCOMPARE(Hex(bytes), QStringLiteral("50 41 42 20 20 51 58 34 37 20 20 20 20 FF FF FF"));

    // Parsing returns the fields as stored, padding included, so the expected texts carry the
    // spaces.
    const TFileHeaderCodes codes = ParseFileHeader(header);
    QCOMPARE(codes.ModelCode, QStringLiteral("AB  "));
    QCOMPARE(codes.SoftwareCode, QStringLiteral("QX47"));
    QCOMPARE(codes.ThirdCode, QStringLiteral("    "));

    // A saved file names the image's model first and the software's second.
    All().SoftwareCode = QStringLiteral("SW9");
    // Only the 16 header bytes are compared; the software field follows the SoftwareCode set after
    // start-up.
    QCOMPARE(Hex(SavedFile().left(16)),
             QStringLiteral("50 51 58 34 37 53 57 39 20 20 20 20 20 FF FF FF"));
}

void TestDataFile::roundTrip() {
    // The test sets a channel, its name, an option byte, the band table and the identity, then
    // fills the file-only block with 0x5A, so each part of the file holds a value the test chose.
    NewChannel(All(), 1, QStringLiteral("145.5"));
    QString name = QStringLiteral("HOME");
    WriteChannelField(All(), 1, FieldCode::Name, name);
    OptionByte(All(), 7) = 0x32;
    All().Bands = {TBand{410.0, 470.0}, TBand{}, TBand{}, TBand{}};
    All().BandEnable = 0x01; // band 0 custom, the others off
    // BandsToImage writes Bands and BandEnable into image bytes; since the reset below restores
    // the default bands, the load must rebuild them from the file.
    BandsToImage(All());
    WriteIdentity(All());
    std::fill(All().Image.begin() + FileOnlyBlockStart, All().Image.begin() + UsedImageEnd, 0x5A);
    const TImage saved = All().Image;
    const QString file = Path(QStringLiteral("round.dat"));
    QVERIFY(SaveDataFile(All(), file, nullptr));

    Db->BuildStartImage(); // back to the default bands
    Db->NewImage();
    // State must be copied again, because All() reads State and the reset changed only Db->All.
    State = Db->All;
    QCOMPARE(Load(file), TLoadResult::Accepted);
    QCOMPARE(ImageBytes(All().Image, BlockSize, UsedImageEnd),
             ImageBytes(saved, BlockSize, UsedImageEnd));
    // The band fields come from the loaded bytes: BandEnable 0x01 keeps band 0 only, so band 1
    // reads 0.0 and BandText lists a single range.
    QCOMPARE(int(All().BandEnable), 0x01);
    QCOMPARE(All().Bands[0].Low, 410.0);
    QCOMPARE(All().Bands[0].High, 470.0);
    QCOMPARE(All().Bands[1].Low, 0.0);
    QCOMPARE(All().BandText, QStringLiteral("410.00000 - 470.00000MHz"));
    QCOMPARE(All().ModelCode, QStringLiteral("QX47"));
}

void TestDataFile::headerOnlyModelCodeIsChecked() {
    QByteArray file = SavedFile();
    // Byte 0 and bytes 5 to 12, the software and third codes, are changed; only bytes 1 to 4, the
    // model code, stay valid, and the load is still accepted.
    file[0] = 'X';
    file.replace(5, 8, "ZZZZ9999"); // software code and third code
    const QString name = Path(QStringLiteral("odd.dat"));
    WriteAll(name, file);

    // MarkState sets block 0 to 0xB0; the copy taken next shows that the load left those bytes
    // alone.
    MarkState();
    const QByteArray block0 = ImageBytes(All().Image, 0, BlockSize);
    QCOMPARE(Load(name), TLoadResult::Accepted);
    QCOMPARE(ImageBytes(All().Image, BlockSize, UsedImageEnd), file.mid(16));
    QCOMPARE(ImageBytes(All().Image, 0, BlockSize), block0); // block 0 is never in a file
}

void TestDataFile::refusedFileLeavesEverything_data() {
    // A four-character kind replaces the model code at bytes 1 to 4; "missing" and "directory"
    // pick a path instead of writing a file; an empty kind only cuts the file to size.
    QTest::addColumn<QString>("kind"); // how the file is made from a valid one
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");

    QTest::newRow("unknown model") << "QX48" << 4768 << int(TLoadResult::UnknownModel);
    QTest::newRow("model code in lower case") << "qx47" << 4768 << int(TLoadResult::UnknownModel);
    QTest::newRow("empty") << "" << 0 << int(TLoadResult::TooShort);
    QTest::newRow("part of the header") << "" << 10 << int(TLoadResult::TooShort);
    // Sixteen bytes are the header alone, with no image bytes, which still counts as too short.
    QTest::newRow("header only") << "" << 16 << int(TLoadResult::TooShort);
    QTest::newRow("one byte short") << "" << 4767 << int(TLoadResult::TooShort);
    // A file that is both short and of unknown model reports TooShort, so the length is judged
    // before the model code.
    QTest::newRow("short with unknown model") << "QX48" << 100 << int(TLoadResult::TooShort);
    QTest::newRow("missing") << "missing" << 0 << int(TLoadResult::CannotOpen);
    QTest::newRow("directory") << "directory" << 0 << int(TLoadResult::CannotOpen);
}

void TestDataFile::refusedFileLeavesEverything() {
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, result);

    // The file is a valid save cut to size bytes; with size 4768 it is whole.
    QByteArray file = SavedFile().left(size);
    if (kind.size() == 4) file.replace(1, 4, kind.toLatin1());
    QString name = Path(QStringLiteral("refused.dat"));
    // "no/such.dat" lies in a folder that does not exist; the directory row loads the test folder
    // itself.
    if (kind == QLatin1String("missing"))
        name = Path(QStringLiteral("no/such.dat"));
    else if (kind == QLatin1String("directory"))
        name = Folder->path();
    else
        WriteAll(name, file);

    MarkState();
    All().BandEnable = 0x04; // a state that does not match the image, to see nothing derives
    // The snapshot covers the image and the facts derived from it, so one equality after the load
    // shows that no field changed, not even in part.
    const TSnapshot before(All());
    QString error;
    QCOMPARE(int(Load(name, &error)), result);
    QVERIFY(TSnapshot(All()) == before);
    // Only CannotOpen rows must set a message; the other results are not checked for one.
    if (result == int(TLoadResult::CannotOpen)) QVERIFY(!error.isEmpty());
}

void TestDataFile::longerFileLoadsItsFirstBytes() {
    std::fill(All().Image.begin() + FileOnlyBlockStart, All().Image.begin() + UsedImageEnd, 0x5A);
    QByteArray file = SavedFile();
    const QString name = Path(QStringLiteral("long.dat"));
    // 64 bytes of 0xAB follow the whole file; a load that copied them would put 0xAB past
    // UsedImageEnd.
    WriteAll(name, file + QByteArray(64, char(0xAB)));

    MarkState();
    // The tail past UsedImageEnd is zeroed first, so any 0xAB found there after the load would
    // have come from the extra bytes.
    std::fill(All().Image.begin() + UsedImageEnd, All().Image.end(), 0x00);
    QCOMPARE(Load(name), TLoadResult::Accepted);
    QCOMPARE(ImageBytes(All().Image, BlockSize, UsedImageEnd), file.mid(16));
    QCOMPARE(ImageBytes(All().Image, UsedImageEnd, ImageSize),
             QByteArray(ImageSize - UsedImageEnd, 0x00));
}

void TestDataFile::outOfRangeOptionsLoadClamped() {
    // Option 7 is saved as 0xDA and option 40 as 0x0B; the load must turn them into 0x65 and 0x00.
    OptionByte(All(), 7) = 0xDA;
    OptionByte(All(), 40) = 0x0B;
    All().Image[Addr::FmLow + 1] = 0x00; // FM low 0x0DC0 -> 0x00C0, below 2800
    const QString name = Path(QStringLiteral("options.dat"));
    QVERIFY(SaveDataFile(All(), name, nullptr));

    Db->NewImage();

    // The copy into State makes the load start from the fresh image that NewImage built, not from
    // the edited one.
    State = Db->All;
    QCOMPARE(Load(name), TLoadResult::Accepted);
    QCOMPARE(int(OptionByte(All(), 7)), 0x65);
    QCOMPARE(int(OptionByte(All(), 40)), 0x00);
    // The FM low bound is read low byte first; 3520 is 0x0DC0, so the out-of-range 0x00C0 saved in
    // the file did not survive the load.
    QCOMPARE(All().Image[Addr::FmLow] | All().Image[Addr::FmLow + 1] << 8, 3520);
}

void TestDataFile::manualFreqFollowsTheFile_data() {
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<int>("fileByte");
    QTest::addColumn<int>("manualFreq");
    // fileByte is saved to the file; manualFreq is what both ManualFreq() and the image byte must
    // hold after the load.
    QTest::newRow("Yes in the file") << true << 0xAA << 0xAA;
    QTest::newRow("No in the file") << true << 0xFF << 0xFF;
    // When ManualFreqSelectable is false, a file holding 0xAA still loads as 0xFF.
    QTest::newRow("not selectable") << false << 0xAA << 0xFF;
}

// "Manual Freq." shows what the opened file holds, not what the image before it held.
void TestDataFile::manualFreqFollowsTheFile() {
    QFETCH(bool, selectable);
    QFETCH(int, fileByte);
    QFETCH(int, manualFreq);
    All().Image[Addr::ManualFreq] = uint8_t(fileByte);
    const QString name = Path(QStringLiteral("manual.dat"));
    QVERIFY(SaveDataFile(All(), name, nullptr));

    // XOR with both choices gives the other one: for manualFreq 0xAA it writes 0xFF, and for 0xFF
    // it writes 0xAA, so a load that kept the old byte fails the check.
    All().Image[Addr::ManualFreq] = uint8_t(0xFF ^ 0xAA ^ manualFreq); // the other choice
    All().ManualFreqSelectable = selectable;
    QCOMPARE(Load(name), TLoadResult::Accepted);
    QCOMPARE(int(All().ManualFreq()), manualFreq);
    QCOMPARE(int(All().Image[Addr::ManualFreq]), manualFreq);
}

void TestDataFile::saveFailureKeepsOldFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("existingFile");

    // The test makes "plain" a regular file, so a path inside it has no folder to be saved in.
    QTest::newRow("inside a regular file") << "plain/new.dat" << false;
    // The test creates "dir" as a folder, so the target itself cannot be a file.
    QTest::newRow("target is a directory") << "dir" << false;
    QTest::newRow("missing folder") << "none/new.dat" << false;
    // The temporary file beside the target cannot be created: its name would be too long.
    QTest::newRow("existing file, no room for a temporary file")
        << QString(250, QLatin1Char('a')) + QLatin1String(".dat") << true;
}

void TestDataFile::saveFailureKeepsOldFile() {
    QFETCH(QString, target);
    QFETCH(bool, existingFile);

    // These two entries exist in every row; only the long-name row also writes an old file beside
    // them.
    WriteAll(Path(QStringLiteral("plain")), "not a folder");
    QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("dir")));
    const QString name = Path(target);
    const QByteArray old = "old contents";
    if (existingFile) WriteAll(name, old);
    QString error;
    QVERIFY(!SaveDataFile(All(), name, &error));
    QVERIFY(!error.isEmpty());
    if (existingFile) QCOMPARE(ReadAll(name), old);
    // QDir::Files counts "plain" and, in the long-name row, the old file; the folder "dir" is not
    // counted, so any further entry would be a leftover temporary file.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
             existingFile ? 2 : 1); // no temporary file left behind
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
