// Channel operations on a table of six channels: each case gives the table before, the channels
// chosen and the table after. A table is one character per channel: '.' empty, a letter a
// channel named after it (lower case: scanned), a digit an unnamed channel. The higher the
// character, the lower the channel's receive frequency, so frequency order is not name order.

#include "core/All.h"
#include "core/ChannelOps.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/Maindb.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

// The table's six channels. TTable sets the model's ChannelCount to this value, so the operations
// see no channel past 6.
constexpr int Count = 6;
using TRecord = std::array<uint8_t, ChannelRecordSize>;

// Copies the ChannelRecordSize bytes of channel k out of the image, so that records can be
// compared byte for byte.
TRecord RecordOf(const TALL& all, int k) {
    TRecord record;
    std::copy_n(&all.Image[ChannelOffset(k)], ChannelRecordSize, record.begin());
    return record;
}

// A fresh image whose model has six channels, filled from a table.
class TTable {
public:
    // Folder must come before All, because members are initialised in declaration order and All's
    // initialiser builds its state in Folder.
    QTemporaryDir Folder;
    // The state of a program after start-up and New, as a value the operations work on.
    TALL All = NewState(Folder);
    // Keyed by the upper-case character. Render looks a moved record up here by its bytes.
    std::map<QChar, TRecord> Records; // what each channel of the table was made with

    // The TfMaindb exists only inside this call, and its state is returned by value.
    static TALL NewState(const QTemporaryDir& folder) {
        TfMaindb db(folder.path() + QLatin1Char('/'));
        db.BuildStartImage();
        db.NewImage();
        return db.All;
    }

    // A character's receive frequency is 150 MHz less 0.1 MHz per step above '0'. 'A' is 17 above
    // '0' and gets 148.3, 'B' gets 148.2 and '1' gets 149.9, so digits lie above letters in
    // frequency. Lower case writes 0 into the Scan field, upper case 1.
    explicit TTable(const QString& table) {
        All.ChannelCount = Count;
        for (int k = 1; k <= Count; ++k) {
            const QChar c = table.at(k - 1);
            if (c == QLatin1Char('.')) continue;
            NewChannel(All, k, FormatMHz(150.0 - 0.1 * (c.toUpper().unicode() - '0')));
            QString name = c.isLetter() ? QString(c.toUpper()) : QString();
            WriteChannelField(All, k, FieldCode::Name, name);
            QString scan = c.isLower() ? QStringLiteral("0") : QStringLiteral("1");
            WriteChannelField(All, k, FieldCode::Scan, scan);
            Records[c.toUpper()] = RecordOf(All, k);
        }
        // Taken after the table is filled, so RestUntouched judges only what the operation
        // changed.
        Before = All.Image;
    }

    // The table the image now holds; '?' marks a channel whose record is no whole channel of
    // the table, '!' an empty channel that is not blank.
    QString Render() const {
        // A channel without its present bit shows '.' only when its scan bit is clear and every
        // record byte is 0xFF. A present channel shows the token whose record matches byte for
        // byte, in lower case when its scan bit is set.
        QString table;
        for (int k = 1; k <= Count; ++k) {
            const TRecord record = RecordOf(All, k);
            if (!TestMapBit(All, Addr::PresentMap, k)) {
                const bool blank =
                    !TestMapBit(All, Addr::ScanMap, k) &&
                    std::count(record.begin(), record.end(), 0xFF) == int(record.size());
                table += blank ? QLatin1Char('.') : QLatin1Char('!');
                continue;
            }
            QChar c = QLatin1Char('?');
            for (const auto& [token, made] : Records)
                if (made == record) c = token;
            table += TestMapBit(All, Addr::ScanMap, k) ? c.toLower() : c;
        }
        return table;
    }

    // Bytes beyond the six channels' records and bits stay as they were.
    bool RestUntouched() const {
        // Outside the six records every byte must stay as it was. At the first byte of the present
        // and scan maps, only the top two bits (mask 0xC0) are compared, which leaves the other
        // six bits free for the table's channels.
        for (int i = 0; i < ImageSize; ++i) {
            const bool record = i >= ChannelOffset(1) && i < ChannelOffset(Count + 1);
            const uint8_t mask = i == Addr::PresentMap || i == Addr::ScanMap ? 0xC0 : 0xFF;
            if (!record && (All.Image[i] & mask) != (Before[i] & mask)) return false;
        }
        return true;
    }

private:
    // Zero until the constructor copies the filled image in.
    std::array<uint8_t, ImageSize> Before{};
};

// Compact is run as a sort with its own key.
enum class TOp { Delete, Insert, MoveUp, MoveDown, SortRx, SortName, Compact };

// Delete and the sorts return nothing, so they count as done, and Insert uses only the first
// chosen channel. The final return is reached only for a value outside the enumerators.
bool Run(TChannelOps& ops, TOp op, const std::vector<int>& channels) {
    switch (op) {
    case TOp::Delete:
        ops.Delete(channels);
        return true;
    case TOp::Insert:
        return ops.InsertEmpty(channels.front());
    case TOp::MoveUp:
        return ops.MoveUp(channels);
    case TOp::MoveDown:
        return ops.MoveDown(channels);
    case TOp::SortRx:
        ops.Sort(channels, TChannelOps::TSortKey::RxFrequency);
        return true;
    case TOp::SortName:
        ops.Sort(channels, TChannelOps::TSortKey::Name);
        return true;
    case TOp::Compact:
        ops.Sort(channels, TChannelOps::TSortKey::Compact);
        return true;
    }
    return false;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a TOp in a QVariant.
Q_DECLARE_METATYPE(TOp)

class TestChannelOps : public QObject {
    Q_OBJECT
private slots:
    void operations_data() {
        QTest::addColumn<TOp>("op");
        QTest::addColumn<std::vector<int>>("channels");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("done");
        const std::vector<int> all = {1, 2, 3, 4, 5, 6};
        struct TCase {
            const char* name;
            TOp op;
            std::vector<int> channels;
            const char* before;
            const char* after;
            bool done;
        };
        // Inserting at 1 shifts aB.C.. down to .aB.C., dropping channel 6, and fails when channel
        // 6 is present or the table is full. Moving a choice with channel 1 up, or with channel 6
        // down, fails. Sorting by frequency turns A.bC.1 (148.3, 148.2, 148.1, 149.9 MHz) into
        // CbA1... A name sort puts named channels first and keeps unnamed ones in their order, and
        // a selection is reordered only among its own channels.
        const TCase cases[] = {
            {"delete first", TOp::Delete, {1}, "aBC...", ".BC...", true},
            {"delete last", TOp::Delete, {6}, "ABCDEf", "ABCDE.", true},
            {"delete apart", TOp::Delete, {2, 5}, "aBcDEF", "a.cD.F", true},
            {"delete an empty one", TOp::Delete, {2}, "A.C...", "A.C...", true},
            {"insert at first", TOp::Insert, {1}, "aB.C..", ".aB.C.", true},
            {"insert at last", TOp::Insert, {6}, "ABCDE.", "ABCDE.", true},
            {"insert before the end", TOp::Insert, {5}, "ABCDe.", "ABCD.e", true},
            {"insert in a full table", TOp::Insert, {3}, "ABCDEF", "ABCDEF", false},
            {"insert with the last present", TOp::Insert, {1}, "A....f", "A....f", false},
            {"up the first", TOp::MoveUp, {1, 2}, "aBC...", "aBC...", false},
            {"up a block", TOp::MoveUp, {3, 4}, "aBcD..", "acDB..", true},
            {"up the last", TOp::MoveUp, {6}, "ABCDEf", "ABCDfE", true},
            {"up apart", TOp::MoveUp, {2, 4}, "ABCDEF", "BADCEF", true},
            {"up into an empty one", TOp::MoveUp, {3}, "A.b...", "Ab....", true},
            {"down the last", TOp::MoveDown, {5, 6}, "ABCDEF", "ABCDEF", false},
            {"down the first", TOp::MoveDown, {1}, "aBC...", "BaC...", true},
            {"down a block", TOp::MoveDown, {1, 2}, "aB.C..", ".aBC..", true},
            {"down a full table's block", TOp::MoveDown, {4, 5}, "ABCDEF", "ABCFDE", true},
            {"rx all", TOp::SortRx, all, "A.bC.1", "CbA1..", true},
            {"rx full table", TOp::SortRx, all, "ABCDEF", "FEDCBA", true},
            {"rx a selection", TOp::SortRx, {2, 3, 4}, "AbCD.e", "ADCb.e", true},
            {"name all", TOp::SortName, all, "1C.bA.", "AbC1..", true},
            {"name, unnamed in order", TOp::SortName, all, "2.1A..", "A21...", true},
            {"name a selection", TOp::SortName, {4, 5, 6}, "DC.bA.", "DC.Ab.", true},
            {"compact all", TOp::Compact, all, "1C.bA.", "1CbA..", true},
            {"compact full table", TOp::Compact, all, "FEDCBA", "FEDCBA", true},
            {"compact a selection", TOp::Compact, {1, 2, 3}, ".A.B..", "A..B..", true},
        };
        for (const TCase& c : cases)
            QTest::newRow(c.name) << c.op << c.channels << QString::fromLatin1(c.before)
                                  << QString::fromLatin1(c.after) << c.done;
    }

    // The first comparison checks that the table was built as written, so a later mismatch comes
    // from the operation and not from TTable.
    void operations() {
        QFETCH(TOp, op);
        QFETCH(std::vector<int>, channels);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, done);
        TTable table(before);
        QCOMPARE(table.Render(), before);
        TChannelOps ops(table.All);
        QCOMPARE(Run(ops, op, channels), done);
        QCOMPARE(table.Render(), after);
        QVERIFY(table.RestUntouched());
    }
};

QTEST_GUILESS_MAIN(TestChannelOps)
#include "tst_channelops.moc"
