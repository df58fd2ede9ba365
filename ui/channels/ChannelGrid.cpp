/*
 * Lets an already shown cell editor count as open when asked again.
 */
#include "ui/channels/ChannelGrid.h"

bool TChannelGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == AllEditTriggers && indexWidget(index)) return true;
    return QTableView::edit(index, trigger, event);
}
