#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QWidget>
#include <QtTest>

// Whether a window shows every text whole and reads in order: the shipped language files to show
// it in, the shown controls whose text does not fit the room the window gives it, and the order
// Tab takes through its controls.
namespace WindowTexts {

// A language file as the program ships it (ZP_LANGUAGE_FILES names their folder).
inline QByteArray Shipped(const char* language) {
    QFile file(QStringLiteral(ZP_LANGUAGE_FILES "/%1.Ini").arg(QLatin1String(language)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int Advance(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

// The width a line edit leaves its text, as QLineEdit lays it out: inside the frame, two
// pixels each side, one for the cursor.
inline int TextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.width() - edit->textMargins().left() - edit->textMargins().right() - 4 - 1;
}

inline int TextRoom(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

inline int TextRoom(const QSpinBox* spin) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                         QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    return spin->style()
               ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin)
               .width() -
           4 - 1;
}

// The widest text a box may show: any of its items.
inline QString Widest(const QComboBox* box) {
    QString widest = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        if (Advance(box, box->itemText(i)) > Advance(box, widest)) widest = box->itemText(i);
    return widest;
}

inline QString Widest(const QSpinBox* spin) {
    const QString low = QString::number(spin->minimum());
    const QString high = QString::number(spin->maximum());
    return spin->prefix() + (Advance(spin, low) > Advance(spin, high) ? low : high) +
           spin->suffix();
}

// The shown controls of window whose text is cut, each as "name: text (needs, has)".
inline QStringList CutTexts(QWidget* window) {
    QStringList cut;
    const auto check = [&](const QWidget* widget, const QString& text, int needs, int has) {
        if (widget->isVisibleTo(window) && needs > has)
            cut << QStringLiteral("%1: %2 (%3 > %4)")
                       .arg(widget->objectName(), text)
                       .arg(needs)
                       .arg(has);
    };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->wordWrap() && !label->text().isEmpty())
            check(label, label->text(), label->minimumSizeHint().width(), label->width());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            check(button, button->text(), button->sizeHint().width(), button->width());
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        check(group, group->title(), group->minimumSizeHint().width(), group->width());
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) &&
            !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            check(edit, edit->text(), Advance(edit, edit->text()), TextRoom(edit));
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        const QString widest = Widest(box);
        check(box, widest, Advance(box, widest), TextRoom(box));
    }
    for (QSpinBox* spin : window->findChildren<QSpinBox*>()) {
        const QString widest = Widest(spin);
        check(spin, widest, Advance(spin, widest), TextRoom(spin));
    }
    return cut;
}

// The controls Tab reaches from first on, first included, by their names (a box's text field
// counts as its box); steps presses in all.
inline QStringList TabOrder(QWidget* first, int steps) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i <= steps; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) break;
        if (qobject_cast<QComboBox*>(focused->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(focused->parentWidget()))
            focused = focused->parentWidget();
        names << focused->objectName();
        if (i < steps) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return names;
}

} // namespace WindowTexts
