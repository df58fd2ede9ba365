#include "ui/channels/ChsCellDelegate.h"

#include "core/ChannelModel.h"
#include "core/ChannelRecord.h"
#include "widgets/CharValidator.h"

#include <QLineEdit>

namespace {

// What a cell editor of a field takes: its length and its characters.
struct TCellRule {
    int code;
    int maxLength;
    TCharRules::TKind chars;
};
constexpr TCellRule CellRules[] = {
    {FieldCode::RxFreq, 9, TCharRules::TKind::Frequency},
    {FieldCode::TxFreq, 9, TCharRules::TKind::Frequency},
    {FieldCode::Name, 7, TCharRules::TKind::Name},
    {FieldCode::IdCode, 6, TCharRules::TKind::IdCode},
};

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

QWidget* TChsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    const auto* channels = qobject_cast<const TChannelModel*>(index.model());
    const int code = channels ? channels->CodeAt(index.column()) : 0;
    if (!channels || channels->Row().BoxFor(code)) return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (const TCellRule* rule = RuleFor(code))
        editor->setValidator(new TCharValidator(rule->chars, rule->maxLength, editor));
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    editor->setAccessibleName(CellName(index));
    Editor = editor;
    return editor;
}

void TChsCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        emit TextAccepted(index.row(), index.column(), edit->text());
}

void TChsCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == Editor) Editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TChsCellDelegate::CommitOpenEditor() {
    if (!Editor) return;
    QWidget* editor = Editor;
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
}

QString TChsCellDelegate::CellName(const QModelIndex& index) const {
    const QString caption =
        index.model()->headerData(index.column(), Qt::Horizontal).toString().simplified();
    return NameFormat.arg(caption, QString::number(index.row() + 1));
}
