/*
 * Tests the channel tone picker dialog by building it over a throwaway database in a temporary
 * folder, showing it, and driving it through its radio buttons and tables. Each test builds its
 * own TPicker, which owns the folder, the database and the dialog, so no state carries from one
 * test to the next. Tests pick a table with a radio button before reading it through ShownTable.
 * The checks cover the tables' layout and colours, the tone a double click returns and whether the
 * click closes the dialog, that every text fits at two font sizes in two languages, and captions
 * taken from a language file.
 */
#include "core/Maindb.h"
#include "ui/channels/ToneOption.h"

#include "tests/support/Accessibility.h"
#include "tests/support/SecondLanguage.h"
#include "tests/support/WindowTexts.h"
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QScopeGuard>
#include <QtTest>

namespace {

// The tone picker shown on its own, as its caller shows it, and driven through its widgets.
class TPicker {
public:
    // Members are built in declaration order, so Folder must come before Db, which reads its path,
    // and Db must come before Dialog, which takes Db.Settings.
    QTemporaryDir Folder;
    TfMaindb Db{Folder.path() + QLatin1Char('/')};
    TfToneOption Dialog{Db.Settings};

    // Tests call this after the dialog is built but before Open.
    void UseLanguage(const QByteArray& text) {
        UseSecondLanguage(Folder.path(), Db.Settings, text);
    }

    // Tests wrap this in QVERIFY, so no widget check runs on a dialog that never appeared.
    bool Open() {
        Dialog.show();
        return QTest::qWaitForWindowExposed(&Dialog);
    }
    QTableWidget* Table(const char* name) const {
        return Dialog.findChild<QTableWidget*>(QLatin1String(name));
    }
    // Returns the first visible table in child order, or null if none is visible; callers rely on
    // Choose having made the chosen table that first visible one.
    QTableWidget* ShownTable() const {
        for (QTableWidget* table : Dialog.findChildren<QTableWidget*>())
            if (table->isVisible()) return table;
        return nullptr;
    }
    void Choose(const char* radio) {
        // The button must exist, since the pointer is used unchecked; the click lands 5 pixels in
        // from the left edge at mid-height rather than at the centre.
        auto* button = Dialog.findChild<QRadioButton*>(QLatin1String(radio));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }
    void DoubleClick(int row, int column) {
        QTableWidget* table = ShownTable();
        // The cell's rectangle in viewport coordinates, where the mouse events are sent, so the
        // cell must be in view.
        const QRect cell = table->visualRect(table->model()->index(row, column));
        // A user's double click: a click, then the second press that the system reports as one.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString Caption() const {
        return Dialog.findChild<QGroupBox*>(QStringLiteral("gbCodes"))->title();
    }
};

} // namespace

// The tone picker: its tables, the tone a double click returns, and its captions.
class TstToneOption : public QObject {
    Q_OBJECT

private slots:
    void tables() {
        TPicker picker;
        QVERIFY(picker.Open());
        QCOMPARE(picker.Dialog.windowTitle(), QStringLiteral("Channel Tone Option"));
        // CTCSS is the table shown before any radio button is clicked.
        QCOMPARE(picker.ShownTable(), picker.Table("gvCtcss"));
        QTableWidget* ctcss = picker.Table("gvCtcss");
        // Five groups of three columns (code, tone, letters) sit side by side, with nine entries
        // per group.
        QCOMPARE(ctcss->rowCount(), 9);
        QCOMPARE(ctcss->columnCount(), 15);
        // 151.4 is the 25th CTCSS entry: third group, seventh row.
        QCOMPARE(ctcss->item(6, 6)->text(), QStringLiteral("19"));
        QCOMPARE(ctcss->item(6, 7)->text(), QStringLiteral("151.4"));
        QCOMPARE(ctcss->item(6, 8)->text(), QStringLiteral("5Z"));
        // Fifth group, sixth row: entry 4 × 9 + 6 = 42; row 8 of that group is empty, so the last
        // group is not full.
        QCOMPARE(ctcss->item(5, 13)->text(), QStringLiteral("254.1"));
        QVERIFY(ctcss->item(8, 13)->text().isEmpty());
        // Tone columns are bold and code columns are not, and the code and letters columns have
        // different backgrounds.
        QVERIFY(ctcss->item(0, 1)->font().bold() && !ctcss->item(0, 0)->font().bold());
        QCOMPARE(ctcss->item(0, 0)->background().color(), QColor(249, 141, 227));
        QCOMPARE(ctcss->item(0, 2)->background().color(), QColor(225, 249, 112));
        QCOMPARE(ctcss->columnWidth(1), 47);

        QTableWidget* dcsN = picker.Table("gvDcsN");
        // Eight groups of two columns (number, code) with eleven rows each; the number is the
        // entry's position, so row 7 of the eighth group is 7 × 11 + 8 = 85.
        QCOMPARE(dcsN->rowCount(), 11);
        QCOMPARE(dcsN->columnCount(), 16);
        QCOMPARE(dcsN->item(0, 1)->text(), QStringLiteral("D023N"));
        QCOMPARE(dcsN->item(7, 15)->text(), QStringLiteral("D754N"));
        QCOMPARE(dcsN->item(7, 14)->text(), QStringLiteral("85"));
        QVERIFY(dcsN->item(8, 15)->text().isEmpty());
        // In the DCS-I table, the sixth group's row 8 is entry 5 × 11 + 9 = 64.
        QCOMPARE(picker.Table("gvDcsI")->item(8, 11)->text(), QStringLiteral("D525I"));
        QCOMPARE(dcsN->item(0, 0)->background().color(), QColor(47, 231, 220));
    }

    // Each row: the table chosen, the cell double-clicked, the tone returned and whether the
    // dialog closed.
    void doubleClick_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<bool>("closes");
        // Only a tone or code cell returns a value; number and letters cells leave the dialog
        // open, while an empty cell closes it with no tone.
        QTest::newRow("CTCSS tone") << "rCTCSS" << 6 << 7 << "151.4" << true;
        QTest::newRow("CTCSS code") << "rCTCSS" << 6 << 6 << "" << false;
        QTest::newRow("CTCSS letters") << "rCTCSS" << 6 << 8 << "" << false;
        QTest::newRow("CTCSS empty cell") << "rCTCSS" << 8 << 13 << "" << true;
        QTest::newRow("DCS-I first code") << "rDCSI" << 0 << 1 << "D023I" << true;
        QTest::newRow("DCS-I number") << "rDCSI" << 0 << 0 << "" << false;
        QTest::newRow("DCS-N last code") << "rDCSN" << 7 << 15 << "D754N" << true;
        QTest::newRow("DCS-N empty cell") << "rDCSN" << 10 << 15 << "" << true;
    }

    void doubleClick() {
        QFETCH(QString, radio);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, tone);
        QFETCH(bool, closes);
        TPicker picker;
        QVERIFY(picker.Open());
        // Choose first, so that DoubleClick's ShownTable finds the table this row is about.
        picker.Choose(qPrintable(radio));
        picker.DoubleClick(row, column);
        QCOMPARE(picker.Dialog.SelectedTone(), tone);
        QCOMPARE(picker.Dialog.isVisible(), !closes);
    }

    // Every cell shows its whole text, bold tones and codes included, and every column of the
    // chosen table shows: with the system's font and a larger desktop font, in both languages.
    void wholeTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("points"); // 0: the system's font
        for (const char* language : {"English", "Chinese"})
            for (int points : {0, 11})
                QTest::addRow("%s %d pt", language, points) << language << points;
    }

    void wholeTexts() {
        QFETCH(QString, language);
        QFETCH(int, points);
        const QFont system = QApplication::font();
        // Restores the application font whenever the function returns, including the early return
        // of a failed QVERIFY, so later tests start with the system font.
        const auto restore = qScopeGuard([&] { QApplication::setFont(system); });
        QFont font = system;
        if (points) font.setPointSize(points);
        // Set before TPicker is built, so the dialog is created under the test font.
        QApplication::setFont(font);
        TPicker picker;
        if (language == QLatin1String("Chinese"))
            picker.UseLanguage(WindowTexts::Shipped("Chinese"));
        QVERIFY(picker.Open());
        for (const char* radio : {"rCTCSS", "rDCSN", "rDCSI"}) {
            picker.Choose(radio);
            QTableWidget* table = picker.ShownTable();
            // An item view draws a cell's text inside a margin on either side and its grid line.
            const int margins =
                2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) +
                     1) +
                1;
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    const QTableWidgetItem* cell = table->item(row, column);
                    // Measures with the table's font, taking only the bold flag from the item.
                    QFont cellFont = table->font();
                    cellFont.setBold(cell->font().bold());
                    // With a focus frame margin of 2, margins is 2 × (2 + 1) + 1 = 7, so a text 40
                    // pixels wide needs a column at least 47 wide.
                    QVERIFY2(QFontMetrics(cellFont).horizontalAdvance(cell->text()) + margins <=
                                 table->columnWidth(column),
                             qPrintable(cell->text()));
                }
            }
            const int last = table->columnCount() - 1;
            // The last column's right edge must lie inside the viewport, so no column is cut off
            // or needs scrolling; the next check does the same for the bottom row.
            QVERIFY2(table->columnViewportPosition(last) + table->columnWidth(last) <=
                         table->viewport()->width(),
                     radio);
            const int bottom = table->rowCount() - 1;
            QVERIFY2(table->rowViewportPosition(bottom) + table->rowHeight(bottom) <=
                         table->viewport()->height(),
                     radio);
            QVERIFY2(table->rowHeight(0) >= table->fontMetrics().height(), radio);
        }
        // Once all three tables have been shown, the whole dialog is checked for cut texts,
        // unnamed controls and repeated mnemonics, and each check must report nothing.
        QCOMPARE(WindowTexts::CutTexts(&picker.Dialog), QStringList());
        QCOMPARE(Accessibility::UnnamedControls(&picker.Dialog), QStringList());
        QCOMPARE(Accessibility::DuplicateMnemonics(&picker.Dialog), QStringList());
    }

    // The code list's caption follows the chosen table, in the language file's words.
    void captionFollowsTheChoice() {
        TPicker picker;
        // Only lbSel.2 is given, so the DCS-I caption comes from the file while the CTCSS and
        // DCS-N captions stay built in; rDCSI.Caption renames the radio button on its own.
        picker.UseLanguage("[fToneOption]\nfToneOption.Caption=Tonwahl\nlbSel.2=DCS invers\n"
                           "rDCSI.Caption=DCS-Inv\n");
        QVERIFY(picker.Open());
        QCOMPARE(picker.Dialog.windowTitle(), QStringLiteral("Tonwahl"));
        QCOMPARE(picker.Caption(), QStringLiteral("CTCSS"));
        picker.Choose("rDCSN");
        QCOMPARE(picker.Caption(), QStringLiteral("DCS-N"));
        QCOMPARE(picker.ShownTable(), picker.Table("gvDcsN"));
        picker.Choose("rDCSI");
        QCOMPARE(picker.Caption(), QStringLiteral("DCS invers"));
        QCOMPARE(picker.ShownTable(), picker.Table("gvDcsI"));
        QCOMPARE(picker.Dialog.findChild<QRadioButton*>(QStringLiteral("rDCSI"))->text(),
                 QStringLiteral("DCS-Inv"));
    }
};

QTEST_MAIN(TstToneOption)
#include "tst_toneoption.moc"
