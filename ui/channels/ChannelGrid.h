#pragma once

#include <QTableView>

// The channel grid's table view. A cell whose editor the grid window has opened already (a box
// shown as the cell became current) counts as being edited when the view asks to edit it again,
// as it does after Tab has left the previous cell's editor.
class TChannelGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};
