#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QLineEdit;

// How the channel grid draws and edits its cells: a cell's shading from the channel model; the
// in-place text editor, which limits the length and the characters of a cell (typed, pasted or
// dropped) by its column's field code and hands every accepted text to the grid window, which
// writes it through the model; and the grid window's choice boxes as the editors of the box
// cells, opened only by the window (OpenBox), loaded with the cell's value on opening and kept,
// not destroyed, when they close. A box writes its changes itself as the user makes them.
class TChsCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // boxFor gives the box that edits the cells of a field code, or none.
    void SetBoxes(const std::function<QComboBox*(int code)>& boxFor) { BoxFor = boxFor; }
    // Opens the box of the view's cell over it, with the focus; false when the cell has none.
    bool OpenBox(QAbstractItemView* view, const QModelIndex& index);
    // Closes the open box, if the view still shows it.
    void CloseBox(QAbstractItemView* view);
    QComboBox* ShownBox() const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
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
    // A box's keys and focus are the grid window's to handle.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QLineEdit> Editor;
    std::function<QComboBox*(int code)> BoxFor;
    bool Opening = false; // OpenBox is under way: a box cell gets its box, loaded with its value
    // The open box; a widget pointer, as the filter compares it while the box is being
    // destroyed (then it is a QComboBox no more).
    mutable QPointer<QWidget> Box;
    mutable QPersistentModelIndex BoxCell;
    QString NameFormat = QStringLiteral("%1, channel %2");
};
