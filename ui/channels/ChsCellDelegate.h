#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

// How the channel grid draws its cells and edits their texts: a cell's shading from the channel
// model, and the in-place text editor, which limits the length and the characters of a cell
// (typed, pasted or dropped) by its column's field code and hands every accepted text to the grid
// window, which writes it through the model. A box cell gets no text editor.
class TChsCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Accepts the text of the open editor and closes it; does nothing when none is open.
    void CommitOpenEditor();

    // How a screen reader names a cell: "%1, channel %2" in the window's language, filled with
    // the column's caption as the header shows it and the channel.
    void SetNameFormat(const QString& format) { NameFormat = format; }
    QString CellName(const QModelIndex& index) const;

signals:
    void TextAccepted(int row, int column, const QString& text) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    mutable QPointer<QLineEdit> Editor;
    QString NameFormat = QStringLiteral("%1, channel %2");
};
