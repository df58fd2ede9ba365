/*
 * Sizes line edits to their text and orders a window's tab chain by layout position.
 * CollectTabStops walks layouts depth first, taking grid items by row and then by column, other
 * layouts in insertion order and tab pages in page order. LayOutTabOrder then links each stop to
 * the next.
 */
#include "widgets/FormLayout.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The blank a line edit keeps on each side of its text, and the cursor after it.
constexpr int LineEditMargin = 2;
constexpr int CursorWidth = 1;

// Declared ahead because the widget and layout overloads call each other.
void CollectTabStops(QLayout* layout, QWidgetList& chain);

void CollectTabStops(QWidget* widget, QWidgetList& chain) {
    // A tab widget takes the focus through its tab bar, which the chain must name.
    if (widget->focusPolicy() & Qt::TabFocus)
        chain << (widget->focusProxy() ? widget->focusProxy() : widget);
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int page = 0; page < tabs->count(); ++page)
            CollectTabStops(tabs->widget(page), chain);
    } else if (widget->layout()) {
        CollectTabStops(widget->layout(), chain);
    }
}

void CollectTabStops(QLayout* layout, QWidgetList& chain) {
    std::vector<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        // Outside a grid every item gets row 0 and its index as column, so the sort keeps
        // insertion order.
        int row = 0, column = i, rowSpan = 0, columnSpan = 0;
        if (grid) grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.push_back({{row, column}, layout->itemAt(i)});
    }
    // Stable, so equal positions keep their order: grid items at 1,0, 0,1 and 0,0 come out as 0,0,
    // 0,1, 1,0.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, item] : items) {
        if (item->widget())
            CollectTabStops(item->widget(), chain);
        else if (item->layout())
            CollectTabStops(item->layout(), chain);
    }
}

} // namespace

int TextFieldWidth(const QLineEdit* box, const QString& text) {
    const QMargins margins = box->textMargins() + box->contentsMargins();
    // Rounded up so fractional text is never clipped: 53.2 pixels becomes 54.
    const int advance = int(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(text)));
    // With no margins, an advance of 54 gives a contents width of 54 + 4 + 1 = 59, before the
    // style adds its frame.
    const QSize contents(advance + 2 * LineEditMargin + CursorWidth + margins.left() +
                             margins.right(),
                         box->fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

void FitToText(QLineEdit* box) {
    // Never lowers a minimum set earlier.
    box->setMinimumWidth(std::max(box->minimumWidth(), TextFieldWidth(box, box->text())));
}

void LayOutTabOrder(QWidget* window) {
    QWidgetList chain;
    if (window->layout()) CollectTabStops(window->layout(), chain);
    // Fewer than two stops leave the order as it was.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
