#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

// What a screen reader finds in a window: the controls a user can work that it cannot name, and
// the mnemonics (Alt+letter) that lead to more than one control.
namespace Accessibility {

inline bool Interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// The name a screen reader speaks. On Linux a list box's or spin box's "name" falls back to its
// value, so those count as named only through their label (a buddy) or a name of their own.
inline QString SpokenName(QAccessibleInterface* control) {
    if (QWidget* widget = qobject_cast<QWidget*>(control->object()))
        if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    const auto labels = control->relations(QAccessible::Label);
    for (const auto& label : labels)
        if (!label.first->text(QAccessible::Name).isEmpty())
            return label.first->text(QAccessible::Name);
    const QAccessible::Role role = control->role();
    if (role == QAccessible::ComboBox || role == QAccessible::SpinBox ||
        role == QAccessible::EditableText)
        return QString();
    return control->text(QAccessible::Name);
}

inline QString Describe(QAccessibleInterface* control) {
    const QObject* object = control->object();
    return QStringLiteral("%1 (%2, role %3)")
        .arg(object ? object->objectName() : QString(),
             object ? QString::fromLatin1(object->metaObject()->className()) : QString())
        .arg(int(control->role()));
}

inline void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
    if (!node || node->state().invisible) return;
    const QAccessible::Role role = node->role();
    if (Interactive(role) && SpokenName(node).trimmed().isEmpty()) unnamed << Describe(node);
    // The items of lists, tables, trees and list boxes are named by their own texts.
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
        role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), unnamed);
}

// The shown controls of the window a user can work but a screen reader cannot name.
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

inline QChar Mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// Mnemonics used more than once among the window's shown controls, with the texts that carry
// them.
inline QStringList DuplicateMnemonics(QWidget* window) {
    QMap<QChar, QStringList> owners;
    const auto add = [&](const QWidget* widget, const QString& text) {
        const QChar key = Mnemonic(text);
        if (!key.isNull() && widget->isVisibleTo(window)) owners[key] << text;
    };
    for (auto* button : window->findChildren<QAbstractButton*>())
        add(button, button->text());
    for (auto* label : window->findChildren<QLabel*>())
        if (label->buddy()) add(label, label->text());
    for (auto* group : window->findChildren<QGroupBox*>())
        add(group, group->title());
    for (auto* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs, tabs->tabText(i));
    QStringList duplicates;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1) duplicates << it.value().join(QStringLiteral(" / "));
    return duplicates;
}

// The same for the items of one menu.
inline QStringList DuplicateMnemonics(QMenu* menu) {
    QMap<QChar, QStringList> owners;
    for (QAction* action : menu->actions()) {
        const QChar key = Mnemonic(action->text());
        if (!key.isNull() && action->isVisible()) owners[key] << action->text();
    }
    QStringList duplicates;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1) duplicates << it.value().join(QStringLiteral(" / "));
    return duplicates;
}

} // namespace Accessibility
