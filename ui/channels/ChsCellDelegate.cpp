/*
 * Draws and edits the channel grid's cells. Shading comes from the model's shading role; line
 * editors get length and character limits from a table keyed by field code and pass accepted text
 * out by signal without touching the model. Box cells use the window's own combo boxes, handed out
 * only while OpenBox runs, loaded once as they open, and forgotten rather than destroyed when they
 * close.
 */
#include "ui/channels/ChsCellDelegate.h"

#include "core/ChannelModel.h"
#include "core/ChannelRecord.h"
#include "widgets/CharValidator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// What a cell editor of a field takes: its length and its characters.
struct TCellRule {
    int code;
    int maxLength;
    TCharRules::TKind chars;
};
// A frequency cell takes at most 9 characters, a name 7 and an ID code 6; other fields get an
// unrestricted editor.
constexpr TCellRule CellRules[] = {
    {FieldCode::RxFreq, 9, TCharRules::TKind::Frequency},
    {FieldCode::TxFreq, 9, TCharRules::TKind::Frequency},
    {FieldCode::Name, 7, TCharRules::TKind::Name},
    {FieldCode::IdCode, 6, TCharRules::TKind::IdCode},
};

// Linear search of the table; nullptr when the code has no rule.
const TCellRule* RuleFor(int code) {
    for (const TCellRule& rule : CellRules) {
        if (rule.code == code) return &rule;
    }
    return nullptr;
}

} // namespace

void TChsCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Shaded cells take the tool tip base colour, button-face cells the button colour; any other
    // shading value keeps the style's default background.
    switch (index.data(TChannelModel::ShadingRole).toInt()) {
    case TChannelModel::Shaded:
        option->backgroundBrush = option->palette.toolTipBase();
        break;
    case TChannelModel::ButtonFace:
        option->backgroundBrush = option->palette.button();
        break;
    default:
        break;
    }
}

QComboBox* TChsCellDelegate::ShownBox() const {
    return static_cast<QComboBox*>(Box.data());
}

bool TChsCellDelegate::OpenBox(QAbstractItemView* view, const QModelIndex& index) {
    // The rollback restores Opening when OpenBox returns, so only edits started here give a box
    // cell its box.
    const QScopedValueRollback<bool> opening(Opening, true);
    view->edit(index);
    // The view may decline to edit; success is judged by whether a box is now open.
    return ShownBox() != nullptr;
}

void TChsCellDelegate::CloseBox(QAbstractItemView* view) {
    QComboBox* box = ShownBox();
    if (!box) return;
    // The view may be closing it already (the focus it takes back leaves the box).
    if (BoxCell.isValid() && view->indexWidget(BoxCell) == box) {
        emit closeEditor(box, NoHint);
        return;
    }
    // When the view no longer holds the box, focus goes back to the view first so it is not left
    // on a hidden widget.
    if (box->hasFocus()) view->setFocus();
    box->hide();
}

bool TChsCellDelegate::eventFilter(QObject* object, QEvent* event) {
    // Events on the box skip the base filter, which would otherwise commit or close the editor on
    // Tab, Enter, Escape or focus loss.
    if (object == Box) return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget* TChsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    const auto* channels = qobject_cast<const TChannelModel*>(index.model());
    // Code 0 stands for a missing channel model; that case returns nullptr next.
    const int code = channels ? channels->CodeAt(index.column()) : 0;
    if (!channels) return nullptr;
    // A box column never gets a line editor: outside OpenBox, or with no box for the code, the
    // cell opens no editor at all.
    if (channels->Row().BoxFor(code)) {
        QComboBox* box = Opening && BoxFor ? BoxFor(code) : nullptr;
        if (!box) return nullptr;
        // The same box serves many cells, so it is moved to whatever parent the view passes.
        if (box->parentWidget() != parent) box->setParent(parent);
        box->setAccessibleName(CellName(index));
        // Box and BoxCell let destroyEditor and CloseBox recognise this editor later.
        Box = box;
        BoxCell = index;
        return box;
    }
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (const TCellRule* rule = RuleFor(code))
        editor->setValidator(new TCharValidator(rule->chars, rule->maxLength, editor));
    // The editor aligns its text as the cell does.
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    editor->setAccessibleName(CellName(index));
    // Only the latest line editor is remembered, for CommitOpenEditor.
    Editor = editor;
    return editor;
}

// A box is loaded only as it opens: a change it writes must not reload it under the user's keys.
void TChsCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (!Opening) return;
    const QSignalBlocker quiet(box); // loading the box is no change of the channel
    // An editable box shows the cell text all selected, so typing replaces it; a fixed list
    // selects by the hidden value, parsed as an integer, where text that is no number gives index
    // 0.
    if (box->isEditable()) {
        box->setEditText(index.data().toString());
        box->lineEdit()->selectAll();
    } else {
        box->setCurrentIndex(index.data(TChannelModel::HiddenValueRole).toString().toInt());
    }
}

// A box over the cell's top edge, as wide as its column, as high as it wants.
void TChsCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    if (!qobject_cast<QComboBox*>(editor) || !view) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Height comes from the box's size hint, not the row, so the box may reach below its cell.
    editor->setGeometry(option.rect.x(), option.rect.y(), view->columnWidth(index.column()),
                        editor->sizeHint().height());
}

void TChsCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex& index) const {
    // Only line editors report text here; a box has already written its own changes.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        emit TextAccepted(index.row(), index.column(), edit->text());
}

// The boxes belong to the window and are used again.
void TChsCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The box is neither deleted nor handed to the base class, only forgotten.
    if (editor == Box) {
        Box = nullptr;
        BoxCell = QPersistentModelIndex();
        return;
    }
    if (editor == Editor) Editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TChsCellDelegate::CommitOpenEditor() {
    if (!Editor) return;
    QWidget* editor = Editor;
    // Committing first makes setModelData emit TextAccepted before the editor closes.
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
}

QString TChsCellDelegate::CellName(const QModelIndex& index) const {
    const QString caption =
        index.model()->headerData(index.column(), Qt::Horizontal).toString().simplified();
    // A header "RX\nFreq" on row 0 gives "RX Freq, channel 1" with the default format.
    return NameFormat.arg(caption, QString::number(index.row() + 1));
}
