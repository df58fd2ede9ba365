// Channel records in a form the editors cannot show (frequencies off the raster or outside the
// bands, stray tone bits, erased records marked present) are brought into the shown form once,
// when an image enters the document; reading channels and row texts writes nothing.

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelRecord.h"
#include "core/ChannelRow.h"
#include "core/Codecs.h"
#include "core/DataFile.h"
#include "core/Maindb.h"
#include "tests/support/StateFixture.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Bytes 8 to 31 of a new channel: no tones, default flags, ID code 000, blank name.
const char* const NewTail =
    "FF FF FF FF FF FF FF 00 0F FF 00 00 00 00 00 00 00 FF FF FF FF FF FF FF";
// Bytes 12 to 31 of the same.
const char* const NewTailAfterTones = "FF FF FF 00 0F FF 00 00 00 00 00 00 00 FF FF FF FF FF FF FF";

// A crafted record: channel, its 32 bytes, whether its present bit is set, and the runs of bytes
// that open and save change in the file, as the program has always saved it.
struct TCrafted {
    const char* name;
    int k;
    QByteArray record;
    bool present;
    const char* changes;
};

QByteArray Bytes(const QString& hex) {
    return QByteArray::fromHex(hex.toLatin1());
}

QByteArray MemoryRecord(const char* head) {
    return Bytes(QString::fromLatin1(head) + QLatin1Char(' ') + QString::fromLatin1(NewTail));
}

QByteArray WithTones(const char* tones) {
    return Bytes(QStringLiteral("A0 40 DD 00 A0 40 DD 00 ") + QString::fromLatin1(tones) +
                 QLatin1Char(' ') + QString::fromLatin1(NewTailAfterTones));
}

QByteArray VfoRecord(const char* head) {
    return Bytes(QString::fromLatin1(head) + QStringLiteral(" FF FF FF FF ") +
                 QString::fromLatin1(NewTailAfterTones));
}

// Channel 5 lies at 0x0090, the VFO records at 0x1010 and 0x1030; 145 MHz is A0 40 DD 00.
const std::vector<TCrafted>& CraftedRecords() {
    constexpr int K = 5;
    const QByteArray erased(32, char(0xFF));
    static const std::vector<TCrafted> records = {
        {"rx off the raster", K, MemoryRecord("D8 41 DD 00 A0 40 DD 00"), true, "0090: CC; "},
        {"tx off the raster", K, MemoryRecord("A0 40 DD 00 F5 C8 DE 00"), true, "0094: 02 C9; "},
        {"rx and tx outside every band", K, MemoryRecord("40 4B 4C 00 40 4B 4C 00"), true,
         "0090: 00 5A 62 02; "},
        {"no tx, odd bytes behind the mark", K, MemoryRecord("A0 40 DD 00 12 34 56 80"), true, ""},
        {"tone off the list", K, WithTones("84 08 FF FF"), true, ""},
        {"digital tone with stray bits", K, WithTones("FF FF 9B B9"), true, "009a: 13 81; "},
        {"tone bytes that are no tone", K, WithTones("3A 0B FF FF"), true, ""},
        {"erased record marked present", K, erased, true, "0090: 00 5A 62 02; "},
        {"odd record not marked present", K, QByteArray(32, char(0x5A)), false, ""},
        {"VFO off the raster, offset too large, duplex 3", VfoLow,
         VfoRecord("D9 70 DD 00 80 96 98 03"), true, "1010: DE; 1014: 00 00 00; "},
        {"erased VFO record", VfoHigh, erased, true, "1030: 00 5A 62 02 00 00 00; "},
    };
    return records;
}

void Put(TALL& all, const TCrafted& crafted) {
    std::copy(crafted.record.begin(), crafted.record.end(), &all.Image[ChannelOffset(crafted.k)]);
    if (!IsVfoChannel(crafted.k)) SetMapBit(all, Addr::PresentMap, crafted.k, crafted.present);
}

// Every run of bytes where the files differ, as "offset: bytes of b"; empty when equal.
QString Differences(const QByteArray& a, const QByteArray& b) {
    QString text;
    for (int i = 0; i < a.size();) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < a.size() && a[i] != b[i])
            ++i;
        text += QStringLiteral("%1: %2; ")
                    .arg(start, 4, 16, QLatin1Char('0'))
                    .arg(QString::fromLatin1(b.mid(start, i - start).toHex(' ').toUpper()));
    }
    return text;
}

} // namespace

class TestChannelNormal : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;

    // A program after start-up and New, with both VFO records on a clean 145 MHz.
    std::unique_ptr<TfMaindb> NewProgram() {
        auto db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
        db->Now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        db->BuildStartImage();
        db->NewImage();
        EditState(*db, [](TALL& all) {
            for (int k : {VfoLow, VfoHigh})
                Put(all, {"", k, VfoRecord("A0 40 DD 00 00 00 00 00"), true, ""});
        });
        return db;
    }

    // The file as it comes back after opening and saving it.
    QByteArray OpenAndSave(const QByteArray& file) {
        const std::unique_ptr<TfMaindb> db = NewProgram();
        TALL opened = db->All;
        if (LoadDataImage(db->MacList, opened, file) != TLoadResult::Accepted) return {};
        db->Document.Replace(opened, true);
        return DataFileBytes(db->All);
    }

private slots:
    void openAndSaveKeepsTheStoredForm_data();
    void openAndSaveKeepsTheStoredForm();
    void readingWritesNothingAndShowsTheStoredForm();
};

void TestChannelNormal::openAndSaveKeepsTheStoredForm_data() {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < CraftedRecords().size(); ++i)
        QTest::newRow(CraftedRecords()[i].name) << int(i);
}

// The bytes a file holds after open and save, against the file as written: each crafted record
// comes back in the form the program has always saved it in.
void TestChannelNormal::openAndSaveKeepsTheStoredForm() {
    QFETCH(int, index);
    const TCrafted& crafted = CraftedRecords()[size_t(index)];

    TALL state = NewProgram()->All;
    Put(state, crafted);
    const QByteArray file = DataFileBytes(state);
    const QByteArray saved = OpenAndSave(file);
    QCOMPARE(saved.size(), file.size());
    QCOMPARE(Differences(file, saved), QString::fromLatin1(crafted.changes));
    QCOMPARE(OpenAndSave(saved), saved); // taken in once, nothing is left to change
}

void TestChannelNormal::readingWritesNothingAndShowsTheStoredForm() {
    TALL raw = NewProgram()->All;
    int k = 1;
    for (TCrafted crafted : CraftedRecords()) {
        if (!IsVfoChannel(crafted.k)) crafted.k = k++;
        Put(raw, crafted);
    }
    const std::unique_ptr<TfMaindb> opened = NewProgram();
    TALL file = opened->All;
    QCOMPARE(LoadDataImage(opened->MacList, file, DataFileBytes(raw)), TLoadResult::Accepted);
    opened->Document.Replace(file, true);

    const auto image = raw.Image;
    const TChannelRow row;
    for (int channel = 1; channel <= VfoHigh; ++channel) {
        TChannel fromRaw, fromOpened;
        const bool present = ReadChannel(raw, channel, fromRaw);
        QCOMPARE(present, ReadChannel(opened->All, channel, fromOpened));
        if (IsVfoChannel(channel)) {
            QCOMPARE(fromRaw.RxFreq, fromOpened.RxFreq);
            QCOMPARE(fromRaw.Offset, fromOpened.Offset);
            QCOMPARE(fromRaw.Duplex, fromOpened.Duplex);
            QCOMPARE(fromRaw.RxTone, fromOpened.RxTone);
            continue;
        }
        const auto rawCells = row.Cells(raw, fromRaw, channel);
        const auto openedCells = row.Cells(opened->All, fromOpened, channel);
        for (size_t i = 0; i < rawCells.size(); ++i) {
            QCOMPARE(rawCells[i].Text, openedCells[i].Text);
            QCOMPARE(rawCells[i].Value, openedCells[i].Value);
        }
    }
    QVERIFY(raw.Image == image);
}

QTEST_GUILESS_MAIN(TestChannelNormal)
#include "tst_channelnormal.moc"
