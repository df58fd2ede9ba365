/*
 * Walks every descendant object of a window and looks each component's texts up in the language
 * file. The window's objectName is the section and component names form the keys. One
 * TFormTranslator serves each pass. Component picks the first handler that fits, and each handler
 * goes through Apply. Apply reports the lookup to the process-wide recorder, then reads the file
 * with the current text as default, and sets only changed texts.
 */
#include "widgets/TranslateForm.h"

#include "core/IniFile.h"
#include "core/ListTag.h"
#include "core/Messages.h"
#include "core/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString CaptionKey = QStringLiteral(".Caption");
const QString HintKey = QStringLiteral(".Hint");
constexpr int ValueColumn = 1;

// Function-local static, one for the process, replaced by SetTranslationRecorder.
TTranslationRecorder& Recorder() {
    static TTranslationRecorder recorder;
    return recorder;
}

// A missing or non-numeric "tag" property reads as 0.
int Tag(const QObject* object) {
    return object->property("tag").toInt();
}

// One pass over a window: the lookups in the window's section, and the actions already done
// (a tool button and the menu may show the same action).
class TFormTranslator {
public:
    TFormTranslator(const TIniFile& ini, const QString& section) : Ini(ini), Section(section) {}

    // Applies the first kind that fits; other components keep their texts.
    void Component(QObject* object) {
        // The || chain stops at the first true. A QToolButton is tested before the QAbstractButton
        // caption so it also gets its hint. A page that is also a group box gets its tab text, not
        // its title.
        TabPage(object) || Caption<QLabel>(object, &QLabel::text, &QLabel::setText) ||
            Caption<QMenu>(object, &QMenu::title, &QMenu::setTitle) ||
            Action(qobject_cast<QAction*>(object)) || ToolButton(object) ||
            Caption<QAbstractButton>(object, &QAbstractButton::text, &QAbstractButton::setText) ||
            ComboBox(object) ||
            Caption<QGroupBox>(object, &QGroupBox::title, &QGroupBox::setTitle) ||
            ListWidget(object) || ValueList(object);
    }

    // Sets a text from the file; a missing key (or a nameless component) keeps the current one.
    template <class Set>
    void Apply(const QString& name, const QString& suffix, const QString& current, Set set) const {
        if (name.isEmpty()) return;
        // The recorder sees each lookup, including keys the file lacks.
        if (Recorder()) Recorder()(Section, name + suffix, current);
        const QString text = Ini.ReadString(Section, name + suffix, current);
        // Setters run only on an actual change.
        if (text != current) set(text);
    }

private:
    const TIniFile& Ini;
    const QString Section;
    QSet<QAction*> DoneActions;

    template <class T, class Get, class Set> bool Caption(QObject* object, Get get, Set set) {
        T* component = qobject_cast<T*>(object);
        if (!component) return false;
        Apply(component->objectName(), CaptionKey, (component->*get)(),
              [&](const QString& text) { (component->*set)(text); });
        return true;
    }

    // The hint shows in the status bar and as the tool tip.
    bool Action(QAction* action) {
        if (!action) return false;
        // A repeat still returns true, so Component tries no other kind for it.
        if (DoneActions.contains(action)) return true;
        DoneActions.insert(action);
        const QString name = action->objectName();
        Apply(name, CaptionKey, action->text(),
              [&](const QString& text) { action->setText(text); });
        // One hint key fills both status tip and tool tip, with the current status tip as the
        // default.
        Apply(name, HintKey, action->statusTip(), [&](const QString& text) {
            action->setStatusTip(text);
            action->setToolTip(text);
        });
        return true;
    }

    // A tool button that shows an action takes its texts from the action.
    bool ToolButton(QObject* object) {
        auto* button = qobject_cast<QToolButton*>(object);
        if (!button) return false;
        // Action returns false for a null defaultAction, so such a button uses its own keys.
        if (Action(button->defaultAction())) return true;
        const QString name = button->objectName();
        Apply(name, CaptionKey, button->text(),
              [&](const QString& text) { button->setText(text); });
        Apply(name, HintKey, button->toolTip(),
              [&](const QString& text) { button->setToolTip(text); });
        return true;
    }

    bool TabPage(QObject* object) {
        auto* page = qobject_cast<QWidget*>(object);
        // QTabWidget keeps pages in an inner stack widget, so the tab widget is the grandparent. A
        // non-page gets index -1 and falls through.
        QWidget* stack = page ? page->parentWidget() : nullptr;
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        const int index = tabs ? tabs->indexOf(page) : -1;
        if (index < 0) return false;
        Apply(page->objectName(), CaptionKey, tabs->tabText(index),
              [&](const QString& text) { tabs->setTabText(index, text); });
        return true;
    }

    // The items are no user's choice: the selected position stays and no change is signalled.
    bool ComboBox(QObject* object) {
        auto* combo = qobject_cast<QComboBox*>(object);
        if (!combo) return false;
        const QSignalBlocker blocker(combo);
        // ListTag::TranslatedItems limits how many leading items get keys, from the tag and item
        // count.
        for (int i = 0; i < ListTag::TranslatedItems(Tag(combo), combo->count()); ++i)
            Apply(combo->objectName(), QStringLiteral(".%1").arg(i), combo->itemText(i),
                  [&](const QString& text) { combo->setItemText(i, text); });
        return true;
    }

    bool ListWidget(QObject* object) {
        auto* list = qobject_cast<QListWidget*>(object);
        if (!list) return false;
        // A NoItems list keeps every item; returning true still ends the search for it.
        if (Tag(list) == ListTag::NoItems) return true;
        const QSignalBlocker blocker(list);
        for (int i = 0; i < list->count(); ++i)
            Apply(list->objectName(), QStringLiteral(".%1").arg(i), list->item(i)->text(),
                  [&](const QString& text) { list->item(i)->setText(text); });
        return true;
    }

    // Key-value lists number their rows from 1, as the language files do.
    bool ValueList(QObject* object) {
        auto* table = qobject_cast<QTableWidget*>(object);
        // Tables without the valueList flag keep their texts, and Component ends with false.
        if (!table || !table->property("valueList").toBool()) return false;
        const QSignalBlocker blocker(table);
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, ValueColumn);
            // Row index 0 reads key ".1". An empty cell defaults to an empty string, so a key with
            // text creates the item.
            Apply(table->objectName(), QStringLiteral(".%1").arg(row + 1),
                  item ? item->text() : QString(), [&](const QString& text) {
                      if (item)
                          item->setText(text);
                      else
                          table->setItem(row, ValueColumn, new QTableWidgetItem(text));
                  });
        }
        return true;
    }
};

} // namespace

void SetTranslationRecorder(TTranslationRecorder recorder) {
    // An empty std::function makes Recorder() test false, so Apply stops reporting.
    Recorder() = std::move(recorder);
}

bool TranslateForm(QWidget* form, const TSettings& settings, bool force) {
    if (!force && settings.LanguageIndex == 0) return false;
    const TIniFile ini(LanguageFileName(settings));
    TFormTranslator translator(ini, form->objectName());
    translator.Apply(form->objectName(), CaptionKey, form->windowTitle(),
                     [form](const QString& text) { form->setWindowTitle(text); });
    // findChildren is recursive, so controls inside groups and tab pages are reached too, as are
    // actions.
    for (QObject* component : form->findChildren<QObject*>())
        translator.Component(component);
    // True even when the section is absent, since each missing key just keeps its text.
    return true;
}
