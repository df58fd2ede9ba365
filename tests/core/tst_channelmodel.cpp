// The channel list as a table model: consistent for Qt's model tester through edits, undo and a
// new image; a table of cell edits with their stored texts, steps and ErrRange reports; the rows
// a notice names; the captions of a language file; the roles a view needs.

#include "core/ChannelModel.h"
#include "core/ChannelRecord.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "tests/support/StateFixture.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Qt Test calls init before every slot, so each test gets a fresh fixture. The tests reach the
// model only through Cell and Text, naming channels by number and columns by field code.
class TstChannelModel : public QObject {
    Q_OBJECT

    // A radio after New (bands 400-480 and 136-174 MHz) with channel 1 on 145.5 MHz, encoding
    // D023N.
    QTemporaryDir Folder;
    std::unique_ptr<TfMaindb> Db;
    std::unique_ptr<TChannelModel> Model;

    // Channels count from 1 and rows from 0, so channel 3 is row 2. ColumnOf finds the column that
    // shows a field code, so the tests do not depend on the column order a row layout chooses.
    QModelIndex Cell(int channel, int code) const {
        return Model->index(channel - 1, Model->ColumnOf(code));
    }
    // The display text of a cell, as a view would show it. The cells of an empty channel read as
    // empty strings.
    QString Text(int channel, int code) const { return Cell(channel, code).data().toString(); }

private slots:
    // Builds the program as after start-up and New, then sets up channel 1 with ReplaceState
    // before the model exists. Every test therefore finds channel 1 present and the channels it
    // fills still empty.
    void init() {
        Db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
        Db->BuildStartImage();
        Db->NewImage();
        ReplaceState(*Db, [](TALL& all) {
            NewChannel(all, 1, QStringLiteral("145.5"));
            QString tone = QStringLiteral("D023N");
            WriteChannelField(all, 1, FieldCode::TxTone, tone);
        });
        Model = std::make_unique<TChannelModel>(*Db, TChannelRow());
    }

    // The tester checks the model at every signal it emits during these steps. After NewImage and
    // Replace, channel 3 reads empty again, so the earlier edits did not outlast the new image.
    void consistentThroughEditsUndoAndNewImage() {
        QAbstractItemModelTester tester(Model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Model->rowCount(), Db->All.ChannelCount);
        // Channel 3 starts empty. The receive frequency creates it, and the power index 0 then
        // lands on the new channel.
        QVERIFY(Model->setData(Cell(3, FieldCode::RxFreq), QStringLiteral("446.1")));
        QVERIFY(Model->setData(Cell(3, FieldCode::Power), 0));
        Db->Document.Undo();
        Db->Document.Redo();
        Db->NewImage();
        Db->Document.Replace(Db->All, true);
        QCOMPARE(Text(3, FieldCode::RxFreq), QString());
        Model->SetRow(TChannelRow());
    }

    // Each row gives the cell and the value for setData, and whether setData accepts it. It also
    // gives the cell text and the newest undo step name afterwards, and how many
    // FrequencyOutOfRange notices came.
    void edits_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown"); // the cell afterwards
        QTest::addColumn<QString>("step");  // the newest step of the history, "" none
        QTest::addColumn<int>("outOfRange");
        // outOfRange defaults to 0, the count for every edit that raises no notice.
        const auto row = [](const char* name, int channel, int code, QVariant value, bool taken,
                            const char* shown, const char* step, int outOfRange = 0) {
            QTest::newRow(name) << channel << code << value << taken << QString::fromUtf8(shown)
                                << QString::fromUtf8(step) << outOfRange;
        };
        using namespace FieldCode;
        row("rx into an empty row creates", 2, RxFreq, "146.52", true, "146.52000",
            "Channel 2 RX Frequency");
        // A frequency outside both bands is still taken, and so is text that is no number. The
        // cell shows 400.00000, the lower edge of the 400-480 MHz band, and one notice names the
        // channel.
        row("rx outside the bands", 1, RxFreq, "300", true, "400.00000", "Channel 1 RX Frequency",
            1);
        row("rx not a number", 1, RxFreq, "abc", true, "400.00000", "Channel 1 RX Frequency", 1);
        row("rx emptied deletes", 1, RxFreq, "", true, "", "Channel 1 RX Frequency");
        // Typing exactly the text already shown is accepted but makes no step.
        row("rx typed as shown is no step", 1, RxFreq, "145.50000", true, "145.50000", "");
        row("empty rx into an empty row", 2, RxFreq, "", true, "", "");
        row("tx trimmed", 1, TxFreq, " 146.1 ", true, "146.10000", "Channel 1 TX Frequency");
        row("tx outside the bands", 1, TxFreq, "520", true, "400.00000", "Channel 1 TX Frequency",
            1);
        row("tx emptied", 1, TxFreq, "", true, "", "Channel 1 TX Frequency");
        row("tx of blanks is none", 1, TxFreq, "  ", true, "", "Channel 1 TX Frequency");
        row("name without trailing blanks", 1, Name, "HOME  ", true, "HOME", "Channel 1 NAME");
        // Only the receive frequency can fill an empty row. A name or a box value for channel 2 is
        // refused, and the cell stays empty.
        row("name of an empty channel", 2, Name, "HOME", false, "", "");
        row("tone normalised", 1, RxTone, "100", true, "100.0", "Channel 1 QT/DQT Dec");
        row("tone None", 1, TxTone, "None", true, "None", "Channel 1 QT/DQT Enc");
        row("box item by index", 1, Power, 0, true, "Low", "Channel 1 TX Power");
        row("box item by text", 1, Bandwidth, "Narrow", true, "Narrow", "Channel 1 W/N");
        // Box cells take either an item index or the item's text. Index 4 is past the PTT-ID list,
        // so nothing changes and the cell keeps Off.
        row("box item beyond the list", 1, PttId, 4, false, "Off", "");
        row("box of an empty channel", 2, Scan, 1, false, "", "");
        // Code 1 is the channel number column, which takes no edits.
        row("number cell", 1, 1, "7", false, "1", "");
    }

    void edits() {
        QFETCH(int, channel);
        QFETCH(int, code);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(QString, step);
        QFETCH(int, outOfRange);
        const QModelIndex cell = Cell(channel, code);
        const QString before = cell.data().toString();
        // The spy counts the notices of this edit alone. When there is one, its first argument
        // must be the channel, counted from 1.
        QSignalSpy told(Model.get(), &TChannelModel::FrequencyOutOfRange);
        QCOMPARE(Model->setData(cell, value), taken);
        QCOMPARE(cell.data().toString(), shown);
        QCOMPARE(Db->Document.UndoName(), step);
        QCOMPARE(told.size(), outOfRange);
        if (outOfRange) QCOMPARE(told.front().value(0).toInt(), channel);
        // One step a cell: undo shows the cell as it was.
        Db->Document.Undo();
        QCOMPARE(cell.data().toString(), before);
    }

    // Three edits of the same cell, as while typing 1, 10 and 100. A single Undo then empties the
    // history and brings back None, channel 1's receive tone after init.
    void typedTonesMergeIntoOneStep() {
        for (const char* typed : {"1", "10", "100"})
            Model->setData(Cell(1, FieldCode::RxTone), QString::fromLatin1(typed));
        Db->Document.Undo();
        QVERIFY(!Db->Document.CanUndo());
        QCOMPARE(Text(1, FieldCode::RxTone), QStringLiteral("None"));
    }

    // An edit should emit dataChanged for exactly the rows it names, across all columns. A reset
    // should come only when a whole image is replaced.
    void changesExactlyTheNamedRows() {
        QSignalSpy changed(Model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(Model.get(), &QAbstractItemModel::modelReset);
        const int last = Model->columnCount() - 1;
        QCOMPARE(Text(4, FieldCode::Name), QString()); // read before the edit
        Db->Document.Edit(TImageChange::Channels(3, 5), [&](TALL& all) {
            NewChannel(all, 4, QStringLiteral("440"));
            QString name = QStringLiteral("HILL");
            WriteChannelField(all, 4, FieldCode::Name, name);
        });
        QCOMPARE(changed.size(), 1);
        // Channels 3 to 5 become rows 2 to 4.
        QCOMPARE(changed.front().value(0).toModelIndex(), Model->index(2, 0));
        QCOMPARE(changed.front().value(1).toModelIndex(), Model->index(4, last));
        QCOMPARE(Text(4, FieldCode::Name), QStringLiteral("HILL"));

        // The options edit emits nothing here. Channels 127 to 300 are clipped to the rows there
        // are, 126 and 127.
        Db->Document.Edit(TImageChange::Options(), [](TALL&) {});
        Db->Document.Edit(TImageChange::Channels(127, 300), [](TALL&) {});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.back().value(0).toModelIndex(), Model->index(126, 0));
        QCOMPARE(changed.back().value(1).toModelIndex(), Model->index(127, last));
        // This Undo takes back channel 4's edit, as its empty name shows. It is reported as one
        // dataChanged over every row from 0 to 127.
        Db->Document.Undo();
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.back().value(0).toModelIndex(), Model->index(0, 0));
        QCOMPARE(changed.back().value(1).toModelIndex(), Model->index(127, last));
        QCOMPARE(Text(4, FieldCode::Name), QString());
        QCOMPARE(reset.size(), 0);
        // Replacing the image resets the model rather than emitting dataChanged.
        Db->Document.Replace(Db->All, true);
        QCOMPARE(reset.size(), 1);
    }

    // A caption's '|' is a line break in the header and a blank in a step's name.
    void captionsFromTheLanguageFile() {
        // Under [fChsInfo] a ColShow entry reads width@caption. So 090@RX|Freq gives the receive
        // column width 90 and the caption RX|Freq.
        const QString fileName = Folder.filePath(QStringLiteral("Captions.Ini"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[fChsInfo]\nColShow.2=090@RX|Freq\nColShow.11=065@Scan\n");
        file.close();
        TChannelRow row;
        row.Translate(TIniFile(fileName));
        QSignalSpy reset(Model.get(), &QAbstractItemModel::modelReset);
        // A new row layout resets the model once. The header's HiddenValueRole then gives the
        // field code of a column.
        Model->SetRow(row);
        QCOMPARE(reset.size(), 1);
        const int rx = Model->ColumnOf(FieldCode::RxFreq);
        QCOMPARE(Model->headerData(rx, Qt::Horizontal).toString(), QStringLiteral("RX\nFreq"));
        QCOMPARE(Model->headerData(rx, Qt::Horizontal, TChannelModel::WidthRole).toInt(), 90);
        QCOMPARE(Model->headerData(rx, Qt::Horizontal, TChannelModel::HiddenValueRole).toInt(),
                 int(FieldCode::RxFreq));
        Model->setData(Cell(1, FieldCode::RxFreq), QStringLiteral("145.6"));
        QCOMPARE(Db->Document.UndoName(), QStringLiteral("Channel 1 RX Freq"));
    }

    void rolesAViewNeeds() {
        const auto role = [&](int channel, int code, int role) {
            return Cell(channel, code).data(role).toInt();
        };
        QCOMPARE(role(1, 1, Qt::TextAlignmentRole), int(Qt::AlignCenter));
        QCOMPARE(role(1, FieldCode::RxFreq, Qt::TextAlignmentRole),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(role(16, 1, TChannelModel::ShadingRole), int(TChannelModel::ButtonFace));
        QCOMPARE(role(16, FieldCode::Name, TChannelModel::ShadingRole), int(TChannelModel::Shaded));
        QCOMPARE(role(15, FieldCode::Name, TChannelModel::ShadingRole), int(TChannelModel::Plain));
        // HiddenValueRole gives the stored value behind the text. The number cell holds 1 for
        // present channel 1 and 0 for empty channel 2, and the power cell holds index 1 while its
        // text is High.
        QCOMPARE(Cell(1, 1).data(TChannelModel::HiddenValueRole).toString(), QStringLiteral("1"));
        QCOMPARE(Cell(2, 1).data(TChannelModel::HiddenValueRole).toString(), QStringLiteral("0"));
        QCOMPARE(Cell(1, FieldCode::Power).data(TChannelModel::HiddenValueRole).toString(),
                 QStringLiteral("1"));
        QCOMPARE(Text(1, FieldCode::Power), QStringLiteral("High"));
        // The receive frequency is typed into any row; the name only into a present channel.
        QVERIFY(Model->flags(Cell(2, FieldCode::RxFreq)) & Qt::ItemIsEditable);
        QVERIFY(!(Model->flags(Cell(2, FieldCode::Name)) & Qt::ItemIsEditable));
        QVERIFY(Model->flags(Cell(1, FieldCode::Name)) & Qt::ItemIsEditable);
        QVERIFY(!(Model->flags(Cell(1, 1)) & Qt::ItemIsEditable));
    }
};

QTEST_GUILESS_MAIN(TstChannelModel)
#include "tst_channelmodel.moc"
