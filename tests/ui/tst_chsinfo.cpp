#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/Maindb.h"
#include "ui/channels/ChsInfo.h"
#include "widgets/MessageBox.h"

#include "tests/support/Accessibility.h"
#include "tests/support/SecondLanguage.h"
#include "tests/support/StateFixture.h"
#include "tests/support/WindowTexts.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <QtTest>

namespace {

// A channel grid window on a fresh image of the built-in model, driven through its widgets.
class TGrid {
public:
    QTemporaryDir Folder;
    TfMaindb Db{Folder.path() + QLatin1Char('/')};
    TfChsInfo Window{Db};
    QTableView* Grid = Window.findChild<QTableView*>(QStringLiteral("gvChs"));

    TGrid() {
        Db.BuildStartImage();
        Db.NewImage();
    }

    // The grid opens in a second language whose file holds text.
    void UseLanguage(const QByteArray& text) {
        UseSecondLanguage(Folder.path(), Db.Settings, text);
    }

    bool Open() {
        Window.show();
        Window.activateWindow();
        return QTest::qWaitForWindowActive(&Window);
    }

    // The grid's columns are the shown descriptors in their order.
    static int Column(int code) {
        const std::vector<int> codes = TChannelRow().ShownCodes();
        const auto at = std::find(codes.begin(), codes.end(), code);
        return at == codes.end() ? -1 : int(at - codes.begin());
    }
    QModelIndex Cell(int channel, int code) const {
        return Grid->model()->index(channel - 1, Column(code));
    }
    QString Text(int channel, int code) const { return Cell(channel, code).data().toString(); }
    QString Caption(int column) const {
        return Grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    int Rows() const { return Grid->model()->rowCount(); }
    int Columns() const { return Grid->model()->columnCount(); }
    // Whether a click on the cell opens a text editor; Escape closes it, and the current cell
    // and the chosen rows are put back.
    bool Editable(int channel, int code) {
        const QModelIndex current = Grid->currentIndex();
        const QItemSelection chosen = Grid->selectionModel()->selection();
        Click(channel, code);
        QLineEdit* editor = FocusedEditor();
        if (editor) QTest::keyClick(editor, Qt::Key_Escape);
        Grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        Grid->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
        return editor;
    }
    // The colour the cell is drawn with, beside its text.
    QColor Colour(int channel, int code) const {
        const QModelIndex index = Cell(channel, code);
        Grid->scrollTo(index);
        const QImage cell = Grid->viewport()->grab(Grid->visualRect(index)).toImage();
        return cell.pixelColor(cell.width() / 4, cell.height() / 2);
    }

    void Click(int channel, int code, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
        const QModelIndex index = Cell(channel, code);
        Grid->scrollTo(index);
        QTest::mouseClick(Grid->viewport(), button, modifiers, Grid->visualRect(index).center());
    }

    // A table of six channels, one character each: '.' empty, a digit d a channel on
    // 140 + d MHz named with the letter 'J' - d, so name order is the reverse of frequency order.
    // The model's channel count comes back with the first undo: the table stays this long.
    int TableSize = 0;
    void Fill(const QString& table) {
        TableSize = int(table.size());
        UseModelWithChannels(Db, int(table.size()));
        ReplaceState(Db, [&](TALL& all) {
            for (int k = 1; k <= table.size(); ++k) {
                const int d = table.at(k - 1).digitValue();
                if (d < 0) continue;
                NewChannel(all, k, FormatMHz(140 + d));
                QString name(QChar(QLatin1Char('J').unicode() - d));
                WriteChannelField(all, k, FieldCode::Name, name);
            }
        });
    }
    // The table as the grid shows it, read back from the RX cells.
    QString Shown() const {
        QString table;
        for (int k = 1; k <= TableSize; ++k) {
            const QString rx = Text(k, FieldCode::RxFreq);
            table += rx.isEmpty() ? QLatin1Char('.') : QChar('0' + qRound(rx.toDouble() - 140));
        }
        return table;
    }
    QList<int> Selected() const {
        QList<int> channels;
        for (const QModelIndex& index : Grid->selectionModel()->selectedRows())
            channels << index.row() + 1;
        std::sort(channels.begin(), channels.end());
        return channels;
    }
    void Trigger(const QString& action) { Window.findChild<QAction*>(action)->trigger(); }
    QComboBox* Box(const char* name) const {
        return Window.findChild<QComboBox*>(QLatin1String(name));
    }
    // The box shown over the active cell, if any.
    QComboBox* ShownBox() const {
        for (QComboBox* box : Window.findChildren<QComboBox*>()) {
            if (box->isVisible()) return box;
        }
        return nullptr;
    }
    static QLineEdit* FocusedEditor() {
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    // Clicks a text cell, replaces its whole text by typing (keys as a user types them) and
    // presses Enter; false when no editor opened.
    bool Type(int channel, int code, const QString& keys) {
        Click(channel, code);
        QLineEdit* editor = FocusedEditor();
        if (!editor) return false;
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits an Enter in a queued call
        return true;
    }

    // What the image holds for a text field of channel k, in the grid's text form.
    QString Stored(int k, int code) {
        TChannel channel;
        if (!ReadChannel(Db.All, k, channel)) return QStringLiteral("<empty>");
        return ChannelFieldText(channel, code);
    }

    QStringList RowTexts(int channel) const {
        QStringList texts;
        for (int column = 0; column < Columns(); ++column)
            texts << Grid->model()->index(channel - 1, column).data().toString();
        return texts;
    }
};

// Clicks the cell as a user does: on whatever widget shows it at that spot of the window.
void ClickWhereShown(QTableView* table, int row, int column) {
    QWidget* top = table->window();
    const QModelIndex index = table->model()->index(row, column);
    const QPoint at = table->viewport()->mapTo(top, table->visualRect(index).center());
    QWidget* target = top->childAt(at);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, at));
}

// Turns the mouse wheel one notch down as the window system delivers it: to the widget under
// the pointer, then to its parents while none takes it.
void TurnWheel(QWidget* top, const QPoint& at) {
    QWidget* under = top->childAt(at);
    QVERIFY(under);
    const QPoint local = under->mapFrom(top, at);
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

} // namespace

// The memory channel grid: its columns, typed texts, choice boxes, translation and the requests
// it sends to the main window.
class TstChsInfo : public QObject {
    Q_OBJECT

private slots:
    void init() { TMessageBoxSeam::Reset(); }

    void columnsRowsAndShading() {
        TGrid grid;
        QVERIFY(grid.Open());
        QCOMPARE(grid.Window.windowTitle(), QStringLiteral("Channel Information"));
        QStringList captions;
        for (int column = 0; column < grid.Columns(); ++column)
            captions << grid.Caption(column);
        QCOMPARE(captions, QStringList({"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                        "QT/DQT Enc", "TX Power", "W/N", "Scan Add", "Busy Lock",
                                        "Vox", "Epilogue", "PTT ID", "DTMF", "NAME", "ID Code"}));
        QCOMPARE(grid.Rows(), 128);
        QCOMPARE(grid.Grid->columnWidth(grid.Column(FieldCode::Scan)), 65);
        QCOMPARE(grid.Text(128, 1), QStringLiteral("128"));
        QCOMPARE(grid.Grid->currentIndex().row(), 0);
        QCOMPARE(grid.Grid->currentIndex().column(), grid.Column(FieldCode::RxFreq));

        const QColor shade = grid.Grid->palette().color(QPalette::ToolTipBase);
        for (int channel = 1; channel <= 128; ++channel) {
            const bool shaded = grid.Colour(channel, FieldCode::RxFreq) == shade;
            QVERIFY2(shaded == (channel % 16 == 0), qPrintable(QString::number(channel)));
        }
        // An empty channel: RX can be typed into, TX, NAME and ID cannot.
        QVERIFY(grid.Editable(1, FieldCode::RxFreq));
        QVERIFY(!grid.Editable(1, FieldCode::TxFreq));
        QVERIFY(!grid.Editable(1, FieldCode::Name));
        QVERIFY(!grid.Editable(1, FieldCode::IdCode));
        QVERIFY(!grid.Editable(1, FieldCode::Power));
    }

    void placedInItsSubWindow() {
        TGrid grid;
        QMdiArea area;
        area.resize(1200, 800);
        QMdiSubWindow* frame = area.addSubWindow(new TfChsInfo(grid.Db));
        area.show();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(frame->pos(), QPoint(20, 20));
        auto* table = frame->findChild<QTableView*>(QStringLiteral("gvChs"));
        int columns = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            columns += table->columnWidth(column);
        QCOMPARE(frame->size(), QSize(columns + 60, 460));
    }

    void numberColumnStaysInView() {
        TGrid grid;
        QVERIFY(grid.Open());
        grid.Window.resize(300, 300);
        grid.Grid->horizontalScrollBar()->setValue(grid.Grid->horizontalScrollBar()->maximum());
        grid.Grid->verticalScrollBar()->setValue(grid.Grid->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The grid itself has scrolled its number column away ...
        const QModelIndex last = grid.Grid->model()->index(127, 0);
        QVERIFY(grid.Grid->visualRect(last).right() < 0);
        // ... while the view over its left edge shows the same rows' numbers.
        auto* numbers = grid.Grid->findChild<QTableView*>();
        QVERIFY(numbers && numbers->isVisible());
        QCOMPARE(numbers->x(), grid.Grid->frameWidth());
        QCOMPARE(numbers->indexAt(numbers->visualRect(last).center()).data().toString(),
                 QStringLiteral("128"));
        QVERIFY(numbers->viewport()->rect().intersects(numbers->visualRect(last)));
    }

    // At the first showing, on its own and in an MDI area as the main window opens it at start,
    // New, Open and a language change, a click on a number selects that channel.
    void clickingANumberAtFirstShowing_data() {
        QTest::addColumn<bool>("inArea");
        QTest::newRow("own window") << false;
        QTest::newRow("MDI child") << true;
    }

    void clickingANumberAtFirstShowing() {
        QFETCH(bool, inArea);
        TGrid grid;
        QMdiArea area;
        TfChsInfo* window = &grid.Window;
        if (inArea) {
            window = new TfChsInfo(grid.Db);
            area.resize(1200, 800);
            area.addSubWindow(window)->show();
            area.show();
            QVERIFY(QTest::qWaitForWindowExposed(&area));
        } else {
            QVERIFY(grid.Open());
        }
        auto* table = window->findChild<QTableView*>(QStringLiteral("gvChs"));
        for (int channel : {8, 10, 12, 3, 15}) {
            ClickWhereShown(table, channel - 1, 0);
            QCOMPARE(table->currentIndex().row(), channel - 1);
            QCOMPARE(grid.Db.Document.CurrentChannel(), channel);
            QCOMPARE(table->verticalScrollBar()->value(), 0);
        }
    }

    // Every header text fits its column in the font the grid shows it in; the designed widths
    // stay the least.
    void headerTextsFit() {
        TGrid grid;
        QVERIFY(grid.Open());
        const QHeaderView* header = grid.Grid->horizontalHeader();
        const int margins =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const std::vector<int> designed = {45, 80, 80, 65, 65, 65, 65, 65,
                                           65, 65, 65, 65, 65, 65, 65};
        for (int column = 0; column < grid.Columns(); ++column) {
            const QString caption = grid.Caption(column);
            const int width = grid.Grid->columnWidth(column);
            QVERIFY2(width >= designed[size_t(column)], qPrintable(caption));
            for (const QString& line : caption.split(QLatin1Char('\n')))
                QVERIFY2(header->fontMetrics().horizontalAdvance(line) + margins <= width,
                         qPrintable(caption));
        }
    }

    // A wheel over a shown box scrolls the grid; the channel keeps its value.
    void wheelOverABoxScrollsTheGrid_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("list box") << int(FieldCode::Power);
        QTest::newRow("tone box") << int(FieldCode::RxTone);
    }

    void wheelOverABoxScrollsTheGrid() {
        QFETCH(int, code);
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        const auto image = grid.Db.All.Image;
        const QString text = grid.Text(1, code);
        grid.Click(1, code);
        QComboBox* box = grid.ShownBox();
        QVERIFY(box);

        TurnWheel(&grid.Window, box->mapTo(&grid.Window, box->rect().center()));

        QCOMPARE(grid.Text(1, code), text);
        QVERIFY(grid.Db.All.Image == image);
        QVERIFY(!grid.Db.Document.Modified());
        QVERIFY(grid.Grid->verticalScrollBar()->value() > 0);
        QCOMPARE(grid.ShownBox(), nullptr);
        QCOMPARE(QApplication::focusWidget(), grid.Grid);
    }

    // Keys that take the user out of a box to the grid, which moves as the key asks, and keys
    // that stay in the tone box's text. None of them changes the channel.
    void keysInABox_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("cursor"); // the tone text's cursor; -1: the text as shown, selected
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<int>("columnStep");
        QTest::addColumn<bool>("leaves");
        const int power = FieldCode::Power;
        const int tone = FieldCode::TxTone;
        QTest::newRow("Tab") << power << -1 << int(Qt::Key_Tab) << 0 << 1 << true;
        QTest::newRow("Backtab") << power << -1 << int(Qt::Key_Backtab) << 0 << -1 << true;
        QTest::newRow("Right") << power << -1 << int(Qt::Key_Right) << 0 << 1 << true;
        QTest::newRow("Left") << power << -1 << int(Qt::Key_Left) << 0 << -1 << true;
        QTest::newRow("Down") << power << -1 << int(Qt::Key_Down) << 1 << 0 << true;
        QTest::newRow("Up") << power << -1 << int(Qt::Key_Up) << -1 << 0 << true;
        QTest::newRow("Escape") << power << -1 << int(Qt::Key_Escape) << 0 << 0 << true;
        QTest::newRow("tone Tab") << tone << -1 << int(Qt::Key_Tab) << 0 << 1 << true;
        QTest::newRow("tone Right") << tone << -1 << int(Qt::Key_Right) << 0 << 1 << true;
        QTest::newRow("tone Left") << tone << -1 << int(Qt::Key_Left) << 0 << -1 << true;
        QTest::newRow("tone Left at start") << tone << 0 << int(Qt::Key_Left) << 0 << -1 << true;
        QTest::newRow("tone Left in text") << tone << 2 << int(Qt::Key_Left) << 0 << 0 << false;
        QTest::newRow("tone Right in text") << tone << 2 << int(Qt::Key_Right) << 0 << 0 << false;
    }

    void keysInABox() {
        QFETCH(int, code);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, rowStep);
        QFETCH(int, columnStep);
        QFETCH(bool, leaves);
        TGrid grid;
        for (int channel = 1; channel <= 3; ++channel)
            ReplaceState(grid.Db,
                         [&](TALL& all) { NewChannel(all, channel, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        const auto image = grid.Db.All.Image;
        grid.Click(2, code);
        QComboBox* box = grid.ShownBox();
        QVERIFY(box);
        if (cursor >= 0) box->lineEdit()->setCursorPosition(cursor);

        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(grid.Grid->currentIndex().row(), 1 + rowStep);
        QCOMPARE(grid.Grid->currentIndex().column(), grid.Column(code) + columnStep);
        QWidget* shown = grid.ShownBox();
        if (!leaves) QCOMPARE(shown, box);
        if (key == Qt::Key_Escape) QCOMPARE(shown, nullptr);
        QCOMPARE(QApplication::focusWidget(), shown ? shown : grid.Grid);
        QVERIFY(grid.Db.All.Image == image);
        QVERIFY(!grid.Db.Document.Modified());
    }

    // One Tab moves one cell across a whole channel row, through text cells and boxes alike.
    void oneTabMovesOneCell() {
        // Tab from a text editor into a box cell: the box opened there is that cell's editor.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("editing failed")));
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        grid.Click(1, FieldCode::RxFreq);
        for (int column = grid.Column(FieldCode::RxFreq) + 1; column < grid.Columns(); ++column) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(grid.Grid->currentIndex().column(), column);
            QCOMPARE(grid.Grid->currentIndex().row(), 0);
        }
        QVERIFY(!grid.Db.Document.Modified());
    }

    // Delete on a channel's selected RX cell deletes the channel, as emptying the cell does; on
    // an empty row's RX cell and on other cells it does nothing.
    void deleteKey() {
        TGrid grid;
        for (int channel = 1; channel <= 3; ++channel)
            ReplaceState(grid.Db,
                         [&](TALL& all) { NewChannel(all, channel, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        grid.Click(2, FieldCode::RxFreq); // a click opens the editor, Escape closes it unchanged
        QTest::keyClick(grid.FocusedEditor(), Qt::Key_Escape);
        QSignalSpy reloads(&grid.Db.Document, &TDocument::Changed);
        QTest::keyClick(grid.Grid, Qt::Key_Delete);
        QCOMPARE(grid.Stored(2, FieldCode::RxFreq), QStringLiteral("<empty>"));
        QCOMPARE(grid.RowTexts(2),
                 QStringList({"2", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
        QVERIFY(!grid.Editable(2, FieldCode::Name));
        QVERIFY(grid.Db.Document.Modified());
        QCOMPARE(reloads.count(), 1);

        QTest::keyClick(grid.Grid, Qt::Key_Up); // reached from the keyboard
        QTest::keyClick(grid.Grid, Qt::Key_Delete);
        QCOMPARE(grid.Stored(1, FieldCode::RxFreq), QStringLiteral("<empty>"));

        grid.Db.Document.SetModified(false);
        const auto image = grid.Db.All.Image;
        QTest::keyClick(grid.Grid, Qt::Key_Delete); // channel 1 is empty now
        grid.Grid->setCurrentIndex(grid.Cell(3, FieldCode::TxFreq));
        QTest::keyClick(grid.Grid, Qt::Key_Delete);
        QCOMPARE(grid.Text(3, FieldCode::RxFreq), QStringLiteral("145.50000"));
        QVERIFY(grid.Db.All.Image == image);
        QVERIFY(!grid.Db.Document.Modified());
        QVERIFY(TMessageBoxSeam::TakeShown().empty());
    }

    // Delete on several chosen rows empties them all, as Delete Channels does: one step.
    void deleteKeyOnChosenRows() {
        TGrid grid;
        grid.Fill(QStringLiteral("123456"));
        QVERIFY(grid.Open());
        grid.Click(2, FieldCode::Power);
        grid.Click(4, FieldCode::Power, Qt::ShiftModifier);
        grid.Click(6, FieldCode::Name, Qt::ControlModifier);
        QTest::keyClick(grid.Grid, Qt::Key_Delete);
        QCOMPARE(grid.Shown(), QStringLiteral("1...5."));
        QCOMPARE(grid.Db.Document.UndoName(), QStringLiteral("Delete Channels 2–6"));
        grid.Db.Document.Undo();
        QCOMPARE(grid.Shown(), QStringLiteral("123456"));
        QVERIFY(TMessageBoxSeam::TakeShown().empty());
    }

    // A screen reader names the grid, its number column, and each box or editor over a cell by
    // the column's caption as the header shows it and the channel, in either language.
    void accessibleNames_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("format");
        QTest::newRow("English") << "English"
                                 << "%1, channel %2";
        QTest::newRow("Chinese") << "Chinese"
                                 << "%1，信道 %2";
    }

    void accessibleNames() {
        QFETCH(QString, language);
        QFETCH(QString, format);
        TGrid grid;
        if (language == QLatin1String("Chinese")) grid.UseLanguage(WindowTexts::Shipped("Chinese"));
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 5, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        QCOMPARE(grid.Grid->accessibleName(), grid.Window.windowTitle());
        QCOMPARE(Accessibility::UnnamedControls(&grid.Window), QStringList());
        const auto name = [&](int code) {
            return format.arg(grid.Caption(grid.Column(code)).simplified(), QStringLiteral("5"));
        };
        for (int code : {int(FieldCode::Power), int(FieldCode::RxTone)}) {
            grid.Click(5, code);
            QVERIFY(grid.ShownBox());
            QCOMPARE(grid.ShownBox()->accessibleName(), name(code));
            QCOMPARE(Accessibility::UnnamedControls(&grid.Window), QStringList());
        }
        grid.Click(5, FieldCode::RxFreq);
        QVERIFY(grid.FocusedEditor());
        QCOMPARE(grid.FocusedEditor()->accessibleName(), name(FieldCode::RxFreq));
        QCOMPARE(Accessibility::DuplicateMnemonics(&grid.Window), QStringList());
    }

    // The opened tone list shows every text whole, with room above and below it, in either
    // language.
    void tonesListShowsWholeTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }

    void tonesListShowsWholeTexts() {
        QFETCH(QString, language);
        TGrid grid;
        if (language == QLatin1String("Chinese")) grid.UseLanguage(WindowTexts::Shipped("Chinese"));
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        grid.Click(1, FieldCode::RxTone);
        QComboBox* box = grid.ShownBox();
        QVERIFY(box);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        const QFontMetrics metrics = list->fontMetrics();
        const int margins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int row = 0; row < box->count(); ++row) {
            const QString text = box->itemText(row);
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const int height = std::max(metrics.height(), metrics.boundingRect(text).height());
            QVERIFY2(rect.height() >= height + 2 * 2, qPrintable(text));
            QVERIFY2(rect.width() >= metrics.horizontalAdvance(text) + margins, qPrintable(text));
        }
        box->hidePopup();
    }

    // Escape in a cell's editor or box leaves only that; on the grid it reaches the window.
    void escapeLeavesOnlyTheCellEditor() {
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        QAction windowEscape(&grid.Window);
        windowEscape.setShortcut(Qt::Key_Escape);
        grid.Window.addAction(&windowEscape);
        QSignalSpy reached(&windowEscape, &QAction::triggered);
        grid.Click(1, FieldCode::RxFreq);
        QVERIFY(grid.FocusedEditor());
        QTest::keyClick(grid.FocusedEditor(), Qt::Key_Escape);
        QCOMPARE(grid.FocusedEditor(), nullptr);
        for (int code : {int(FieldCode::Power), int(FieldCode::RxTone)}) {
            grid.Click(1, code);
            QVERIFY(grid.ShownBox());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(grid.ShownBox(), nullptr);
        }
        QCOMPARE(reached.count(), 0);
        QTest::keyClick(grid.Grid, Qt::Key_Escape);
        QCOMPARE(reached.count(), 1);
    }

    // A key typed on a box cell whose box was left opens neither a text editor nor the box, whose
    // items it would choose by their first letter.
    void typingOnABoxCellOpensNoEditor() {
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        grid.Click(1, FieldCode::Power);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), grid.Grid);
        QTest::keyClick(grid.Grid, Qt::Key_L);
        QCOMPARE(grid.FocusedEditor(), nullptr);
        QCOMPARE(grid.ShownBox(), nullptr);
        QCOMPARE(grid.Text(1, FieldCode::Power), QStringLiteral("High"));
        QVERIFY(!grid.Db.Document.Modified());
    }

    // Pasted and dropped text keeps to the characters that typing may enter.
    void pastedAndDroppedText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ID letters") << int(FieldCode::IdCode) << false << "ABCD"
                                    << "000";
        QTest::newRow("ID mixed") << int(FieldCode::IdCode) << false << "1A2-3"
                                  << "123";
        QTest::newRow("RX with unit") << int(FieldCode::RxFreq) << false << "146,5 MHz"
                                      << "146.50000";
        // The length counts after the filter: a label before the number does not cut it off.
        QTest::newRow("RX after a label") << int(FieldCode::RxFreq) << false << "Frequency 146,5"
                                          << "146.50000";
        QTest::newRow("ID too long, refused") << int(FieldCode::IdCode) << false << "1234567"
                                              << "000";
        QTest::newRow("NAME beyond z") << int(FieldCode::Name) << false << "a{b}c"
                                       << "abc";
        QTest::newRow("tone") << int(FieldCode::RxTone) << false << "D023 xyz"
                              << "D023N";
        QTest::newRow("NAME dropped") << int(FieldCode::Name) << true << "x~y|z"
                                      << "xyz";
    }

    void pastedAndDroppedText() {
        QFETCH(int, code);
        QFETCH(bool, drop);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        // The image must hold what writing the expected text gives, not only show it.
        TALL expected = grid.Db.All;
        QString written = stored;
        WriteChannelField(expected, 1, code, written);
        grid.Click(1, code);
        QWidget* field = QApplication::focusWidget();
        QVERIFY(field);
        if (drop) {
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid.Text(1, code), stored);
        QVERIFY(grid.Db.All.Image == expected.Image);
    }

    // Ctrl+C copies the selected rows; Ctrl+V puts them into consecutive rows from the selected
    // one, asking before a channel that holds data is overwritten, as one undoable step.
    void copyAndPasteRows() {
        TGrid grid;
        ReplaceState(grid.Db, [](TALL& all) {
            NewChannel(all, 1, QStringLiteral("145.5"));
            for (auto [code, text] : {std::pair{FieldCode::TxFreq, "146.1"},
                                      {FieldCode::TxTone, "D754I"},
                                      {FieldCode::RxTone, "88.5"},
                                      {FieldCode::Name, "A B"},
                                      {FieldCode::PttId, "2"},
                                      {FieldCode::Power, "0"}}) {
                QString value = QString::fromLatin1(text);
                WriteChannelField(all, 1, code, value);
            }
            NewChannel(all, 2, QStringLiteral("438.5"));
            NewChannel(all, 11, QStringLiteral("147.0"));
        });
        const TALL& all = grid.Db.All;
        QVERIFY(grid.Open());
        QItemSelectionModel* selection = grid.Grid->selectionModel();
        selection->select(
            QItemSelection(grid.Grid->model()->index(0, 1), grid.Grid->model()->index(1, 1)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid.Grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied =
            QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(copied.size(), 4);
        QVERIFY(copied[0].startsWith(QStringLiteral("Location\tName\tFrequency\tDuplex\t")));

        const TALL before = all;
        grid.Click(10, FieldCode::Name);
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        QTest::keyClick(grid.Grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(all.Image == before.Image);
        TMessageBoxSeam::QueueAnswer(MessageResult::Yes);
        QTest::keyClick(grid.Grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(TMessageBoxSeam::TakeShown().size(), size_t(2)); // the questions, no summary
        for (int k : {1, 2})
            QCOMPARE(grid.RowTexts(k + 9).mid(1), grid.RowTexts(k).mid(1));
        grid.Db.Document.Undo();
        QVERIFY(all.Image == before.Image);
        QCOMPARE(grid.Text(11, FieldCode::RxFreq), QStringLiteral("147.00000"));
    }

    // A row of a CHIRP-style paste whose tone is no number is refused and named; a tone the
    // list lacks is taken, as typing it would.
    void pasteReportsRefusedRows() {
        TGrid grid;
        QVERIFY(grid.Open());
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Location\tName\tFrequency\tTone\trToneFreq\n"
                           "1\tX\t146.5\tTone\t100.0\n"
                           "2\tY\t146.6\tTone\t6x9\n"));
        grid.Click(20, FieldCode::RxFreq);
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        QTest::keyClick(grid.Grid, Qt::Key_V, Qt::ControlModifier);
        const std::vector<TMessageBoxSeam::TShown> shown = TMessageBoxSeam::TakeShown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].Caption, grid.Db.Language.Caution);
        QCOMPARE(shown[0].Text,
                 QStringLiteral("1 of 2 rows taken.\n"
                                "Channel 21: tone \"6x9\" is no CTCSS frequency or DCS code"));
        QCOMPARE(grid.Text(20, FieldCode::TxTone), QStringLiteral("100.0"));
        QCOMPARE(grid.Text(20, FieldCode::Name), QStringLiteral("X"));
        QCOMPARE(grid.Stored(21, FieldCode::RxFreq), QStringLiteral("<empty>"));
    }

    void typingRxCreatesAndClearingDeletes() {
        TGrid grid;
        QVERIFY(grid.Open());
        QSignalSpy reloads(&grid.Db.Document, &TDocument::Changed);

        QVERIFY(grid.Type(3, FieldCode::RxFreq, QStringLiteral("145,5"))); // ',' types '.'
        QCOMPARE(grid.RowTexts(3),
                 QStringList({"3", "145.50000", "145.50000", "None", "None", "High", "Wide", "Del",
                              "Off", "No", "On", "Off", "OFF", "", "000"}));
        QCOMPARE(grid.Stored(3, FieldCode::RxFreq), QStringLiteral("145.50000"));
        // The channel is present: a box cell opens its box on the channel's value.
        grid.Click(3, FieldCode::Power);
        QCOMPARE(grid.ShownBox(), grid.Box("cxPwrv"));
        QCOMPARE(grid.ShownBox()->currentIndex(), 1);
        QVERIFY(grid.Editable(3, FieldCode::TxFreq));
        QVERIFY(grid.Editable(3, FieldCode::Name));
        QVERIFY(grid.Editable(3, FieldCode::IdCode));
        QVERIFY(grid.Db.Document.Modified());
        QCOMPARE(grid.Db.Document.CurrentChannel(), 3);
        QVERIFY(!reloads.isEmpty());
        QVERIFY(std::all_of(reloads.begin(), reloads.end(), [](const QList<QVariant>& args) {
            const auto change = args.at(0).value<TImageChange>();
            return change.Scope == TImageChange::TScope::Channels && change.First == 3 &&
                   change.Last == 3;
        }));
        QVERIFY(TMessageBoxSeam::TakeShown().empty());

        reloads.clear();
        QVERIFY(grid.Type(3, FieldCode::RxFreq, QString()));
        QCOMPARE(grid.RowTexts(3),
                 QStringList({"3", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
        QCOMPARE(grid.Stored(3, FieldCode::RxFreq), QStringLiteral("<empty>"));
        QVERIFY(!grid.Editable(3, FieldCode::TxFreq));
        QVERIFY(!grid.Editable(3, FieldCode::Name));
        QVERIFY(!grid.Editable(3, FieldCode::IdCode));
        QCOMPARE(reloads.count(), 1);

        // Neither boxes nor text editors open on the empty row.
        grid.Click(3, FieldCode::Power);
        QCOMPARE(grid.ShownBox(), nullptr);
        grid.Click(3, FieldCode::RxTone);
        QCOMPARE(grid.ShownBox(), nullptr);
        grid.Click(3, FieldCode::Name);
        QCOMPARE(grid.FocusedEditor(), nullptr);
    }

    void typedTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("errorBox");
        QTest::newRow("RX outside every band") << int(FieldCode::RxFreq) << "999"
                                               << "400.00000" << true;
        QTest::newRow("RX no number") << int(FieldCode::RxFreq) << "1.2.3"
                                      << "400.00000" << true;
        QTest::newRow("RX letters dropped") << int(FieldCode::RxFreq) << "1a4x6.0"
                                            << "146.00000" << false;
        QTest::newRow("RX nine characters") << int(FieldCode::RxFreq) << "146.0250099"
                                            << "146.02500" << false;
        QTest::newRow("TX in band") << int(FieldCode::TxFreq) << "146.52"
                                    << "146.52000" << false;
        QTest::newRow("TX outside every band") << int(FieldCode::TxFreq) << "99"
                                               << "400.00000" << true;
        QTest::newRow("TX emptied") << int(FieldCode::TxFreq) << ""
                                    << "" << false;
        QTest::newRow("ID padded") << int(FieldCode::IdCode) << "12"
                                   << "120" << false;
        QTest::newRow("ID emptied") << int(FieldCode::IdCode) << ""
                                    << "000" << false;
        QTest::newRow("ID digits only, six") << int(FieldCode::IdCode) << "1a2345678"
                                             << "123456" << false;
        QTest::newRow("NAME trailing blanks") << int(FieldCode::Name) << "ab c  "
                                              << "ab c" << false;
        QTest::newRow("NAME seven, up to z") << int(FieldCode::Name) << "A{b~CDEFGH"
                                             << "AbCDEFG" << false;
    }

    void typedTexts() {
        QFETCH(int, code);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, errorBox);
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        if (errorBox) TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        const auto before = grid.Db.All.Image;

        QVERIFY(grid.Type(1, code, keys));
        QCOMPARE(grid.Text(1, code), shown);
        QCOMPARE(grid.Stored(1, code), shown);
        QCOMPARE(grid.Db.Document.Modified(),
                 grid.Db.All.Image != before); // "ID emptied" writes "000"
        const auto boxes = TMessageBoxSeam::TakeShown();
        QCOMPARE(boxes.size(), size_t(errorBox ? 1 : 0));
        if (errorBox) {
            QCOMPARE(boxes.front().Caption, QStringLiteral("Caution"));
            QCOMPARE(boxes.front().Text, grid.Db.Language.ErrRange);
            QCOMPARE(boxes.front().Kind, int(MessageKind::Information));
        }
    }

    void unchangedTextWritesNothing() {
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        QSignalSpy reloads(&grid.Db.Document, &TDocument::Changed);
        QVERIFY(grid.Type(1, FieldCode::TxFreq, QStringLiteral("145.50000")));
        QVERIFY(!grid.Db.Document.Modified());
        QVERIFY(reloads.isEmpty());
    }

    void toneBox_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inverted DCS") << "d023i"
                                      << "D023I";
        QTest::newRow("short DCS") << "D25"
                                   << "D250N";
        QTest::newRow("other letters dropped") << "8x8.5q"
                                               << "88.5";
        QTest::newRow("CTCSS clamped") << "12"
                                       << "30.0";
    }

    void toneBox() {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        const auto image = grid.Db.All.Image;

        grid.Click(1, FieldCode::RxTone);
        QComboBox* box = grid.Box("cxDcts");
        QCOMPARE(grid.ShownBox(), box);
        QCOMPARE(box->currentText(), QStringLiteral("None"));
        QVERIFY(!grid.Db.Document.Modified()); // showing the box changes nothing
        QVERIFY(grid.Db.All.Image == image);

        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, keys); // the cell's text is selected: typing replaces it
        QCOMPARE(grid.Text(1, FieldCode::RxTone), stored);
        QCOMPARE(grid.Stored(1, FieldCode::RxTone), stored);
        QVERIFY(grid.Db.Document.Modified());

        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid.Grid);

        grid.Click(1, FieldCode::RxTone);
        QCOMPARE(box->currentText(), stored);
        box->setCurrentIndex(0); // the user picks "None"
        QCOMPARE(grid.Text(1, FieldCode::RxTone), QStringLiteral("None"));
        QCOMPARE(grid.Stored(1, FieldCode::RxTone), QString());
    }

    void listBox() {
        TGrid grid;
        ReplaceState(grid.Db, [&](TALL& all) { NewChannel(all, 1, QStringLiteral("145.5")); });
        QVERIFY(grid.Open());
        QSignalSpy reloads(&grid.Db.Document, &TDocument::Changed);

        grid.Click(1, FieldCode::Power);
        QComboBox* box = grid.Box("cxPwrv");
        QCOMPARE(grid.ShownBox(), box);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(box->width(), grid.Grid->columnWidth(grid.Column(FieldCode::Power)));
        QVERIFY(!grid.Db.Document.Modified());
        QVERIFY(reloads.isEmpty());

        // A choice from the opened list changes the box.
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QCOMPARE(grid.Text(1, FieldCode::Power), QStringLiteral("Low"));
        QTest::keyClick(box, Qt::Key_Escape); // the box shown again holds the choice
        grid.Click(1, FieldCode::Power);
        QCOMPARE(box->currentIndex(), 0);
        TChannel channel;
        QVERIFY(ReadChannel(grid.Db.All, 1, channel));
        QCOMPARE(channel.Power, uint8_t(0));
        QVERIFY(grid.Db.Document.Modified());
        QCOMPARE(reloads.count(), 1);
        QVERIFY(reloads.front().at(0).value<TImageChange>().TouchesChannel(1));

        // Another box cell takes its own box; a text cell leaves no box shown.
        grid.Click(1, FieldCode::Ani);
        QCOMPARE(grid.ShownBox(), grid.Box("cxAnis"));
        QCOMPARE(grid.Box("cxAnis")->currentText(), QStringLiteral("OFF"));
        grid.Click(1, FieldCode::Name);
        QCOMPARE(grid.ShownBox(), nullptr);
    }

    // Click, Shift+click and Ctrl+click choose rows as in any list; only a plain click opens the
    // cell's editor or box. The clicked row's channel is the current one.
    void multiRowSelection() {
        TGrid grid;
        grid.Fill(QStringLiteral("123456"));
        QVERIFY(grid.Open());
        grid.Click(2, FieldCode::Power);
        QCOMPARE(grid.ShownBox(), grid.Box("cxPwrv"));
        grid.Click(4, FieldCode::Power, Qt::ShiftModifier);
        QCOMPARE(grid.ShownBox(), nullptr);
        QCOMPARE(grid.Selected(), QList<int>({2, 3, 4}));
        QCOMPARE(grid.Db.Document.CurrentChannel(), 4);
        grid.Click(6, FieldCode::RxFreq, Qt::ControlModifier);
        grid.Click(3, FieldCode::Name, Qt::ControlModifier);
        QCOMPARE(grid.FocusedEditor(), nullptr);
        QCOMPARE(grid.Selected(), QList<int>({2, 4, 6}));
        QCOMPARE(grid.Db.Document.CurrentChannel(), 3);
        grid.Click(5, FieldCode::Name, {}, Qt::RightButton);
        QCOMPARE(grid.FocusedEditor(), nullptr);
        QCOMPARE(grid.Selected(), QList<int>({5}));

        grid.Click(1, FieldCode::RxFreq);
        QVERIFY(grid.FocusedEditor());
        QCOMPARE(grid.Selected(), QList<int>({1}));
        QVERIFY(!grid.Db.Document.Modified());
    }

    // Each command of the context menu on the rows chosen first..last: the table after it, and
    // the one step that Undo takes back. A sort of one row sorts the whole table.
    void channelOperations_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        const auto row = [](const char* name, const char* action, int first, int last,
                            const char* before, const char* after, const char* step) {
            QTest::newRow(name) << QString::fromLatin1(action) << first << last
                                << QString::fromLatin1(before) << QString::fromLatin1(after)
                                << QString::fromUtf8(step);
        };
        row("delete first", "nDeleteChannels", 1, 2, "123.5.", "..3.5.", "Delete Channels 1–2");
        row("delete last", "nDeleteChannels", 6, 6, "123456", "12345.", "Delete Channels 6");
        row("insert first", "nInsertChannel", 1, 1, "12.4..", ".12.4.", "Insert Empty Channel 1");
        row("insert last", "nInsertChannel", 6, 6, "12345.", "12345.", "");
        row("insert full", "nInsertChannel", 2, 3, "123456", "123456", "");
        row("up first", "nMoveUp", 1, 2, "123...", "123...", "");
        row("up last", "nMoveUp", 5, 6, "123456", "123564", "Move Up 5–6");
        row("down first", "nMoveDown", 1, 1, "12....", "21....", "Move Down 1");
        row("down last", "nMoveDown", 6, 6, "123456", "123456", "");
        row("rx all", "nSortRx", 4, 4, "3.1.42", "1234..", "Sort by RX Frequency 1–6");
        row("name rows", "nSortName", 1, 3, "123456", "321456", "Sort by Name 1–3");
        row("compact full", "nCompact", 1, 6, ".1.2.3", "123...", "Compact 1–6");
        row("compact, nothing to do", "nCompact", 1, 1, "123...", "123...", "");
    }

    void channelOperations() {
        QFETCH(QString, action);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, step);
        TGrid grid;
        grid.Fill(before);
        QVERIFY(grid.Open());
        grid.Click(first, 1);
        grid.Click(last, 1, Qt::ShiftModifier);
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok); // a refused insertion tells why
        grid.Trigger(action);
        QCOMPARE(grid.Shown(), after);
        QCOMPARE(grid.Db.Document.UndoName(), step);
        QCOMPARE(grid.Db.Document.Modified(), !step.isEmpty());
        grid.Db.Document.Undo();
        QCOMPARE(grid.Shown(), before);
    }

    // With the last channel in use nothing can move down to make room: the message names it.
    void insertRefusedNamesTheLastChannel() {
        TGrid grid;
        grid.Fill(QStringLiteral("1....6"));
        QVERIFY(grid.Open());
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        grid.Click(2, 1);
        grid.Trigger(QStringLiteral("nInsertChannel"));
        const auto shown = TMessageBoxSeam::TakeShown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown.front().Text,
                 QStringLiteral("Channel 6 is in use: empty it before inserting a channel."));
        QCOMPARE(grid.Shown(), QStringLiteral("1....6"));
    }

    // Ctrl+Down and Ctrl+Up move the chosen rows, which stay chosen with the current channel
    // among them; at the table's edge they do nothing.
    void moveKeys() {
        TGrid grid;
        grid.Fill(QStringLiteral("123..."));
        QVERIFY(grid.Open());
        grid.Click(1, FieldCode::Power);
        grid.Click(2, FieldCode::Power, Qt::ShiftModifier);
        QTest::keyClick(grid.Grid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(grid.Shown(), QStringLiteral("123..."));
        QVERIFY(!grid.Db.Document.CanUndo());
        QTest::keyClick(grid.Grid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(grid.Grid, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid.Shown(), QStringLiteral("3.12.."));
        QCOMPARE(grid.Selected(), QList<int>({3, 4}));
        QCOMPARE(grid.Db.Document.CurrentChannel(), 4);
        QTest::keyClick(grid.Grid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(grid.Shown(), QStringLiteral("312..."));
        QCOMPARE(grid.Db.Document.CurrentChannel(), 3);
        // A plain click after the keys opens the cell's box again.
        grid.Click(1, FieldCode::Power);
        QCOMPARE(grid.ShownBox(), grid.Box("cxPwrv"));
    }

    // A right click chooses the row and opens the menu of the channel commands.
    void contextMenu() {
        TGrid grid;
        grid.Fill(QStringLiteral("12...."));
        QVERIFY(grid.Open());
        const QRect cell = grid.Grid->visualRect(grid.Cell(2, FieldCode::RxFreq));
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                                grid.Grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.Grid->viewport(), &event);
        QMenu* menu = grid.Window.findChild<QMenu*>();
        QVERIFY(menu && menu->isVisible());
        QStringList names;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) names << action->objectName();
        QCOMPARE(names, QStringList({"nDeleteChannels", "nInsertChannel", "nMoveUp", "nMoveDown",
                                     "nSortRx", "nSortName", "nCompact"}));
        menu->close();
    }

    void currentChannelFollowsSelection() {
        TGrid grid;
        QVERIFY(grid.Open());
        QSignalSpy reloads(&grid.Db.Document, &TDocument::CurrentChannelChanged);
        grid.Click(5, FieldCode::Power);
        QCOMPARE(grid.Db.Document.CurrentChannel(), 5);
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(reloads.front().at(0).toInt(), 5);
        grid.Click(5, FieldCode::Vox);
        QCOMPARE(reloads.count(), 1); // same channel: nothing to reload

        QTest::keyClick(grid.Grid, Qt::Key_Down);
        QCOMPARE(grid.Db.Document.CurrentChannel(), 6);
        QCOMPARE(reloads.count(), 2);
        QVERIFY(!grid.Db.Document.Modified());
    }

    void deactivateCommitsHalfTypedCell() {
        TGrid grid;
        QVERIFY(grid.Open());
        // Typing on the selected cell opens its editor; the first key is filtered too.
        grid.Grid->setCurrentIndex(grid.Cell(2, FieldCode::RxFreq));
        grid.Grid->setFocus();
        QTest::keyClick(grid.Grid, 'x');
        QLineEdit* editor = grid.FocusedEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString());
        QTest::keyClicks(editor, QStringLiteral("146"));
        grid.Window.Deactivate();
        QCOMPARE(grid.Stored(2, FieldCode::RxFreq), QStringLiteral("146.00000"));
        QCOMPARE(grid.Text(2, FieldCode::TxFreq), QStringLiteral("146.00000"));
        QVERIFY(!editor->isVisible()); // the editor is closed
        grid.Window.Deactivate();      // nothing open: nothing happens

        // Closing the window commits as well.
        grid.Click(3, FieldCode::RxFreq);
        QVERIFY(grid.FocusedEditor());
        QTest::keyClicks(grid.FocusedEditor(), QStringLiteral("147"));
        grid.Window.close();
        QCOMPARE(grid.Stored(3, FieldCode::RxFreq), QStringLiteral("147.00000"));

        // A window destroyed with an editor open (the main window's close-all) drops the text.
        QVERIFY(grid.Open());
        grid.Click(4, FieldCode::RxFreq);
        QVERIFY(grid.FocusedEditor());
        QTest::keyClicks(grid.FocusedEditor(), QStringLiteral("148"));
    }

    // A descriptor value without a usable width keeps the designed width and still gives the
    // caption: the RX column stays in view and takes a frequency.
    void languageWidthUnusable_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no width") << "RX Freq"
                                  << "RX Freq";
        QTest::newRow("empty width") << "@RX"
                                     << "RX";
        QTest::newRow("not a number") << "wide@RX"
                                      << "RX";
        QTest::newRow("zero") << "0@RX"
                              << "RX";
    }

    void languageWidthUnusable() {
        QFETCH(QString, value);
        QFETCH(QString, caption);
        TGrid grid;
        grid.UseLanguage("[fChsInfo]\nColShow.2=" + value.toUtf8() + '\n');
        QVERIFY(grid.Open());
        const int rx = grid.Column(FieldCode::RxFreq);
        QCOMPARE(grid.Caption(rx), caption);
        QCOMPARE(grid.Grid->columnWidth(rx), 80);
        QVERIFY(grid.Type(1, FieldCode::RxFreq, QStringLiteral("145.5")));
        QCOMPARE(grid.Stored(1, FieldCode::RxFreq), QStringLiteral("145.50000"));
    }

    void languageFile() {
        TGrid grid;
        grid.UseLanguage("[fChsInfo]\nfChsInfo.Caption=Kanal\nColShow.2=100@RX|Freq\n"
                         "ColShow.4=999@hidden stays hidden\ncxDcts.0=Keine\ncxDcts.1=67\n"
                         "cxPwrv.1=Hoch\n");
        QVERIFY(grid.Open());

        QCOMPARE(grid.Window.windowTitle(), QStringLiteral("Kanal"));
        QCOMPARE(grid.Columns(), 15);
        const int rx = grid.Column(FieldCode::RxFreq);
        QCOMPARE(grid.Grid->columnWidth(rx), 100);
        QCOMPARE(grid.Caption(rx), QStringLiteral("RX\nFreq"));

        QVERIFY(grid.Type(1, FieldCode::RxFreq, QStringLiteral("145.5")));
        QCOMPARE(grid.Text(1, FieldCode::RxTone), QStringLiteral("Keine"));
        QCOMPARE(grid.Text(1, FieldCode::Power), QStringLiteral("Hoch"));
        QCOMPARE(grid.Box("cxDcts")->itemText(1), QStringLiteral("67.0"));

        // The translated None text means no tone.
        grid.Click(1, FieldCode::TxTone);
        QTest::keyClicks(grid.Box("cxDcts"), QStringLiteral("88.5"));
        QCOMPARE(grid.Stored(1, FieldCode::RxTone), QString());
        grid.Box("cxDcts")->setCurrentIndex(0);
        QCOMPARE(grid.Text(1, FieldCode::TxTone), QStringLiteral("Keine"));
        TChannel channel;
        QVERIFY(ReadChannel(grid.Db.All, 1, channel));
        QCOMPARE(channel.TxTone, QString());
    }
};

QTEST_MAIN(TstChsInfo)
#include "tst_chsinfo.moc"
