#pragma once

#include "core/ChannelRow.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

class TfMaindb;
struct TImageChange;

// The memory channel list as a table: one row per memory channel, one column per shown
// descriptor, the texts the channel grid shows. Edits go through the grid's rules and the
// document, one step a cell; the model follows the document's notices and shows no window.
class TChannelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TRole {
        // A cell's hidden value: the item index of a box cell, "1" or "0" for a present or empty
        // channel in the number cell. Header sections hold their field code under it.
        HiddenValueRole = Qt::UserRole,
        ShadingRole, // a cell's TShading
        WidthRole,   // a header section's least width
    };
    enum TShading { Plain, Shaded, ButtonFace };

    // row gives the columns and texts in the window's language.
    TChannelModel(TfMaindb& db, const TChannelRow& row, QObject* parent = nullptr);

    // New texts (another language): the table starts over, with the image's channel count.
    void SetRow(const TChannelRow& row);
    const TChannelRow& Row() const { return Texts; }
    int CodeAt(int column) const;
    int ColumnOf(int code) const; // -1 when the code has no shown column
    bool Present(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed text for a frequency, name or ID code cell; a tone's text or a box item (its
    // index or its text) for a box cell. False when the cell takes no such value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A typed frequency lay outside every band and was moved into one: the view tells the user
    // (ErrRange). Sent before the edit is made.
    void FrequencyOutOfRange(int channel, int code);

private:
    TfMaindb& Db;
    TChannelRow Texts;
    std::vector<int> Codes; // the field code of each column
    int Rows = 0;

    TChannelRow::TCell CellAt(const QModelIndex& index) const;
    QChar KindAt(int column) const;
    void Follow(const TImageChange& change);
    void Reset();
    std::optional<QString> StoredText(int row, int code, const QVariant& value);
    QString StepName(int channel, int code) const;
};
