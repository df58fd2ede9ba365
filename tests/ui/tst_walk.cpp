#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "core/SysSettings.h"
#include "tests/support/Accessibility.h"
#include "tests/support/FakeLinkClock.h"
#include "tests/support/FakeLinkPort.h"
#include "tests/support/StateFixture.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"
#include "widgets/ModalDialog.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QStringList& Warnings() {
    static QStringList warnings;
    return warnings;
}

// Every warning Qt or the program prints is a fault the walk reports (an ambiguous shortcut
// is only ever told this way).
void RecordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform tells what a desktop's window manager would do.
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (type != QtDebugMsg && type != QtInfoMsg) Warnings() << message;
}

QString StripAmpersands(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The assembled program as its users meet it: every command that opens a window or dialog,
// chosen from its menu, worked and closed with the window's own button; every shortcut of the
// menus while each editor is in use; one path with the keyboard alone; and what a screen reader
// finds in every window, in each shipped language. Controls are found by the names a screen
// reader speaks.
class TstWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TfMaindb> Db;
    std::unique_ptr<TfMainFrm> Frm;
    TFakeLinkClock Clock;
    std::unique_ptr<TFakeLinkPort> Port;

    QString Path(const QString& name) const { return Folder->filePath(name); }

    // The program on a folder with the shipped settings and language files, in the language
    // chosen, channel 1 in use; its window shown and active.
    void Start(int languageId) {
        Folder = std::make_unique<QTemporaryDir>();
        const QString settingsName = QStringLiteral("SysInfo.Ini");
        for (const char* name : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"})
            QVERIFY(QFile::copy(QStringLiteral(ZP_LANGUAGE_FILES "/") + QLatin1String(name),
                                Path(QLatin1String(name))));
        TIniFile settings(Path(settingsName));
        settings.WriteString(QStringLiteral("SysInfo"), QStringLiteral("Language_ID"),
                             QString::number(languageId));
        QVERIFY(settings.UpdateFile());
        Db = std::make_unique<TfMaindb>(Folder->path() + QLatin1Char('/'));
        Frm = std::make_unique<TfMainFrm>(*Db);
        Port = std::make_unique<TFakeLinkPort>(Clock);
        Frm->RadioLink = {Port.get(), &Clock};
        Frm->resize(1400, 900);
        Frm->show();
        Frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frm.get()));
        ReplaceState(*Db, [](TALL& all) { NewChannel(all, 1, QStringLiteral("145.00000")); });
        QCoreApplication::processEvents();
        QVERIFY(SaveDataFile(Db->All, Path(QStringLiteral("other.dat")), nullptr));
    }

    // The file a command that compares with a file is given; the others' dialogs are cancelled.
    QString FileFor(const QAction* item) const {
        return item->objectName() == QLatin1String("nCompareFile")
                   ? Path(QStringLiteral("other.dat"))
                   : QString();
    }

    QList<QMdiSubWindow*> Windows() const { return Frm->findChild<QMdiArea*>()->subWindowList(); }

    // The choosable items of the menus, in menu order.
    QList<QAction*> MenuItems() const {
        QList<QAction*> items;
        for (const TMenuDef& menu : TCommandTable::Menus())
            for (const TMenuItemDef& item : menu.Items) {
                QAction* action =
                    item.Name ? Frm->findChild<QAction*>(QLatin1String(item.Name)) : nullptr;
                if (action && action->isVisible() && action->isEnabled()) items << action;
            }
        return items;
    }

    // The names a screen reader gives the buttons that close a window without more, in the
    // active language.
    QStringList CloseNames(const QString& section) const {
        const TIniFile ini(Path(Db->Settings.LanguageName + QStringLiteral(".Ini")));
        QStringList names;
        // The online test's button is cxClose.
        for (const char* key : {"btnClose", "btnCancel", "cxClose"}) {
            const QString caption = ini.ReadString(
                section, QLatin1String(key) + QStringLiteral(".Caption"),
                QLatin1String(key) == QLatin1String("btnCancel") ? "Cancel" : "Close");
            names << StripAmpersands(caption);
        }
        return names;
    }

    static QAccessibleInterface* Find(QAccessibleInterface* node,
                                      const std::function<bool(QAccessibleInterface*)>& wanted) {
        if (!node || node->state().invisible) return nullptr;
        if (wanted(node)) return node;
        if (node->role() == QAccessible::ComboBox || node->role() == QAccessible::Table)
            return nullptr;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* found = Find(node->child(i), wanted)) return found;
        return nullptr;
    }

    // Types into the first named text field that holds a text: its last character again, so
    // the value stays as it was.
    static void RetypeAField(QWidget* window) {
        QAccessibleInterface* field =
            Find(QAccessible::queryAccessibleInterface(window), [](QAccessibleInterface* node) {
                auto* edit = qobject_cast<QLineEdit*>(node->object());
                return edit && edit->isEnabled() && !edit->isReadOnly() &&
                       !edit->text().isEmpty() && !Accessibility::SpokenName(node).isEmpty();
            });
        if (!field) return;
        auto* edit = static_cast<QLineEdit*>(field->object());
        const QString last = edit->text().right(1);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, last);
    }

    // Presses the window's own button that closes it, found by its spoken name; a window
    // without one is closed with Escape.
    void CloseByItsOwnButton(QWidget* window) {
        const QStringList names = CloseNames(window->objectName());
        QAccessibleInterface* button =
            Find(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* node) {
                return node->role() == QAccessible::PushButton &&
                       names.contains(node->text(QAccessible::Name));
            });
        if (button) {
            QTest::mouseClick(static_cast<QWidget*>(button->object()), Qt::LeftButton);
            Clock.Advance(10000); // a radio dialog closes once its exchange has ended
        } else {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a screen reader misses in the window. Only our own windows are checked; Qt's print
    // dialogs are Qt's.
    static QStringList Unnamed(QWidget* window, const QString& command) {
        if (!window->objectName().startsWith(QLatin1Char('f'))) return {};
        QStringList problems;
        for (const QString& control : Accessibility::UnnamedControls(window))
            problems << command + QStringLiteral(": unnamed ") + control;
        for (const QString& texts : Accessibility::DuplicateMnemonics(window))
            problems << command + QStringLiteral(": one mnemonic for ") + texts;
        return problems;
    }

    // The open dialog gives fileName (none: it is cancelled).
    static void QueueQuietAnswers(const QString& fileName = QString()) {
        TFileDialog::QueueFileName(fileName);
        for (int i = 0; i < 4; ++i)
            TMessageBoxSeam::QueueAnswer(MessageResult::No);
    }

    static void ResetSeams() {
        TModalDialog::Reset();
        TFileDialog::Reset();
        TMessageBoxSeam::Reset();
    }

    // Each key goes where the keyboard's focus is at that moment, as a user's keys do.
    static void TypeKeys(const QString& keys) {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }

    static QStringList Texts(const std::vector<TMessageBoxSeam::TShown>& shown) {
        QStringList texts;
        for (const TMessageBoxSeam::TShown& box : shown)
            texts << box.Text;
        return texts;
    }

private slots:
    void init() {
        Warnings().clear();
        qInstallMessageHandler(RecordWarnings);
    }

    void cleanup() {
        ResetSeams();
        Frm.reset();
        Db.reset();
        Port.reset();
        Folder.reset();
        qInstallMessageHandler(nullptr);
        QVERIFY2(Warnings().isEmpty(), qPrintable(Warnings().join('\n')));
    }

    void everyWindowOpensFromItsMenuAndClosesByItsOwnButton_data() {
        QTest::addColumn<int>("languageId");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }

    void everyWindowOpensFromItsMenuAndClosesByItsOwnButton() {
        QFETCH(int, languageId);
        Start(languageId);
        int walked = 0;
        QStringList unnamed;
        for (QAction* item : MenuItems()) {
            const QString command = item->objectName();
            Frm->CloseChildren();
            bool dialogShown = false;
            TModalDialog::QueueDriver([&](QDialog& dialog) {
                dialogShown = true;
                TMessageBoxSeam::TakeShown(); // the command's own questions before its dialog
                QVERIFY2(dialog.isVisible(), qPrintable(command));
                unnamed << Unnamed(&dialog, command);
                RetypeAField(&dialog);
                CloseByItsOwnButton(&dialog);
                QVERIFY2(!dialog.isVisible(), qPrintable(command + QStringLiteral(" stays open")));
                const QStringList asked = Texts(TMessageBoxSeam::TakeShown());
                QVERIFY2(asked.isEmpty(),
                         qPrintable(command + QStringLiteral(": ") + asked.join(", ")));
            });
            QueueQuietAnswers(FileFor(item));
            item->trigger();
            QCoreApplication::processEvents();
            const QStringList asked = Texts(TMessageBoxSeam::TakeShown());
            ResetSeams();
            if (QTest::currentTestFailed()) return;
            if (dialogShown) {
                ++walked;
                QVERIFY(Frm->isVisible());
                continue;
            }
            if (Windows().size() != 1) continue; // the command opens no window
            ++walked;
            QVERIFY2(asked.isEmpty(),
                     qPrintable(command + QStringLiteral(": ") + asked.join(", ")));
            QMdiSubWindow* frame = Windows().constFirst();
            QVERIFY2(frame->isVisible() && frame->widget()->isVisible(), qPrintable(command));
            unnamed << Unnamed(frame->widget(), command);
            RetypeAField(frame->widget());
            for (int i = 0; i < 4; ++i)
                TMessageBoxSeam::QueueAnswer(MessageResult::No);
            CloseByItsOwnButton(frame->widget());
            const QStringList closing = Texts(TMessageBoxSeam::TakeShown());
            ResetSeams();
            QVERIFY2(closing.isEmpty(),
                     qPrintable(command + QStringLiteral(" asked: ") + closing.join(", ")));
            QVERIFY2(Windows().isEmpty(), qPrintable(command + QStringLiteral(" left a frame")));
            QVERIFY(Frm->isVisible());
        }
        // The editors, the radio and setup dialogs, about, help, printing and the differences.
        QVERIFY2(walked >= 19, qPrintable(QString::number(walked)));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    }

    // The program's shortcuts reach their commands in every editor; Ctrl+Up and Ctrl+Down move
    // channels only from the grid.
    void shortcutsReachTheirCommandsInEveryEditor() {
        Start(0);
        const auto open = [](QAction* opener) {
            TModalDialog::QueueDriver([](QDialog&) {});
            QueueQuietAnswers();
            opener->trigger();
            ResetSeams();
        };
        for (QAction* opener : MenuItems()) {
            Frm->CloseChildren();
            open(opener);
            if (Windows().size() != 1) continue;
            const QPointer<QWidget> editor = Windows().constFirst()->widget();
            const bool grid = editor->objectName() == QLatin1String("fChsInfo");
            for (QAction* item : MenuItems()) {
                if (item->property("designedShortcut").value<QKeySequence>().isEmpty()) continue;
                if (!editor) open(opener);
                QMdiSubWindow* frame = Windows().constLast();
                // A desktop gives the main window back its activation after a dialog.
                Frm->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(Frm.get()));
                Frm->findChild<QMdiArea*>()->setActiveSubWindow(frame);
                frame->widget()->setFocus();
                const QKeyCombination key =
                    item->property("designedShortcut").value<QKeySequence>()[0];
                QSignalSpy triggered(item, &QAction::triggered);

                TModalDialog::QueueDriver([](QDialog&) {});
                QueueQuietAnswers();
                QTest::keyClick(frame->widget(), key.key(), key.keyboardModifiers());
                QCoreApplication::processEvents();
                ResetSeams();
                const bool moves = item->objectName() == QLatin1String("nMoveUp") ||
                                   item->objectName() == QLatin1String("nMoveDown");
                QVERIFY2(
                    triggered.count() == (moves && !grid ? 0 : 1),
                    qPrintable(item->objectName() + QStringLiteral(" in ") + opener->objectName()));
            }
        }
        QVERIFY(Warnings().isEmpty());
    }

    // Open a file, move in the grid and type a frequency, change a name in Channel Edit opened
    // by its mnemonic, close it and save: all with the keyboard.
    void keyboardOnly() {
        Start(0);
        const QString name = Path(QStringLiteral("walk.dat"));
        TALL opened = Db->All;
        NewChannel(opened, 2, QStringLiteral("146.00000"));
        QString error;
        QVERIFY2(SaveDataFile(opened, name, &error), qPrintable(error));

        // A message the path does not expect is recorded, not waited on.
        for (int i = 0; i < 4; ++i)
            TMessageBoxSeam::QueueAnswer(MessageResult::No);
        TFileDialog::QueueFileName(name);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Frm.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Db->Document.FileName(), name);
        QCoreApplication::processEvents();

        auto* grid = Frm->findChild<QTableView*>(QStringLiteral("gvChs"));
        QVERIFY2(grid && grid->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 2);
        TypeKeys(QStringLiteral("446.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits an Enter in a queued call
        QCOMPARE(Db->Document.CurrentChannel(), 3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
        QCoreApplication::processEvents();
        // A desktop gives the main window back its activation when the menu closes.
        Frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frm.get()));
        QWidget* edit = Windows().constLast()->widget();
        QCOMPARE(edit->objectName(), QStringLiteral("fChsEdit"));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), 500);
        QWidget* nameField = nullptr;
        for (int i = 0; i < 40 && !nameField; ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY2(
                at && edit->isAncestorOf(at),
                qPrintable(QStringLiteral("the focus left Channel Edit: ") +
                           (at ? at->objectName() + at->metaObject()->className() : QString())));
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(at);
            if (Accessibility::SpokenName(field) == QLatin1String("CH Name"))
                nameField = at;
            else
                QTest::keyClick(at, Qt::Key_Tab);
        }
        QVERIFY(nameField);
        TypeKeys(QStringLiteral("WALK"));
        QTest::keyClick(nameField, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Windows().size(), 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Db->Document.Modified());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), DataFileBytes(Db->All));
        TALL saved;
        QVERIFY(LoadDataFile(Db->MacList, saved, name, &error) == TLoadResult::Accepted);
        TChannel channel;
        QVERIFY(ReadChannel(saved, 3, channel));
        QCOMPARE(channel.RxFreq, 446.5);
        QCOMPARE(channel.Name.trimmed(), QStringLiteral("WALK"));
        QCOMPARE(Texts(TMessageBoxSeam::TakeShown()), QStringList());
    }

    // An editor opened while the others are maximised opens maximised in the whole work area.
    void editorOpensMaximisedAmongMaximised() {
        Start(0);
        Windows().constFirst()->showMaximized();
        Frm->findChild<QAction*>(QStringLiteral("nChEdit"))->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* edit = Windows().constLast();
        QCOMPARE(edit->widget()->objectName(), QStringLiteral("fChsEdit"));
        QVERIFY(edit->isMaximized());
        QCOMPARE(edit->geometry(), Frm->findChild<QMdiArea*>()->viewport()->rect());
    }

    // A window larger than the work area can be scrolled into view, down to its last button.
    void largeWindowScrolls() {
        Start(0);
        Frm->resize(640, 360);
        Frm->findChild<QAction*>(QStringLiteral("nBatch"))->trigger();
        QCoreApplication::processEvents();
        auto* area = Frm->findChild<QMdiArea*>();
        QMdiSubWindow* batch = Windows().constLast();
        QVERIFY(batch->geometry().bottom() > area->viewport()->height());
        QVERIFY(area->verticalScrollBar()->isVisible());
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->maximum());
        auto* cancel = batch->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        const QRect shown(cancel->mapTo(area->viewport(), QPoint()), cancel->size());
        QVERIFY2(area->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(area->viewport()->width())
                                .arg(area->viewport()->height())));
    }

    // A change of language reaches the texts Qt draws itself, such as a message box's buttons.
    void languageChangeReachesQtTexts() {
        Start(0);
        TModalDialog::QueueDriver([](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("cxLang1"))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Frm->findChild<QAction*>(QStringLiteral("nLanguage"))->trigger();
        QCOMPARE(Db->Settings.LanguageName, QStringLiteral("Chinese"));
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    }

    // The main window: its controls are named, each menu's mnemonics lead to one item.
    void mainWindowNamed_data() { everyWindowOpensFromItsMenuAndClosesByItsOwnButton_data(); }

    void mainWindowNamed() {
        QFETCH(int, languageId);
        Start(languageId);
        Frm->CloseChildren();
        const QStringList unnamed = Accessibility::UnnamedControls(Frm.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QStringList twice;
        for (QMenu* menu : Frm->menuBar()->findChildren<QMenu*>())
            twice << Accessibility::DuplicateMnemonics(menu);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(", ")));
    }
};

QTEST_MAIN(TstWalk)
#include "tst_walk.moc"
