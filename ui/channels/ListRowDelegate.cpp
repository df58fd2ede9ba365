#include "ui/channels/ListRowDelegate.h"

#include <algorithm>

QSize TListRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // A glyph from a fallback font (a Chinese word in a Latin font) may reach beyond the line.
    const int text =
        std::max(metrics.height(), metrics.boundingRect(index.data().toString()).height());
    const int padding = std::max(2, metrics.height() / 4);
    size.setHeight(std::max(size.height(), text + 2 * padding));
    return size;
}
