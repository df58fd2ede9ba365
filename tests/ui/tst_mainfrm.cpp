/*
 * Tests the main window through the message-box, file-dialog and modal-dialog seams, whose queued
 * answers and file names are taken by the program in the order it asks. Before each test, init
 * gives a fresh temporary folder, database and shown window, and cleanup destroys the window
 * before the database it refers to and then the folder. Tests make unsaved changes through
 * Document.Edit, queue every answer first, run a command by number or trigger an action, and then
 * compare the texts shown, the image, the modified flag, the caption and the files on disk.
 * ShownTexts drains the seam's record, so each call reports only the messages shown since the
 * previous one.
 */
#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/Maindb.h"
#include "ui/channels/ChsInfo.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"
#include "ui/setup/Model.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"
#include "widgets/ModalDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// The main window: its first showing, the file commands and their questions, the reloads, the
// language change, the tree, the View menu and the exit.
class TstMainFrm : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    // Frm is built on *Db; cleanup therefore resets Frm before Db.
    std::unique_ptr<TfMaindb> Db;
    std::unique_ptr<TfMainFrm> Frm;

    QString Path(const QString& name) const { return Folder->filePath(name); }

    // Creates or truncates the file so it holds exactly these bytes; tests use it for the files a
    // command must leave alone or must read.
    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        // A missing or unreadable file reads as empty, so comparing its content also catches a
        // file that was never written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The text a table shows in a cell.
    static QString Text(const QTableView* table, int row, int column) {
        // Reads the display text through the model, so the cell is read the way the view formats
        // it.
        return table->model()->index(row, column).data().toString();
    }

    // A program started on a fresh folder, its window shown.
    void Start() {
        // The trailing slash matters because the database takes this folder as its settings
        // location, which exitWritesSettings later reads back.
        Db = std::make_unique<TfMaindb>(Folder->path() + QLatin1Char('/'));
        Frm = std::make_unique<TfMainFrm>(*Db);
        Frm->show();
        QCoreApplication::processEvents();
    }

    // An unsaved edit: channel 1 exists only in the image.
    void Edit() {
        // Goes through Document.Edit so the change is recorded and the image is marked modified,
        // like an edit made in the grid.
        Db->Document.Edit(TImageChange::Channel(1),
                          [](TALL& all) { NewChannel(all, 1, QStringLiteral("145.00000")); });
    }

    bool EditKept() {
        TChannel channel;
        // True only while channel 1 holds data, which is how the tests tell whether the unsaved
        // edit survived.
        return ReadChannel(Db->All, 1, channel);
    }

    static QStringList ShownTexts() {
        QStringList texts;
        // TakeShown empties the record, so later calls start from nothing.
        for (const TMessageBoxSeam::TShown& shown : TMessageBoxSeam::TakeShown())
            texts << shown.Text;
        return texts;
    }

    QString Panel(int index) const {
        // Only the labels that are direct children of the status bar are counted, in creation
        // order; firstShowing fixes indexes 1, 3, 4 and 5 as the date, the port, the model and the
        // bands.
        return Frm->statusBar()
            ->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
            .at(index)
            ->text();
    }

    QAction* Action(const char* name) const {
        return Frm->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Tests hold a QPointer to a grid to tell whether a command kept it or replaced it.
    QList<TfChsInfo*> Grids() const { return Frm->findChildren<TfChsInfo*>(); }

    // Whether the tree shows every text whole: what its expanded nodes need fits its width.
    bool TreeTextsWhole() const {
        const QAbstractItemView* tree = Frm->findChild<QTreeWidget*>(QStringLiteral("cxTree"));
        // The width the column needs for its widest text is compared with the viewport width; a
        // larger need means some text would be cut.
        return tree->sizeHintForColumn(0) <= tree->viewport()->width();
    }

private slots:
    // Runs before every test function and every data row, so each starts with empty queues and a
    // clean, unmodified image.
    void init() {
        TMessageBoxSeam::Reset();
        TFileDialog::Reset();
        TModalDialog::Reset();
        Folder = std::make_unique<QTemporaryDir>();
        Start();
    }

    // Frm goes first because it refers to Db; the seams are reset last so nothing queued is
    // carried into the next test.
    void cleanup() {
        Frm.reset();
        Db.reset();
        Folder.reset();
        TMessageBoxSeam::Reset();
        TFileDialog::Reset();
        TModalDialog::Reset();
    }

    void firstShowing() {
        QVERIFY(!Db->Document.Modified());
        // Starting must ask nothing and report nothing.
        QVERIFY(ShownTexts().isEmpty());
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE"));
        QCOMPARE(Panel(3), QStringLiteral("Port: COM1"));
        QCOMPARE(Panel(4), QStringLiteral("ZP-407NE"));
        QCOMPARE(Panel(5), Db->All.BandText);
        QVERIFY(Panel(5).endsWith(QStringLiteral("MHz")));
        // The date panel follows Db->Now(), so the expected value is taken from the same clock.
        QCOMPARE(Panel(1), Db->Now().toString(QStringLiteral("yyyy/MM/dd")));

        auto* tree = Frm->findChild<QTreeWidget*>(QStringLiteral("cxTree"));
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("ZP-407NE"));
        QVERIFY(root->isSelected());
        QStringList labels;
        for (int i = 0; i < root->childCount(); ++i)
            labels << root->child(i)->text(0);
        QCOMPARE(labels, QStringList({"Radio Information", "Freq. Information",
                                      "Channel Information", "Fm Information", "Vox Function",
                                      "Scan Information", "Optional Function", "DTMF Function"}));
        QVERIFY(TreeTextsWhole());
        // Exactly one channel grid is open at start, and the grid tests rely on it.
        QCOMPARE(Grids().size(), 1);
    }

    // Controls whose windows do not exist are offered disabled; every one carries its number.
    void commandsOnControls() {
        // The tag property carries the command number, so this action runs the same command as
        // RunCommand(3).
        QCOMPARE(Action("S2")->property("tag").toInt(), 3);
        QCOMPARE(Action("S2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(Action("tbSave")->toolTip(), QStringLiteral("Save"));
        QVERIFY(Action("nChInfo")->isEnabled() && Action("P2")->isEnabled());
        QVERIFY(Action("R1")->isEnabled() && Action("tbRead")->isEnabled());
        // Items whose windows do not exist stay disabled, and nKey and the Window menu are hidden
        // rather than only disabled.
        QVERIFY(!Action("E10")->isEnabled());
        QVERIFY(Action("T1")->isVisible() && !Action("nKey")->isVisible());
        QVERIFY(!Frm->findChild<QMenu*>(QStringLiteral("nWindow"))->menuAction()->isVisible());
    }

    // Each row: a command on a modified image, the answers and file names given, and what
    // follows. "keep" means the image with its unsaved edit survives.
    void questionsBeforeReplacingTheImage_data() {
        // Answers and file names are queued in the order the program asks for them; an empty file
        // name cancels the save dialog.
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("saved");
        const int yes = MessageResult::Yes;
        const int no = MessageResult::No;
        const QString save = QStringLiteral("Do you wish to save the changes?");
        const QString exists = QStringLiteral("The File is exists,replace it?");
        const QString exit = QStringLiteral("Do you wish to exit program?");
        QTest::newRow("new, no save")
            << 1 << QList<int>{no} << QStringList() << QStringList{save} << false << false;
        QTest::newRow("new, saved")
            << 1 << QList<int>{yes} << QStringList{"out.dat"} << QStringList{save} << false << true;
        QTest::newRow("new, save cancelled")
            << 1 << QList<int>{yes} << QStringList{""} << QStringList{save} << true << false;
        // Yes to saving, then a refusal to replace old.dat, leaves the edit in place and old.dat
        // untouched.
        QTest::newRow("new, replace refused") << 1 << QList<int>{yes, no} << QStringList{"old.dat"}
                                              << QStringList{save, exists} << true << false;
        QTest::newRow("open, save cancelled")
            << 2 << QList<int>{yes} << QStringList{""} << QStringList{save} << true << false;
        QTest::newRow("exit refused")
            << 7 << QList<int>{no} << QStringList() << QStringList{exit} << true << false;
        // Both questions are answered Yes, yet cancelling the save dialog stops the exit, so the
        // window must stay visible.
        QTest::newRow("exit, save cancelled") << 7 << QList<int>{yes, yes} << QStringList{""}
                                              << QStringList{exit, save} << true << false;
    }

    void questionsBeforeReplacingTheImage() {
        QFETCH(int, command);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, files);
        QFETCH(QStringList, asked);
        QFETCH(bool, keep);
        QFETCH(bool, saved);
        WriteFile(Path("old.dat"), "old");
        Edit();
        for (int answer : answers)
            TMessageBoxSeam::QueueAnswer(answer);
        for (const QString& file : files)
            TFileDialog::QueueFileName(file.isEmpty() ? file : Path(file));
        // Spares that a command going too far would take instead of waiting on a real window.
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        // The spare file name is old.dat, so any save the row did not expect would overwrite it,
        // and the content check below catches that.
        TFileDialog::QueueFileName(Path("old.dat"));
        Frm->RunCommand(command);

        // Compares the whole list, so a missing question or an extra one fails the row.
        QCOMPARE(ShownTexts(), asked);
        QCOMPARE(EditKept(), keep);
        QCOMPARE(Db->Document.Modified(), keep);
        QVERIFY(Frm->isVisible());
        // old.dat must still hold its three bytes on every row, including the ones that are
        // refused.
        QCOMPARE(ReadFile(Path("old.dat")), QByteArray("old"));
        QCOMPARE(QFileInfo::exists(Path("out.dat")), saved);
        // The caption carries no file name because no row saves under a name the window keeps.
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE"));
    }

    void saveAskedForAName() {
        // Onto an existing file, refused: nothing is written and no name is taken.
        WriteFile(Path("old.dat"), "old");
        // No name has been given yet, so the command asks for one and the existing file then
        // raises the replace question.
        TFileDialog::QueueFileName(Path("old.dat"));
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        Frm->RunCommand(3);
        QCOMPARE(ReadFile(Path("old.dat")), QByteArray("old"));
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE"));

        // Replaced: the file holds the image and names the window; a second Save asks nothing.
        Edit();
        TFileDialog::QueueFileName(Path("old.dat"));
        TMessageBoxSeam::QueueAnswer(MessageResult::Yes);
        Frm->RunCommand(3);
        // A successful save writes a complete data file of DataFileSize bytes.
        QCOMPARE(ReadFile(Path("old.dat")).size(), DataFileSize);
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE [%1]").arg(Path("old.dat")));
        QVERIFY(!Db->Document.Modified());
        TMessageBoxSeam::TakeShown();
        // Marks the image modified without editing it, so the second save has something to write
        // and must reuse the remembered name.
        Db->Document.SetModified(true);
        Frm->RunCommand(3);
        // With the name already known, the second save asks no question and opens no dialog.
        QVERIFY(ShownTexts().isEmpty());
        QVERIFY(!Db->Document.Modified());
    }

    void saveAsKeepsTheFileWhenNothingIsWritten() {
        TFileDialog::QueueFileName(Path("a.dat"));
        Frm->RunCommand(3);
        Edit();
        // Cancelling Save As must neither drop the remembered name nor clear the modified flag.
        TFileDialog::QueueFileName(QString());
        Frm->RunCommand(4);
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE [%1]").arg(Path("a.dat")));
        QVERIFY(Db->Document.Modified());

        TFileDialog::QueueFileName(Path("b.dat"));
        Frm->RunCommand(4);
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE [%1]").arg(Path("b.dat")));
        // A completed Save As both renames the window and clears the modified flag.
        QVERIFY(QFileInfo::exists(Path("b.dat")) && !Db->Document.Modified());
    }

    void failedSaveKeepsCaptionAndChanges() {
        Edit();
        // The folder does not exist, so the write fails and the program shows one message,
        // answered by the queued Ok.
        TFileDialog::QueueFileName(Path("missing/folder/x.dat"));
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        Frm->RunCommand(3);
        QCOMPARE(TMessageBoxSeam::TakeShown().size(), size_t(1));
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE"));
        // A failed save must keep both the unsaved flag and the edit.
        QVERIFY(Db->Document.Modified() && EditKept());
    }

    void openAcceptedAndRejected() {
        Edit();
        QString error;
        QVERIFY(SaveDataFile(Db->All, Path("good.dat"), &error));
        Db->Document.MarkSaved(); // as Save does
        QByteArray bytes = ReadFile(Path("good.dat"));
        // alien.dat is good.dat with the four bytes from offset 1 overwritten, which the program
        // must refuse when opening it.
        bytes.replace(1, 4, "ZZZZ");
        WriteFile(Path("alien.dat"), bytes);
        // The image was just marked saved, so New asks nothing and empties channel 1.
        Frm->RunCommand(1); // a clean image without channel 1
        QVERIFY(!EditKept());

        TFileDialog::QueueFileName(Path("good.dat"));
        const QPointer<TfChsInfo> before = Grids().value(0);
        Frm->RunCommand(2);
        QVERIFY(EditKept() && !Db->Document.Modified());
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE [%1]").arg(Path("good.dat")));
        // Opening a file destroys the old grid and puts a single new one in its place.
        QVERIFY(!before);
        QCOMPARE(Grids().size(), 1);

        // Leaves nothing to save, so Open asks no question and the only queued answer, Ok, closes
        // the error message.
        Db->Document.SetModified(false);
        TFileDialog::QueueFileName(Path("alien.dat"));
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        Frm->RunCommand(2);
        QCOMPARE(ShownTexts(), QStringList{"Model Type Wrong."});
        QCOMPARE(Frm->windowTitle(), QStringLiteral("ZP-407NE"));
        // The rejected file leaves the image that was opened before it in place.
        QVERIFY(EditKept());
    }

    // Print does nothing, yet a half-typed cell of the grid is committed first.
    void commandCommitsTheGridCell() {
        auto* grid = Grids().value(0)->findChild<QTableView*>(QStringLiteral("gvChs"));
        // The window must be active for the grid and its editor to take the focus.
        Frm->activateWindow();
        grid->setFocus();
        // Row 0 is channel 1 and column 1 is its RX frequency, the column undoAndRedo names in its
        // Undo text.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("145.5"));
        // Until a command runs, the typed text sits only in the editor and the image has no
        // channel 1.
        QVERIFY(!EditKept());
        Frm->RunCommand(17); // Key Function, which does nothing else
        QVERIFY(EditKept() && Db->Document.Modified());
        QVERIFY(ShownTexts().isEmpty());
    }

    // An edit of channels elsewhere refreshes the grid in place; a whole new image gives a
    // fresh grid.
    void documentNotices() {
        const QPointer<TfChsInfo> grid = Grids().value(0);
        auto* table = grid->findChild<QTableView*>(QStringLiteral("gvChs"));
        // The change names channels 1 and 2, so the grid refreshes those rows in place rather than
        // being rebuilt.
        Db->Document.Edit(TImageChange::Channels(1, 2),
                          [](TALL& all) { NewChannel(all, 2, QStringLiteral("146.00000")); });
        QVERIFY(grid && Db->Document.Modified());
        QCOMPARE(Text(table, 1, 1), QStringLiteral("146.00000"));
        // Replacing the whole image, even with the same content, closes the grid and opens a fresh
        // one.
        Db->Document.Replace(Db->All, true);
        QVERIFY(!grid);
        QCOMPARE(Grids().size(), 1);
    }

    // Edits in the grid are steps that Undo takes back and Redo does again, named in the Edit
    // menu; undoing to the state of the last save leaves nothing to save.
    void undoAndRedo() {
        auto* table = Grids().value(0)->findChild<QTableView*>(QStringLiteral("gvChs"));
        const auto type = [table](int row, int column, const QString& text) {
            table->setCurrentIndex(table->model()->index(row, column));
            table->edit(table->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            // Because the text comes selected, one Backspace empties the cell before the new text
            // is typed.
            QTest::keyClick(editor, Qt::Key_Backspace); // the cell's text comes selected
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view commits an Enter in a queued call
        };
        type(0, 1, QStringLiteral("145.5"));
        // Each Enter-committed cell is one undo step, so this gives two steps: RX, then TX.
        type(0, 2, QStringLiteral("146"));
        QCOMPARE(Text(table, 0, 2), QStringLiteral("146.00000"));
        QAction* undo = Action("nUndo");
        QAction* redo = Action("nRedo");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Channel 1 TX Frequency"));
        QVERIFY(!redo->isEnabled());

        undo->trigger();
        // Undoing the TX step brings back 145.50000, the TX value the grid showed after the RX
        // edit.
        QCOMPARE(Text(table, 0, 2), QStringLiteral("145.50000"));
        QVERIFY(Db->Document.Modified());
        undo->trigger();
        QCOMPARE(Text(table, 0, 1), QString());
        // After both undos the image matches the last saved state, so it is no longer modified and
        // Undo is disabled.
        QVERIFY(!EditKept() && !Db->Document.Modified() && !undo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("R&edo Channel 1 RX Frequency"));

        redo->trigger();
        redo->trigger();
        QCOMPARE(Text(table, 0, 2), QStringLiteral("146.00000"));
        QVERIFY(Db->Document.Modified());
        // New starts a fresh history.
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        Frm->RunCommand(Command::New);
        // Both actions are disabled because New clears the history.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    }

    // Import asks before overwriting a channel, is one undoable step and reports refused rows;
    // export writes the present channels.
    void csvImportAndExport() {
        Db->Document.Edit(TImageChange::Channel(2),
                          [](TALL& all) { NewChannel(all, 2, QStringLiteral("145.00000")); });
        WriteFile(Path("in.csv"), "Location,Frequency,Name,Tone,rToneFreq\n"
                                  "2,146.5,NEW,Tone,100.0\n3,146.6,X\n4,999,Y\n");
        auto* table = Grids().value(0)->findChild<QTableView*>(QStringLiteral("gvChs"));
        const auto import = [&](std::initializer_list<int> answers) {
            TFileDialog::QueueFileName(Path("in.csv"));
            for (int answer : answers)
                TMessageBoxSeam::QueueAnswer(answer);
            Frm->RunCommand(Command::ImportCsv);
            return ShownTexts();
        };
        // Answering No to the overwrite question aborts the whole import, so channel 3 stays empty
        // too, not only channel 2.
        QCOMPARE(import({MessageResult::No}),
                 QStringList{"Channels 2 already hold data. Overwrite them?"});
        QCOMPARE(Text(table, 1, 1), QStringLiteral("145.00000"));
        QVERIFY(Text(table, 2, 1).isEmpty());

        // The Ok closes the report listing the refused line.
        QCOMPARE(import({MessageResult::Yes, MessageResult::Ok}),
                 (QStringList{"Channels 2 already hold data. Overwrite them?",
                              "2 of 3 rows taken.\nLine 4: Frequency \"999\" is outside the "
                              "enabled bands"}));
        QCOMPARE(Text(table, 1, 1), QStringLiteral("146.50000"));
        QCOMPARE(Text(table, 2, 1), QStringLiteral("146.60000"));
        QAction* undo = Action("nUndo");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Import CSV"));
        // A single Undo takes back the whole import, restoring channel 2 and emptying channel 3.
        undo->trigger();
        QCOMPARE(Text(table, 1, 1), QStringLiteral("145.00000"));
        QVERIFY(Text(table, 2, 1).isEmpty());

        // Redo restores the import, so the export sees channels 2 and 3.
        Action("nRedo")->trigger();
        TFileDialog::QueueFileName(Path("out.csv"));
        Frm->RunCommand(Command::ExportCsv);
        const QList<QByteArray> lines = ReadFile(Path("out.csv")).split('\n');
        // split('\n') leaves an empty element after the final line break, so four elements mean
        // the header plus two channels.
        QCOMPARE(lines.size(), 4); // the header, channels 2 and 3, nothing after the last CRLF
        QVERIFY(lines[1].startsWith("2,NEW,146.500000,,0.000000,Tone,100.0,"));
    }

    // The real dialog: band 2 (136-174 MHz, channel 1's band) is switched off and OK pressed.
    // A new image for that choice is made only when every question lets it; on any other path
    // the state, the image and the status bar stay as they were.
    // The Edit menu's channel commands act on the grid's chosen rows, Ctrl+Down through the
    // menu's shortcut, and the channel edit window follows the moved channel. Without a grid a
    // command only opens one.
    void channelCommands() {
        Db->Document.Edit(TImageChange::Channels(1, 2), [](TALL& all) {
            NewChannel(all, 1, QStringLiteral("145.00000"));
            NewChannel(all, 2, QStringLiteral("146.00000"));
        });
        auto* table = Grids().value(0)->findChild<QTableView*>(QStringLiteral("gvChs"));
        const auto rx = [table](int row) { return Text(table, row, 1); };
        table->selectRow(0);
        // Rows 0 and 1 (channels 1 and 2) are both selected, so the command moves them together.
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Frm->RunCommand(Command::MoveChannelsDown);
        QCOMPARE(QStringList({rx(0), rx(1), rx(2)}), QStringList({"", "145.00000", "146.00000"}));
        // The channel edit window opens on the current channel, which shows 145.00000 here.
        Frm->RunCommand(Command::ChannelEdit);
        auto* channelRx = Frm->findChild<QLineEdit*>(QStringLiteral("cxRxSv"));
        QCOMPARE(channelRx->text(), QStringLiteral("145.00000"));

        Frm->activateWindow();
        // The shortcut works only while the window is active, so the key press waits for it.
        QVERIFY(QTest::qWaitForWindowActive(Frm.get()));
        QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(QStringList({rx(1), rx(2), rx(3)}), QStringList({"", "145.00000", "146.00000"}));
        // After the second move, channel 1's data sits at channel 3, and the current channel
        // follows it there.
        QCOMPARE(Db->Document.CurrentChannel(), 3);
        QCOMPARE(channelRx->text(), QStringLiteral("145.00000"));
        // The Undo text names the moved span, "2–3", after the first move.
        QCOMPARE(Action("nUndo")->text(), QStringLiteral("&Undo Move Down 2\u20133"));

        Frm->CloseChildren();
        // With every child window closed, the command only opens a grid and deletes nothing, so
        // row 2 still holds 145.00000.
        Frm->RunCommand(Command::DeleteChannels);
        QCOMPARE(Grids().size(), 1);
        QCOMPARE(Text(Grids().value(0)->findChild<QTableView*>(QStringLiteral("gvChs")), 2, 1),
                 QStringLiteral("145.00000"));
    }

    void modelChoice_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers"); // ClearData, then SaveProgram
        QTest::addColumn<bool>("keep");
        // Cancelling the dialog asks nothing and keeps the modified image.
        QTest::newRow("cancelled") << false << true << QList<int>{} << true;
        // An unmodified image is replaced at once, without questions.
        QTest::newRow("unmodified: new at once") << true << false << QList<int>{} << false;
        QTest::newRow("clear refused") << true << true << QList<int>{MessageResult::No} << true;
        QTest::newRow("clear, then no save")
            << true << true << QList<int>{MessageResult::Yes, MessageResult::No} << false;
        QTest::newRow("clear, save wanted, save dialog cancelled")
            << true << true << QList<int>{MessageResult::Yes, MessageResult::Yes} << true;
    }

    void modelChoice() {
        QFETCH(bool, accepted);
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(bool, keep);
        Edit();
        // The modified flag is set per row after the edit, so channel 1 exists on every row
        // whether or not the image counts as unsaved.
        Db->Document.SetModified(modified);
        const TALL before = Db->All;
        const QString bandsShown = Panel(5);
        for (int answer : answers)
            TMessageBoxSeam::QueueAnswer(answer);
        // Any save dialog the path reaches is cancelled.
        TFileDialog::QueueFileName(QString());
        TModalDialog::QueueDriver([accepted](QDialog& dialog) {
            // Unchecks the box for band 2 (the band of channel 1) before OK or Cancel is pressed.
            dialog.findChild<QCheckBox*>(QStringLiteral("cxUse_2"))->click();
            dialog
                .findChild<QPushButton*>(accepted ? QStringLiteral("btnOk")
                                                  : QStringLiteral("btnCancel"))
                ->click();
        });
        Frm->RunCommand(30);
        // The count of messages shown must equal the answers queued, so an extra or skipped
        // question fails the row.
        QCOMPARE(TMessageBoxSeam::TakeShown().size(), size_t(answers.size()));
        QCOMPARE(EditKept(), keep);
        if (!keep) {
            // On the paths that make a new image, channel 1 is gone and only the first band bit
            // remains enabled.
            QCOMPARE(Db->All.BandEnable, uint8_t(0x01));
            return;
        }
        // On every other path, the image bytes, the band settings, the model code and the
        // status-bar panel must match what they were before.
        QVERIFY(Db->All.Image == before.Image);
        QCOMPARE(Db->All.BandEnable, before.BandEnable);
        QCOMPARE(Db->All.ModelCode, before.ModelCode);
        QCOMPARE(Db->All.Bands[1].Low, before.Bands[1].Low);
        QCOMPARE(Panel(5), bandsShown);
        // Channel 1 is still in an enabled band: reading it moves nothing.
        TChannel channel;
        QVERIFY(ReadChannel(Db->All, 1, channel));
        // Channel 1 keeps its 145 MHz frequency because band 2 was never switched off in the
        // image.
        QCOMPARE(channel.RxFreq, 145.0);
    }

    void languageChange() {
        // Writes a language file of its own over the folder's Chinese.Ini so the test can expect
        // exact texts.
        WriteFile(Path("Chinese.Ini"), "[Language]\nConfirmation=Bestaetigung\n"
                                       "[fMainFrm]\nN1.Caption=&Neu\nlCom.Caption=Anschluss \n"
                                       "nInfo.Hint=Funkinfo\n"
                                       "nChInfo.Hint=Speicherkanalinformationen aller Kanaele\n");
        Edit();
        const QPointer<TfChsInfo> grid = Grids().value(0);
        TModalDialog::QueueDriver([](QDialog& dialog) {
            // Picks the second language in the dialog and confirms it.
            dialog.findChild<QRadioButton*>(QStringLiteral("cxLang1"))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Frm->RunCommand(32);
        QCOMPARE(Db->Settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(Db->Language.Confirmation, QStringLiteral("Bestaetigung"));
        QCOMPARE(Action("N1")->text(), QStringLiteral("&Neu"));
        // The panel joins the caption and the port, and the caption's trailing space from the file
        // does not appear between them.
        QCOMPARE(Panel(3), QStringLiteral("AnschlussCOM1"));
        QCOMPARE(Frm->findChild<QTreeWidget*>()->topLevelItem(0)->child(0)->text(0),
                 QStringLiteral("Funkinfo"));
        QCoreApplication::processEvents(); // the splitter lays the tree out anew
        QVERIFY(TreeTextsWhole());
        // Changing the language rebuilds the grid, yet the unsaved edit is still pending, as
        // checked below.
        QVERIFY(!grid);
        QCOMPARE(Grids().size(), 1);
        QVERIFY(Db->Document.Modified()); // the edit made before the change is still to be saved
    }

    void treeDoubleClick() {
        auto* tree = Frm->findChild<QTreeWidget*>(QStringLiteral("cxTree"));
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QTreeWidgetItem* channels = root->child(2);
        // The tree nodes carry numbers in UserRole; the test pins the values of the root and the
        // channel node.
        QCOMPARE(root->data(0, Qt::UserRole).toInt(), 16);
        QCOMPARE(channels->data(0, Qt::UserRole).toInt(), 11);
        QVERIFY(root->child(0)->flags() & Qt::ItemIsEnabled); // radio information

        Frm->RunCommand(54);
        // QTRY waits, because the grid may close only after queued events are processed.
        QTRY_COMPARE(Grids().size(), 0);
        // A double click acts only on the current node, so a click on any other node opens
        // nothing.
        emit tree->itemDoubleClicked(channels, 0); // not the selected node
        QCOMPARE(Grids().size(), 0);
        tree->setCurrentItem(channels);
        emit tree->itemDoubleClicked(channels, 0);
        QCOMPARE(Grids().size(), 1);
        tree->setCurrentItem(root); // the root shows the radio information
        emit tree->itemDoubleClicked(root, 0);
        // Double-clicking the root opens the radio information window, fInfoMsg.
        QVERIFY(Frm->findChild<QWidget*>(QStringLiteral("fInfoMsg")));
    }

    void viewToggles() {
        auto* pTree = Frm->findChild<QWidget*>(QStringLiteral("pTree"));
        auto* tbar = Frm->findChild<QToolBar*>(QStringLiteral("tbar"));
        // T4 toggles the tree panel each time it is triggered.
        Action("T4")->trigger();
        QVERIFY(pTree->isHidden());
        Action("T4")->trigger();
        QVERIFY(!pTree->isHidden());
        // The panel's own TreeHide button hides it as well.
        Frm->findChild<QAbstractButton*>(QStringLiteral("TreeHide"))->click();
        QVERIFY(pTree->isHidden());

        Action("nCool")->trigger();
        // nCool and nBar are checkable, and their checked state follows whether the toolbar and
        // the status bar are shown.
        QVERIFY(!Action("nCool")->isChecked() && tbar->isHidden());
        Action("nBar")->trigger();
        QVERIFY(!Action("nBar")->isChecked() && Frm->statusBar()->isHidden());
        Action("nBar")->trigger();
        QVERIFY(Action("nBar")->isChecked() && !Frm->statusBar()->isHidden());
    }

    void exitWritesSettings() {
        Edit();
        Db->Settings.PortName = QStringLiteral("COM4");
        TMessageBoxSeam::QueueAnswer(MessageResult::Yes);
        // Yes to the exit question, then No to the save question, so the window closes without
        // saving.
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        QVERIFY(Frm->close());
        QCOMPARE(ShownTexts(),
                 QStringList({"Do you wish to exit program?", "Do you wish to save the changes?"}));
        // Settings are written to the program folder on exit, including the port changed in
        // memory, even though the image was not saved.
        QVERIFY(ReadFile(Path("SysInfo.Ini")).contains("Com=COM4"));
    }

    // Asked to end from outside (a logout, `kill`): no exit question, but unsaved changes are
    // still offered; a save that does not happen keeps the program open, and a later close asks
    // whether to exit again.
    void endAskedForFromOutside() {
        Edit();
        TMessageBoxSeam::QueueAnswer(MessageResult::Yes);
        TFileDialog::QueueFileName(QString()); // the save dialog is cancelled
        // An outside request skips the exit question and goes straight to offering a save; the
        // cancelled save dialog keeps the window open.
        Frm->CloseOnRequest();
        QVERIFY(Frm->isVisible());
        QCOMPARE(ShownTexts(), QStringList{"Do you wish to save the changes?"});
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        // A user close still asks whether to exit, and No keeps the window open.
        QVERIFY(!Frm->close());
        QCOMPARE(ShownTexts(), QStringList{"Do you wish to exit program?"});
        TMessageBoxSeam::QueueAnswer(MessageResult::No);
        // This time the save is declined, so the window closes without asking whether to exit.
        Frm->CloseOnRequest();
        QVERIFY(!Frm->isVisible());
        QCOMPARE(ShownTexts(), QStringList{"Do you wish to save the changes?"});
        // Ending on request also writes the settings file with its port entry.
        QVERIFY(ReadFile(Path("SysInfo.Ini")).contains("Com="));
    }
};

QTEST_MAIN(TstMainFrm)
#include "tst_mainfrm.moc"
