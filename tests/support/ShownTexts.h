/*
 * Goes through each kind of control in a shown window, measures the width its text needs against
 * the width the control gives it, and reports the texts that do not fit. CutTexts drives the walk,
 * and Advance measures text in each control's own font. LineEditRoom and ComboBoxRoom ask the
 * style for the text area of editable fields. Describe turns each cut text into one line of the
 * result.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

// The texts of a shown window that do not show whole: each control's text measured with the
// control's font against the room the control gives it.
namespace ShownTexts {

inline int Advance(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

inline QString Describe(const QWidget* widget, const QString& text, int needed, int shown) {
    // Reads, for example, okButton "Save": 60 > 52, with the needed width first and the room
    // second.
    return QStringLiteral("%1 \"%2\": %3 > %4")
        .arg(widget->objectName(), text)
        .arg(needed)
        .arg(shown);
}

// The room a line edit shows its text in: its contents without frame, text margins and the two
// pixels it keeps on each side.
inline int LineEditRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    // The style's default frame width is set as the line width so that the contents rectangle is
    // taken inside the frame.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // For example, contents 100 pixels wide with text margins of 3 on each side leave 94, and the
    // two 2-pixel sides leave 90.
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

// The room a combo box shows its current text in: the style's edit field, less 2 pixels.
inline int ComboBoxRoom(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
               .width() -
           2;
}

inline QStringList CutTexts(QWidget* window) {
    QStringList cut;
    const auto check = [&](const QWidget* widget, const QString& text, int needed, int room) {
        // A text is reported only if its control is visible, the text is not empty, and it needs
        // strictly more than the room, so a text that exactly fits passes.
        if (widget->isVisible() && !text.isEmpty() && needed > room)
            cut << Describe(widget, text, needed, room);
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (!label->wordWrap() && label->pixmap().isNull())
            check(label, label->text(), label->sizeHint().width(), label->width());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        check(button, button->text(), button->sizeHint().width(), button->width());
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        check(group, group->title(), group->minimumSizeHint().width(), group->width());
    // Only the first tab's text is named, but the width needed is that of the whole bar.
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        check(tabs, tabs->tabText(0), tabs->sizeHint().width(), tabs->width());
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            check(box, box->text(), Advance(box, box->text()) + 1, LineEditRoom(box));
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        check(box, box->currentText(), Advance(box, box->currentText()), ComboBoxRoom(box));
    for (const QTableView* table : window->findChildren<QTableView*>()) {
        // Both sides get the focus frame margin plus one pixel, so a margin of 2 gives 6.
        const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const QAbstractItemModel* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                // Every cell of the model is checked, including rows outside the view, but hidden
                // columns are not.
                if (!table->isColumnHidden(column))
                    check(table, text, Advance(table, text) + margin, table->columnWidth(column));
            }
    }
    return cut;
}

} // namespace ShownTexts
