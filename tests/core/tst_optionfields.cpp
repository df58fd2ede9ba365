// The option-field table: its rows against the bits each window uses, the item mappings, the
// look-ups and text parsing, and the image check that runs from it.

#include "core/All.h"
#include "core/ImageSetup.h"
#include "core/OptionFields.h"

#include <QDateTime>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

// Channel count passed to every item look-up; the priority-channel field has an item for each
// value up to it, so 128 has an item and 129 has none, as the itemText and parseText rows show.
constexpr int Channels = 128;

// Aborts the whole run through qFatal when the key is unknown, so no test ever dereferences a null
// field; use FindOptionField directly where a miss is the expected result.
const TOptionField& Field(const QString& key) {
    const TOptionField* field = FindOptionField(key);
    if (!field) qFatal("no option field %s", qPrintable(key));
    return *field;
}

} // namespace

class TestOptionFields : public QObject {
    Q_OBJECT

    TALL All;

private slots:
    // Qt Test runs init before every test function and every data row, so each case starts from a
    // fresh blank image; the fixed date and time keep the image the same on every run.
    void init() {
        All = TALL();
        BlankImage(All, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }

    void rowsAreConsistent();
    void bitsOfEachWindow_data();
    void bitsOfEachWindow();
    void lookupsAndAccess();
    void itemText_data();
    void itemText();
    void parseText_data();
    void parseText();
    void savesWithoutChoice_data();
    void savesWithoutChoice();
    void newImageShowsEveryField();
    void imageCheckRepairs_data();
    void imageCheckRepairs();
};

// Walks every row of the table once: keys must be unique, masks non-zero, option bytes in 0..63,
// Lo <= Hi <= MaxValue, and no bit may be claimed by two rows.
void TestOptionFields::rowsAreConsistent() {
    // Lists whose length differs from the range the image check allows.
    const std::map<QString, int> otherLength = {{"FreqEdit.cxStep", 10}, {"DtmfFun.cxGroup", 5}};
    QSet<QString> keys;
    std::map<int, int> usedBits;
    QList<int> orders;
    for (const TOptionField& field : OptionFields()) {
        const QString key = field.Key();
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
        QVERIFY2(field.Mask != 0 && field.Option >= 0 && field.Option < 64, qPrintable(key));
        QVERIFY2(field.Lo <= field.Hi && field.Hi <= field.MaxValue(), qPrintable(key));
        // usedBits collects the masks already claimed in each option byte; a row whose mask
        // overlaps them fails.
        QVERIFY2((usedBits[field.Option] & field.Mask) == 0, qPrintable(key));
        usedBits[field.Option] |= field.Mask;
        // A positive CheckOrder marks a row the image check visits, and its Fallback must lie
        // inside Lo..Hi.
        if (field.CheckOrder > 0) {
            orders << field.CheckOrder;
            QVERIFY2(field.Lo <= field.Fallback && field.Fallback <= field.Hi, qPrintable(key));
        }
        if (field.Rule == TOptionRule::Index && field.IsList()) {
            const auto other = otherLength.find(key);
            // For example, an index list with Lo 0 and Hi 7 must have 8 items unless otherLength
            // names it.
            const int length = other != otherLength.end() ? other->second : field.Hi - field.Lo + 1;
            QVERIFY2(field.Items.size() == length, qPrintable(key));
        }
        // Saving an item stores a value its bits hold and that shows the same item again.
        for (int item = 0; item < field.ItemCount(Channels); ++item) {
            // ValueOf with current value 0 gives the value stored for an item; it must fit the
            // field's bits and must map back to the same item through ItemOf.
            const int value = field.ValueOf(item, 0);
            QVERIFY2(value >= 0 && value <= field.MaxValue(), qPrintable(key));
            QVERIFY2(field.ItemOf(value, Channels) == item, qPrintable(key));
        }
    }

    // Sorted, the collected orders must read 1, 2, ..., n with no gap or repeat; ImageCheckFields
    // must hold 26 rows, running from Option0 to the stun code length.
    std::sort(orders.begin(), orders.end());
    QCOMPARE(int(ImageCheckFields().size()), 26);
    for (int i = 0; i < orders.size(); ++i)
        QCOMPARE(orders[i], i + 1);
    QCOMPARE(ImageCheckFields().front()->Key(), QStringLiteral("Option0"));
    QCOMPARE(ImageCheckFields().back()->Key(), QStringLiteral("DtmfFun.StunCodeLength"));
}

// Pairs are listed in ascending byte order because the test walks a std::map, which visits option
// bytes sorted.
void TestOptionFields::bitsOfEachWindow_data() {
    // The bits each window's fields cover, as option byte, bits pairs.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<int>>("bytes");

    QTest::newRow("options") << "OptFun"
                             << QList<int>{3, 0xAF, 4, 0xD7, 5, 0xBF, 6, 0xFF, 7, 0xFF, 13, 0x0F};
    QTest::newRow("VFO step") << "FreqEdit" << QList<int>{9, 0x0F};
    // Bits 2-3 of byte 32 and byte 35 belong to the PTT ID code texts.
    QTest::newRow("DTMF") << "DtmfFun" << QList<int>{29,   0x0F, 30,   0xFF, 31,   0xFF, 32,
                                                     0x73, 33,   0xFF, 34,   0xFF, 40,   0xFF};
    QTest::newRow("FM") << "FmFun" << QList<int>{5, 0x40, 9, 0xF0};
    QTest::newRow("scan") << "ScanFun" << QList<int>{10, 0xFF, 11, 0xFF, 12, 0xFF};
    QTest::newRow("VOX") << "VoxFun" << QList<int>{8, 0xEF};
    // Rows with an empty Unit belong to no window; they cover option bytes 0 to 2 in full.
    QTest::newRow("no window") << "" << QList<int>{0, 0xFF, 1, 0xFF, 2, 0xFF};
}

void TestOptionFields::bitsOfEachWindow() {
    QFETCH(QString, unit);
    QFETCH(QList<int>, bytes);

    QString expected;
    for (int i = 0; i < bytes.size(); i += 2)
        expected += QStringLiteral("%1:%2 ").arg(bytes[i]).arg(bytes[i + 1], 2, 16);
    std::map<int, int> covered;
    for (const TOptionField& field : OptionFields()) {
        // ORs the masks of the unit's fields byte by byte; any extra byte or bit in the table
        // shows up as a difference in the compared string.
        if (field.Unit == unit) covered[field.Option] |= field.Mask;
    }
    QString actual;
    for (const auto& [option, bits] : covered)
        actual += QStringLiteral("%1:%2 ").arg(option).arg(bits, 2, 16);
    QCOMPARE(actual, expected);
}

void TestOptionFields::lookupsAndAccess() {
    const TOptionField* squelch = FindOptionField(QStringLiteral("cxSqlLv"));
    QVERIFY(squelch);
    QCOMPARE(squelch->Option, 7);
    QCOMPARE(int(squelch->Mask), 0x0F);
    QCOMPARE(squelch->Caption, QStringLiteral("Squelch level "));
    // The qualified key spelled in another case finds the same row, so the look-up ignores case
    // and accepts the unit prefix.
    QCOMPARE(FindOptionField(QStringLiteral("optfun.CXSQLLV")), squelch);

    // Both the VFO and the FM window have a cxStep: only the qualified name finds one.
    QVERIFY(!FindOptionField(QStringLiteral("cxStep")));
    QCOMPARE(int(Field(QStringLiteral("FmFun.cxStep")).Mask), 0xF0);
    QCOMPARE(int(Field(QStringLiteral("FreqEdit.cxStep")).Mask), 0x0F);
    QCOMPARE(Field(QStringLiteral("Option2")).Option, 2);
    // The radio name and the DTMF codes are texts, not fields of this table.
    QVERIFY(!FindOptionField(QStringLiteral("cxOpenMsg")));
    QVERIFY(!FindOptionField(QStringLiteral("cxIdSv")));
    // An empty key finds no row.
    QVERIFY(!FindOptionField(QString()));

    // VOX delay "2.0" lies in bits 5-6 of option byte 8; the other bits stay.
    const TOptionField& delay = Field(QStringLiteral("cxVoxDv"));
    // 0x9F has bits 5 and 6 clear; storing 2 sets bit 6 (2 << 5 = 0x40), so the byte becomes 0x9F
    // | 0x40 = 0xDF and every other bit is unchanged.
    All.Image[Addr::OptionArea + 8] = 0x9F;
    delay.SetValue(All, 2);
    QCOMPARE(int(All.Image[Addr::OptionArea + 8]), 0xDF);
    QCOMPARE(delay.GetValue(All), 2);
}

// value is the raw value held by the field's bits; an empty text means that value has no item.
void TestOptionFields::itemText_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("display mode 5") << "cxModeSw" << 5 << "FM Freq.";
    QTest::newRow("display mode 9") << "cxModeSw" << 9 << "Chs Freq.";
    QTest::newRow("display mode 11") << "cxModeSw" << 11 << "Freq.";
    // A value that reads as off shows OFF even though the other bits of the field are not all
    // zero.
    QTest::newRow("battery save off keeps a ratio") << "cxRxSav" << 0x03 << "OFF";
    QTest::newRow("battery save on, ratio 1") << "cxRxSav" << 0x05 << "1:2";
    QTest::newRow("voice off with the Chinese bit") << "cxWavsSw" << 0x02 << "Off";
    QTest::newRow("voice Chinese") << "cxWavsSw" << 0x03 << "Chinese";
    // Items are not in value order: value 3 shows "0" and value 1 shows "500".
    QTest::newRow("tone length 3") << "cxEfSv" << 3 << "0";
    QTest::newRow("tone length 1") << "cxEfSv" << 1 << "500";
    QTest::newRow("FM step 0") << "FmFun.cxStep" << 0 << "50";
    QTest::newRow("FM step 3") << "FmFun.cxStep" << 3 << "200";
    // ItemText returns the item exactly as listed, leading blanks included; ParseText accepts the
    // text without them.
    QTest::newRow("VFO step keeps its blanks") << "FreqEdit.cxStep" << 3 << "  6.25";
    QTest::newRow("priority off") << "cxScanPris" << 0 << "OFF";
    QTest::newRow("priority last channel") << "cxScanPris" << 128 << "128";
    // 129 lies above Channels, so it has no item text.
    QTest::newRow("priority above the channels") << "cxScanPris" << 129 << "";
    QTest::newRow("group code without item") << "cxGroup" << 5 << "";
    QTest::newRow("dropout delay") << "cxScanBack" << 12 << "15";
    // A check box has no item list, and its text is the number itself.
    QTest::newRow("check box") << "cxFmDw" << 0 << "0";
    QTest::newRow("stun code length") << "StunCodeLength" << 7 << "7";
}

void TestOptionFields::itemText() {
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, text);

    QCOMPARE(Field(key).ItemText(value, Channels), text);
}

// current is the value held before parsing, and some fields keep part of it; when ok is false,
// parsed must be left at -1.
void TestOptionFields::parseText_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    // Case and surrounding blanks are ignored; parsing gives 7, not the current 5, even though
    // value 5 also shows this text.
    QTest::newRow("display mode item") << "cxModeSw" << 5 << " fm freq. " << true << 7;
    // Off with current 7 gives 3, and ratio 1:2 with current 3 gives 5, so the other bits of the
    // current value carry through.
    QTest::newRow("battery save off keeps the ratio") << "cxRxSav" << 7 << "OFF" << true << 3;
    QTest::newRow("battery save ratio") << "cxRxSav" << 3 << "1:2" << true << 5;
    QTest::newRow("voice off keeps the language") << "cxWavsSw" << 3 << "Off" << true << 2;
    QTest::newRow("voice English") << "cxWavsSw" << 2 << "English" << true << 1;
    QTest::newRow("tone length 100") << "cxEfSv" << 3 << "100" << true << 0;
    QTest::newRow("tone length 0") << "cxEfSv" << 0 << "0" << true << 3;
    QTest::newRow("FM step") << "FmFun.cxStep" << 0 << "50" << true << 1;
    QTest::newRow("VFO step without blanks") << "FreqEdit.cxStep" << 0 << "6.25" << true << 3;
    // Text is matched against item texts and never read as an index: "7" is an item of cxRate and
    // gives value 3, while "2" is not an item and fails.
    QTest::newRow("an item that is a number") << "cxRate" << 0 << "7" << true << 3;
    QTest::newRow("a number is no index") << "cxRate" << 0 << "2" << false << 0;
    QTest::newRow("index of the third item") << "cxScanBack" << 0 << "2" << false << 0;
    QTest::newRow("index 0 of a list from 1") << "cxVoxLv" << 0 << "0" << false << 0;
    // 5 is a value cxGroup can hold, but it has no item, so the text "5" is refused.
    QTest::newRow("group code 5, stored but no item") << "cxGroup" << 0 << "5" << false << 0;
    QTest::newRow("priority channel") << "cxScanPris" << 0 << "128" << true << 128;
    QTest::newRow("priority beyond the channels") << "cxScanPris" << 0 << "129" << false << 0;
    // A check box has no item text, so every text fails.
    QTest::newRow("check box: no item text") << "cxRelaySet" << 0 << "1" << false << 0;
    QTest::newRow("check box 2") << "cxRelaySet" << 0 << "2" << false << 0;
    QTest::newRow("no number") << "cxSqlLv" << 0 << "ten" << false << 0;
    QTest::newRow("empty") << "cxSqlLv" << 0 << "" << false << 0;
}

void TestOptionFields::parseText() {
    QFETCH(QString, key);
    QFETCH(int, current);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    int parsed = -1;
    QCOMPARE(Field(key).ParseText(text, current, Channels, parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
    else
        QCOMPARE(parsed, -1);
}

// ValueOf with item -1 means no item is chosen: index lists and the priority field store all ones
// of their bits (15 and 255), display mode stores 15, tone length stores 3, and voice returns the
// current value unchanged.
void TestOptionFields::savesWithoutChoice_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("value");

    QTest::newRow("index list: all ones") << "cxGroup" << 5 << 15;
    QTest::newRow("priority: all ones") << "cxScanPris" << 129 << 255;
    QTest::newRow("display mode") << "cxModeSw" << 0 << 15;
    QTest::newRow("tone length") << "cxEfSv" << 0 << 3;
    QTest::newRow("voice writes nothing") << "cxWavsSw" << 2 << 2;
}

void TestOptionFields::savesWithoutChoice() {
    QFETCH(QString, key);
    QFETCH(int, current);
    QFETCH(int, value);

    QCOMPARE(Field(key).ValueOf(-1, current), value);
}

// After init's blank image, every field must read within Lo..Hi, and every list field's value must
// map to an item.
void TestOptionFields::newImageShowsEveryField() {
    for (const TOptionField& field : OptionFields()) {
        const int value = field.GetValue(All);
        QVERIFY2(value >= field.Lo && value <= field.Hi, qPrintable(field.Key()));
        if (field.IsList()) QVERIFY2(field.ItemOf(value, Channels) >= 0, qPrintable(field.Key()));
    }
}

// stored is written into the image and after is the value the field must hold once SanitizeOptions
// has run; a value in range stays, so squelch 10 becomes 5.
void TestOptionFields::imageCheckRepairs_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("after");

    QTest::newRow("squelch 10") << "cxSqlLv" << 10 << 5;
    // 9 is the last item of the VFO step list, but the image check allows a shorter range, so 9 is
    // replaced.
    QTest::newRow("VFO step 9, the list's last item") << "FreqEdit.cxStep" << 9 << 5;
    QTest::newRow("FM step 4") << "FmFun.cxStep" << 4 << 1;
    // The check keeps 6 and replaces 7 with 0, so it tests against the range and not against the
    // item list.
    QTest::newRow("group code 6 kept") << "cxGroup" << 6 << 6;
    QTest::newRow("group code 7") << "cxGroup" << 7 << 0;
    QTest::newRow("priority 130") << "cxScanPris" << 130 << 0;
    QTest::newRow("stun code length 11") << "StunCodeLength" << 11 << 0;
    // cxModeSw is not among the checked fields, so even 5 stays as stored.
    QTest::newRow("display mode is not checked") << "cxModeSw" << 5 << 5;
}

void TestOptionFields::imageCheckRepairs() {
    QFETCH(QString, key);
    QFETCH(int, stored);
    QFETCH(int, after);

    // Every other bit of the image stays as it was.
    const TOptionField& field = Field(key);
    // The expected image is a copy taken after storing stored, with only this field set to after;
    // comparing whole images shows that the check touched no other bit.
    field.SetValue(All, stored);
    TALL expected = All;
    field.SetValue(expected, after);
    SanitizeOptions(All);
    QCOMPARE(field.GetValue(All), after);
    QVERIFY(All.Image == expected.Image);
}

// Builds main around a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestOptionFields)
#include "tst_optionfields.moc"
