// The Differences window from File > Compare With File... in the assembled program: its rows at
// the first showing, rows that follow an edit, "Take selected" as one step of Undo (a whole
// channel and a single value), and a channel's row leading to the grid.

#include "core/DataFile.h"
#include "core/OptionFields.h"
#include "tests/support/Accessibility.h"
#include "tests/support/EditorProgram.h"
#include "widgets/FileDialog.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

class TstDifferences : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditorProgram> P;
    QPointer<QWidget> Window;

    // The open image: channel 5 "CALL" on 145.5 MHz. The other file: channel 5 named "HOME",
    // channel 9 on 146.52 MHz and scan mode TO.
    void Open() {
        P = std::make_unique<TEditorProgram>();
        ReplaceState(P->Db, [](TALL& all) {
            NewChannel(all, 5, "145.5");
            QString text = QStringLiteral("CALL");
            WriteChannelField(all, 5, FieldCode::Name, text);
        });
        TALL other = P->Db.All;
        QString text;
        text = QStringLiteral("HOME");
        WriteChannelField(other, 5, FieldCode::Name, text);
        NewChannel(other, 9, "146.52");
        FindOptionField(QStringLiteral("cxScanMode"))->SetValue(other, 1);
        const QString name = P->Folder.filePath(QStringLiteral("other.dat"));
        QString error;
        QVERIFY(SaveDataFile(other, name, &error));
        TFileDialog::QueueFileName(name);
        P->Trigger("nCompareFile");
        TFileDialog::Reset();
        QMdiSubWindow* frame = P->Frm->findChild<QMdiArea*>()->activeSubWindow();
        QVERIFY(frame);
        Window = frame->widget();
        QCOMPARE(Window->objectName(), QStringLiteral("fDifferences"));
    }

    QTableWidget* Table() const { return Window->findChild<QTableWidget*>("gvDiff"); }

    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < Table()->columnCount(); ++column)
                cells << Table()->item(row, column)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Clicks row's first cell, Ctrl held for adding it to the chosen rows.
    void Choose(int row, Qt::KeyboardModifiers keys = {}) {
        const QRect cell = Table()->visualRect(Table()->model()->index(row, 0));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, keys, cell.center());
    }

    void Take() { QTest::mouseClick(Window->findChild<QPushButton*>("btnTake"), Qt::LeftButton); }

private slots:
    void cleanup() {
        P.reset();
        TFileDialog::Reset();
    }

    void firstShowing() {
        Open();
        QCOMPARE(Rows(), (QStringList{"Channel 5|NAME|CALL|HOME", "Channel 9|||146.52000",
                                      "Scan Information|Scan Mode|CO|TO"}));
        QCOMPARE(Table()->horizontalHeaderItem(2)->text(), QStringLiteral("This image"));
        QVERIFY2(Accessibility::UnnamedControls(Window).isEmpty(),
                 qPrintable(Accessibility::UnnamedControls(Window).join(", ")));
    }

    void rowsFollowEdits() {
        Open();
        P->Db.Document.Edit(TImageChange::Channel(5), [&](TALL& all) {
            QString text = QStringLiteral("HOME");
            WriteChannelField(all, 5, FieldCode::Name, text);
        });
        QCOMPARE(Rows().size(), 2);
        P->Db.Document.Undo();
        QCOMPARE(Rows().size(), 3);
    }

    // A whole channel and a setting in one step; Undo gives both back.
    void takeSelected() {
        Open();
        const auto before = P->Db.All.Image;
        Choose(1);
        Choose(2, Qt::ControlModifier);
        Take();
        QCOMPARE(Rows(), QStringList{"Channel 5|NAME|CALL|HOME"});
        QCOMPARE(P->Stored(9).RxFreq, 146.52);
        QCOMPARE(FindOptionField(QStringLiteral("cxScanMode"))->GetValue(P->Db.All), 1);
        QVERIFY(P->Db.Document.Modified());
        Choose(0);
        Take();
        QVERIFY(Rows().isEmpty());
        QCOMPARE(P->Stored(5).Name, QStringLiteral("HOME"));
        P->Db.Document.Undo();
        P->Db.Document.Undo();
        QVERIFY(P->Db.All.Image == before);
        QCOMPARE(Rows().size(), 3);
    }

    // Enter, as a double click, on a channel's row makes that channel the grid's current row.
    void channelRowLeadsToTheGrid() {
        Open();
        Choose(1);
        QTest::keyClick(Table(), Qt::Key_Return);
        QCOMPARE(P->Grid()->currentIndex().row(), 8);
        QCOMPARE(P->Db.Document.CurrentChannel(), 9);
    }
};

QTEST_MAIN(TstDifferences)
#include "tst_differences.moc"
