#pragma once

#include <QStyledItemDelegate>

// The rows of an editable choice box's opened list (the tone lists): room above and below each
// text, so that it shows whole in any font and language. The style gives such a list rows
// exactly one line high, where the lists of the other boxes get the padding of menu items.
class TListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
