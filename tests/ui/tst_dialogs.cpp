// The dialogs as keyboard and screen-reader users meet them, in both shipped languages and with
// a font twice the usual size: every control named, mnemonics unique, Tab in reading order,
// every text whole, and Escape closing without a change.

#include "core/Maindb.h"
#include "core/Messages.h"
#include "tests/support/Accessibility.h"
#include "tests/support/FakeLinkClock.h"
#include "tests/support/FakeLinkPort.h"
#include "ui/link/ReadRadio.h"
#include "ui/link/SetPort.h"
#include "ui/link/TestFrm.h"
#include "ui/link/WriteRadio.h"
#include "ui/setup/Model.h"
#include "ui/setup/SetLanguage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A started program in a folder of its own whose COM1 is the fake port, in the chosen language.
struct TBench {
    // Removed with the bench, so the settings file, the language file and whatever the program
    // writes stay out of other rows' way.
    QTemporaryDir Folder;
    std::unique_ptr<TfMaindb> Db;
    TFakeLinkClock Clock;
    TFakeLinkPort Port{Clock};

    // On a failed write or copy the constructor returns early and leaves Db null; dialogs() checks
    // that before it uses the bench.
    explicit TBench(const QString& language) {
        QFile settings(Folder.filePath(QStringLiteral("SysInfo.Ini")));
        if (!settings.open(QIODevice::WriteOnly)) return;
        settings.write("[Ports]\nCOM1=/dev/fake\n");
        settings.close();
        const QString file = language + QStringLiteral(".Ini");
        if (!QFile::copy(QStringLiteral(ZP_LANGUAGE_FILES "/") + file, Folder.filePath(file)))
            return;
        // The folder path is passed with a trailing slash, so the program finds SysInfo.Ini and
        // the copied language file directly inside it.
        Db = std::make_unique<TfMaindb>(Folder.path() + QLatin1Char('/'));
        Db->BuildStartImage();
        Db->NewImage();
        Db->Settings.PortName = QStringLiteral("COM1");
        Db->Settings.LanguageName = language;
        // English gets index 0 and any other language gets 1, so "Chinese" is 1.
        Db->Settings.LanguageIndex = language == QLatin1String("English") ? 0 : 1;
        // Fills Db->Language from the copied file, so the dialogs show their texts in the row's
        // language.
        LoadMessages(Db->Settings.Places.LanguageFile(language), Db->Language);
    }
};

// What a dialog closed with Escape must leave as it was.
struct TState {
    QString PortName;
    QString LanguageName;
    int LanguageIndex;
    uint8_t BandEnable;
    QString ModelCode;
    // The whole image is kept, so a change to any single byte makes the states unequal.
    std::array<uint8_t, ImageSize> Image;
    bool Modified;

    explicit TState(const TfMaindb& db)
        : PortName(db.Settings.PortName), LanguageName(db.Settings.LanguageName),
          LanguageIndex(db.Settings.LanguageIndex), BandEnable(db.All.BandEnable),
          ModelCode(db.All.ModelCode), Image(db.All.Image), Modified(db.Document.Modified()) {}
    // Compares every field in turn; the test only uses equality.
    bool operator==(const TState& other) const {
        return std::tie(PortName, LanguageName, LanguageIndex, BandEnable, ModelCode, Image,
                        Modified) == std::tie(other.PortName, other.LanguageName,
                                              other.LanguageIndex, other.BandEnable,
                                              other.ModelCode, other.Image, other.Modified);
    }
};

// Ignores the settings and offers four ports in three states. Port 21 is the last of them, so End
// in the port list lands on COM21.
std::vector<TPortInfo> SomePorts(const TSettings&) {
    const auto port = [](int number, const char* device, TPortState state) {
        TPortInfo info;
        info.Number = number;
        info.Device = info.Location = QString::fromLatin1(device);
        info.State = state;
        return info;
    };
    return {port(1, "/dev/ttyUSB0", TPortState::Free), port(2, "/dev/ttyS0", TPortState::Busy),
            port(3, "/dev/null", TPortState::NoTerminal),
            port(21, "/dev/ttyS20", TPortState::Free)};
}

// Each dialog as its command makes it, and a change the user starts in it before Escape.
struct TDialogKind {
    // Make builds the dialog against the bench. Touch may be empty; the "read", "write" and
    // "online test" rows have none and get Escape straight away.
    std::function<std::unique_ptr<QDialog>(TBench&)> Make;
    std::function<void(QDialog&)> Touch;
};

// If the control is missing, QVERIFY2 fails the row and returns before the click. The click lands
// 4 pixels in from the left edge, halfway down.
void ClickNamed(QDialog& dialog, const QString& name) {
    QWidget* control = dialog.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// Built once, on the first call; dialogs_data() and dialogs() both look dialogs up here by key.
// The map's key order is the order of the rows.
const std::map<QString, TDialogKind>& DialogKinds() {
    static const std::map<QString, TDialogKind> kinds{
        {"port",
         {[](TBench& b) {
              auto dialog = std::make_unique<TfSetPort>(b.Db->Settings, b.Db->Language);
              // The port source pairs SomePorts with a list of one USB adapter.
              dialog->SetPortSource({SomePorts, [] {
                                         return std::vector<TUsbAdapter>{{0x1a86, 0x7523, "CH340"}};
                                     }});
              return std::unique_ptr<QDialog>(std::move(dialog));
          },
          [](QDialog& d) {
              // Down the port list by keys, to COM21.
              auto* list = d.findChild<QListWidget*>(QStringLiteral("cxDevices"));
              // The list must have focus, because the End key goes to the widget it is sent to and
              // moves that widget's current row to the last item.
              list->setFocus();
              QTest::keyClick(list, Qt::Key_End);
          }}},
        {"read",
         {[](TBench& b) {
              return std::unique_ptr<QDialog>(
                  std::make_unique<TfReadRadio>(*b.Db, nullptr, TRadioLink{&b.Port, &b.Clock}));
          },
          nullptr}},
        {"write",
         {[](TBench& b) {
              return std::unique_ptr<QDialog>(
                  std::make_unique<TfWriteRadio>(*b.Db, nullptr, TRadioLink{&b.Port, &b.Clock}));
          },
          nullptr}},
        {"online test",
         {[](TBench& b) {
              return std::unique_ptr<QDialog>(
                  std::make_unique<TfTestFrm>(*b.Db, nullptr, TRadioLink{&b.Port, &b.Clock}));
          },
          nullptr}},
        {"model",
         {[](TBench& b) { return std::unique_ptr<QDialog>(std::make_unique<TfModel>(*b.Db)); },
          [](QDialog& d) { ClickNamed(d, QStringLiteral("cxUse_3")); }}},
        {"language",
         {[](TBench& b) {
              return std::unique_ptr<QDialog>(std::make_unique<TfSetLanguage>(b.Db->Settings));
          },
          [](QDialog& d) {
              // Picks whichever of the two language buttons is not checked, so the click always
              // changes the choice whatever language the bench started in.
              QRadioButton* other = d.findChild<QRadioButton*>(QStringLiteral("cxLang0"));
              if (other->isChecked()) other = d.findChild<QRadioButton*>(QStringLiteral("cxLang1"));
              QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
          }}},
    };
    return kinds;
}

// Gives for example "cxRxSv (QLineEdit): ..."; the object name part is empty for an unnamed
// widget.
QString Describe(const QWidget* widget, const QString& what) {
    return QStringLiteral("%1 (%2): %3")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), what);
}

// The shown texts that the widget showing them has no room for in its font.
QStringList CutTexts(QWidget* window) {
    QStringList cut;
    // A text is cut when its needed width or height exceeds the room. A needed height of 0 means
    // only the width is tested.
    const auto check = [&](const QWidget* widget, QSize needed, QSize room, const QString& text) {
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << Describe(widget, QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                        .arg(text)
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(room.width())
                                        .arg(room.height()));
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Skips widgets that are hidden themselves or under a hidden ancestor within the window.
        if (!widget->isVisibleTo(window)) continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            // A wrapped label is measured by the height it needs at its present width and set
            // against its full size. Any other label is measured by its text, with the mnemonic
            // ampersand not drawn, against its contents rectangle.
            const QSize needed = label->wordWrap()
                                     ? QSize(0, label->heightForWidth(label->width()))
                                     : metrics.size(Qt::TextShowMnemonic, label->text());
            check(label, needed, label->wordWrap() ? label->size() : room.size(), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Buttons are checked on their size hint, so an icon or an indicator counts as well as
            // the text.
            check(button, button->sizeHint(), button->size(), button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            check(group, QSize(metrics.horizontalAdvance(group->title()), 0), group->size(),
                  group->title());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget);
                   edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
            // The frame and the inner margins on both sides.
            const int frame = 2 * (edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2);
            check(edit, QSize(metrics.horizontalAdvance(edit->text()) + frame, 0), edit->size(),
                  edit->text());
        } else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
            // Combo boxes and spin boxes are checked on width only, against the width of their
            // size hint.
            check(widget, QSize(widget->sizeHint().width(), 0), widget->size(),
                  widget->property("currentText").toString());
        }
    }
    return cut;
}

// The widget's rectangle in window coordinates, so controls under different parents can be
// compared.
QRect Place(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Where Tab goes against where the controls stand: each stop must stand below the one before,
// or beside it on its right.
QStringList TabOrderFaults(QWidget* window) {
    QList<QWidget*> stops;
    // Follows the focus chain from the window until it comes back round to the window.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        // A spin box's inner editor is skipped so that the spin box counts as one stop.
        const bool inner = qobject_cast<QAbstractSpinBox*>(widget->parentWidget());
        if (!inner && widget->isVisibleTo(window) && (widget->focusPolicy() & Qt::TabFocus))
            stops << widget;
    }
    QStringList faults;
    for (int i = 1; i < stops.size(); ++i) {
        const QRect before = Place(stops[i - 1], window);
        const QRect next = Place(stops[i], window);
        // Two stops share a line when their vertical spans overlap. For example, a stop at top 10,
        // bottom 30 and the next at top 25 overlap, so the next must start further right. If the
        // next had top 40, it must lie wholly below, and 40 > 30 passes.
        const bool sameLine = next.top() <= before.bottom() && before.top() <= next.bottom();
        const bool inOrder = sameLine ? next.left() > before.left() : next.top() > before.bottom();
        if (!inOrder)
            faults << stops[i - 1]->objectName() + QStringLiteral(" -> ") + stops[i]->objectName();
    }
    return faults;
}

} // namespace

class TstDialogs : public QObject {
    Q_OBJECT

    QFont Font;

private slots:
    // Keeps the starting font, which cleanup() restores after each row so the doubled font of a
    // large-font row does not carry into the next row.
    void initTestCase() { Font = QApplication::font(); }
    void cleanup() { QApplication::setFont(Font); }

    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("largeFont");
        // Every dialog kind in both languages, in both font sizes: six kinds give 24 rows, named
        // for example "port, Chinese, large font".
        for (const auto& kind : DialogKinds())
            for (const char* language : {"English", "Chinese"})
                for (const bool large : {false, true})
                    QTest::addRow("%s, %s%s", qPrintable(kind.first), language,
                                  large ? ", large font" : "")
                        << kind.first << QString::fromLatin1(language) << large;
    }
    void dialogs() {
        QFETCH(QString, dialog);
        QFETCH(QString, language);
        QFETCH(bool, largeFont);
        // The font is set before the bench and the dialog are made, so the dialog is built and
        // laid out in it.
        if (largeFont) {
            QFont large = Font;
            large.setPointSizeF(Font.pointSizeF() * 2);
            QApplication::setFont(large);
        }
        TBench bench(language);
        QVERIFY(bench.Db);
        const TDialogKind& kind = DialogKinds().at(dialog);
        std::unique_ptr<QDialog> window = kind.Make(bench);
        const TState before(*bench.Db);
        window->show();
        // Waits until the window is on screen, so sizes and positions are final before the layout
        // checks run.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const QStringList unnamed = Accessibility::UnnamedControls(window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        const QStringList mnemonics = Accessibility::DuplicateMnemonics(window.get());
        QVERIFY2(mnemonics.isEmpty(), qPrintable(mnemonics.join(", ")));
        const QStringList order = TabOrderFaults(window.get());
        QVERIFY2(order.isEmpty(), qPrintable(order.join(", ")));
        const QStringList cut = CutTexts(window.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));

        if (kind.Touch) kind.Touch(*window);
        // Escape goes to the focused control, as a key press would; it goes to the dialog itself
        // when nothing inside has focus.
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        // Escape must reject the dialog, not accept it.
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(TState(*bench.Db) == before);
        QVERIFY(!bench.Port.IsOpen());
    }
};

// Creates the QApplication and runs each private slot, with the data rows for dialogs().
QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
