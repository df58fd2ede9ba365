/*
 * Drives the assembled program through six function windows, in English and in Chinese, and checks
 * what they have in common. TProgram builds a temporary folder holding both shipped language files
 * and a settings file that picks the language, then creates and shows the database and the main
 * window. Open triggers a menu action and returns the active MDI frame, but only when that frame
 * holds an editor window. ForEachPage runs a check once for each visible tab, and Windows supplies
 * the twelve data rows that three of the tests share. The save test uses TEditorProgram instead
 * and reads the saved bytes back at a given offset.
 */
#include "core/IniFile.h"
#include "tests/support/Accessibility.h"
#include "tests/support/EditorProgram.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TabOrder.h"
#include "ui/main/CommandTable.h"
#include "widgets/EditorWindow.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

// What the function windows share, each opened from its menu in the assembled program: a
// command commits what is typed but not confirmed, every text shows whole, every control is
// named and reached by Tab in the visual order, and each window is named as the tree names it.
class TstFunctionWindows : public QObject {
    Q_OBJECT

    // The program in the first or the second language, with the shipped language files.
    struct TProgram {
        QTemporaryDir Folder;
        // Declared after Folder and before Frm, so it is destroyed after the window that is built
        // on *Db and before the folder it reads.
        std::unique_ptr<TfMaindb> Db;
        std::unique_ptr<TfMainFrm> Frm;

        explicit TProgram(bool chinese) {
            // Both files are copied, so either Language_ID finds its file.
            for (const char* name : {"English.Ini", "Chinese.Ini"})
                QFile::copy(QStringLiteral(ZP_LANGUAGE_FILES "/") + QLatin1String(name),
                            Folder.filePath(QLatin1String(name)));
            TIniFile settings(Folder.filePath(QStringLiteral("SysInfo.Ini")));
            // The bool becomes "0" for the first language or "1" for the second.
            settings.WriteString(QStringLiteral("SysInfo"), QStringLiteral("Language_ID"),
                                 QString::number(int(chinese)));
            // The settings must reach the disk before TfMaindb reads the folder on the next line.
            settings.UpdateFile();
            // The folder path is passed with a trailing slash.
            Db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
            Frm = std::make_unique<TfMainFrm>(*Db);
            // A fixed size makes the fit and tab-order checks see the same layout on every run.
            Frm->resize(1400, 900);
            Frm->show();
            // Lets the show and the first layout finish before any window is opened.
            QCoreApplication::processEvents();
        }

        // Opens the window of a menu item; its MDI frame.
        QMdiSubWindow* Open(const QString& item) {
            Frm->findChild<QAction*>(item)->trigger();
            // Lets the triggered action create and activate its MDI child before the frame is
            // looked up.
            QCoreApplication::processEvents();
            auto* frame =
                qobject_cast<QMdiSubWindow*>(Frm->findChild<QMdiArea*>()->activeSubWindow());
            // Returns null when nothing opened or the active child is not an editor window, so the
            // callers' QVERIFY(frame) fails instead of dereferencing it.
            return frame && qobject_cast<TfEditorWindow*>(frame->widget()) ? frame : nullptr;
        }
    };

    // Each page of the window in turn, for the checks of what is shown.
    static void ForEachPage(QWidget* window, const std::function<void(const QString&)>& check) {
        QTabWidget* tabs = window->findChild<QTabWidget*>();
        // A window without tabs is checked once, with an empty page name in any failure message.
        if (!tabs) return check(QString());
        for (int page = 0; page < tabs->count(); ++page) {
            // Hidden tabs are skipped, so controls the user cannot reach are not judged.
            if (!tabs->isTabVisible(page)) continue;
            // The page is made current first so its controls are shown and laid out when the check
            // runs.
            tabs->setCurrentIndex(page);
            check(tabs->tabText(page));
        }
    }

    static void Windows() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("chinese");
        // Each item yields two rows, for example "nFm English" and "nFm Chinese", which gives
        // twelve rows in all.
        for (const char* item : {"nOpt", "nDTMF", "nFm", "nScan", "nVox", "nInfo"}) {
            QTest::addRow("%s English", item) << QString::fromLatin1(item) << false;
            QTest::addRow("%s Chinese", item) << QString::fromLatin1(item) << true;
        }
    }

private slots:
    // Clears queued file names and answers so one row's leftovers cannot answer the next row's
    // dialogs.
    void cleanup() {
        TFileDialog::Reset();
        TMessageBoxSeam::Reset();
    }

    void typedTextIsSavedByACommand_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("field"); // "gvData": the FM grid's first channel
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("FM channel") << "nFm"
                                    << "gvData"
                                    << "100" << 0x1050 << QByteArray("\xA0\x0F", 2);
        QTest::newRow("FM frequency") << "nFm"
                                      << "cxRx"
                                      << "101.3" << 0x108E << QByteArray("\xD4\x0F", 2);
        QTest::newRow("radio name") << "nOpt"
                                    << "cxOpenMsg"
                                    << "AB" << 0x11C8 << QByteArray("\x21\x22\0", 3);
    }

    // Typed without Enter, then File > Save (Ctrl+S): the file holds what was typed.
    void typedTextIsSavedByACommand() {
        QFETCH(QString, item);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        TEditorProgram program;
        program.Trigger(qPrintable(item));
        QWidget* editor = nullptr;
        if (field == QLatin1String("gvData")) {
            auto* grid = program.Frm->findChild<QTableWidget*>(field);
            // Moves cxChInfo to its page at index 1 before the cell's rectangle is taken, so the
            // click lands on a shown grid.
            program.Frm->findChild<QTabWidget*>(QStringLiteral("cxChInfo"))->setCurrentIndex(1);
            const QRect cell = grid->visualItemRect(grid->item(1, 0));
            // Clicking the cell opens its editor, which takes the focus and is picked up on the
            // next line.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
        } else {
            editor = program.Frm->findChild<QLineEdit*>(field);
            editor->setFocus();
            // Selects the field's text so the keys replace it rather than append to it.
            qobject_cast<QLineEdit*>(editor)->selectAll();
        }
        // No Enter follows, so the text is still uncommitted in the editor when Save runs.
        QTest::keyClicks(editor, keys);
        const QString file = program.Folder.filePath(QStringLiteral("typed.dat"));
        // The save dialog returns this name instead of opening.
        TFileDialog::QueueFileName(file);
        QAction* save = program.Frm->findChild<QAction*>(QStringLiteral("S2"));
        // Confirms that the action triggered here is the one the Ctrl+S shortcut reaches.
        QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        save->trigger();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The data file holds the image from offset 16 on after its 16-byte header.
        QCOMPARE(saved.readAll().mid(offset, stored.size()), stored);
        // Saving clears the modified flag, which shows the typed text was committed before the
        // save and not after it.
        QVERIFY(!program.Db.Document.Modified());
    }

    void textsShowWhole_data() { Windows(); }

    void textsShowWhole() {
        QFETCH(QString, item);
        QFETCH(bool, chinese);
        TProgram program(chinese);
        QMdiSubWindow* frame = program.Open(item);
        QVERIFY(frame);
        ForEachPage(frame->widget(), [&](const QString& page) {
            // Collects the texts in the frame that are not shown whole, and the page name labels
            // any failure.
            const QStringList cut = ShownTexts::CutTexts(frame);
            QVERIFY2(cut.isEmpty(), qPrintable(page + ": " + cut.join(QStringLiteral("; "))));
        });
    }

    void controlsNamedAndReachable_data() { Windows(); }

    void controlsNamedAndReachable() {
        QFETCH(QString, item);
        QFETCH(bool, chinese);
        TProgram program(chinese);
        QMdiSubWindow* frame = program.Open(item);
        QVERIFY(frame);
        QWidget* window = frame->widget();
        ForEachPage(window, [&](const QString& page) {
            // Each of the three checks runs on every visible page, because controls on hidden
            // pages are laid out differently.
            const QStringList unnamed = Accessibility::UnnamedControls(window);
            QVERIFY2(unnamed.isEmpty(), qPrintable(page + ": " + unnamed.join(", ")));
            const QStringList repeated = Accessibility::DuplicateMnemonics(window);
            QVERIFY2(repeated.isEmpty(), qPrintable(page + ": " + repeated.join(", ")));
            const QStringList faults = TabOrder::Faults(window);
            QVERIFY2(faults.isEmpty(), qPrintable(page + ": " + faults.join(", ")));
        });
    }

    void captionsAreTheTreeNames_data() { Windows(); }

    // The window is called as the tree and the menu call it (letter case aside).
    void captionsAreTheTreeNames() {
        QFETCH(QString, item);
        QFETCH(bool, chinese);
        TProgram program(chinese);
        QAction* action = program.Frm->findChild<QAction*>(item);
        QString treeName;
        const QTreeWidgetItem* root =
            program.Frm->findChild<QTreeWidget*>(QStringLiteral("cxTree"))->topLevelItem(0);
        // The tree node is found by matching the action's status tip; if nothing matches, treeName
        // stays empty and the check below fails before the window is opened.
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == action->statusTip()) treeName = root->child(i)->text(0);
        QVERIFY(!treeName.isEmpty());
        QMdiSubWindow* frame = program.Open(item);
        QVERIFY(frame);
        // Both sides are lowered, so the caption and the tree may differ only in letter case.
        QCOMPARE(frame->widget()->windowTitle().toLower(), treeName.toLower());
    }
};

QTEST_MAIN(TstFunctionWindows)
#include "tst_functionwindows.moc"
