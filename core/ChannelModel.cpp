#include "core/ChannelModel.h"

#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/Maindb.h"

#include <algorithm>

namespace {

constexpr int ShadedEvery = 16;

Qt::Alignment CellAlignment(QChar letter) {
    if (letter == QLatin1Char('L')) return Qt::AlignLeft | Qt::AlignVCenter;
    if (letter == QLatin1Char('R')) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

bool IsTone(int code) {
    return code == FieldCode::RxTone || code == FieldCode::TxTone;
}

} // namespace

TChannelModel::TChannelModel(TfMaindb& db, const TChannelRow& row, QObject* parent)
    : QAbstractTableModel(parent), Db(db), Texts(row), Codes(row.ShownCodes()),
      Rows(std::max(0, db.All.ChannelCount)) {
    connect(&Db.Document, &TDocument::Changed, this, &TChannelModel::Follow);
    connect(&Db.Document, &TDocument::Replaced, this, &TChannelModel::Reset);
}

void TChannelModel::SetRow(const TChannelRow& row) {
    beginResetModel();
    Texts = row;
    Codes = row.ShownCodes();
    Rows = std::max(0, Db.All.ChannelCount);
    endResetModel();
}

int TChannelModel::CodeAt(int column) const {
    return column >= 0 && column < columnCount() ? Codes[size_t(column)] : 0;
}

int TChannelModel::ColumnOf(int code) const {
    const auto at = std::find(Codes.begin(), Codes.end(), code);
    return at == Codes.end() ? -1 : int(at - Codes.begin());
}

QChar TChannelModel::KindAt(int column) const {
    const int code = CodeAt(column);
    return code > 0 ? Texts.Descriptors[size_t(code - 1)].Kind() : QChar();
}

bool TChannelModel::Present(int row) const {
    return row >= 0 && row < Rows && ChannelPresent(Db.All, row + 1);
}

// Read from the image at every call: a copy of the texts would fall behind a write that sends no
// notice.
TChannelRow::TCell TChannelModel::CellAt(const QModelIndex& index) const {
    return Texts.Cell(Db.All, index.row() + 1, CodeAt(index.column()));
}

int TChannelModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int TChannelModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Codes.size());
}

QVariant TChannelModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellAt(index).Text;
    case HiddenValueRole:
        return CellAt(index).Value;
    case Qt::TextAlignmentRole: {
        const int code = CodeAt(column);
        return int(CellAlignment(Texts.Descriptors[size_t(code - 1)].Alignment()));
    }
    case ShadingRole: {
        const QChar kind = KindAt(column);
        if (kind == QLatin1Char('N') || kind == QLatin1Char('M')) return ButtonFace;
        return (index.row() + 1) % ShadedEvery == 0 ? Shaded : Plain;
    }
    default:
        return {};
    }
}

QVariant TChannelModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TChannelRow::TDescriptor& descriptor = Texts.Descriptors[size_t(CodeAt(section) - 1)];
    switch (role) {
    case Qt::DisplayRole:
        return descriptor.Caption().replace(QLatin1Char('\r'), QLatin1Char('\n'));
    case HiddenValueRole:
        return CodeAt(section);
    case WidthRole:
        return descriptor.Width();
    default:
        return {};
    }
}

// The receive frequency is typed into any row (a new channel); the other typed cells and the
// box cells take a value only in a present channel; the number and More cells take none.
Qt::ItemFlags TChannelModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QChar kind = KindAt(index.column());
    const bool editable =
        kind == QLatin1Char('R') || ((kind == QLatin1Char('T') || kind == QLatin1Char('E') ||
                                      Texts.BoxFor(CodeAt(index.column()))) &&
                                     Present(index.row()));
    return editable ? flags | Qt::ItemIsEditable : flags;
}

bool TChannelModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int code = CodeAt(index.column());
    const bool typed = !Texts.BoxFor(code);
    // Typing a cell's own text again is no edit.
    if (typed && value.toString() == CellAt(index).Text) return true;
    const std::optional<QString> stored = StoredText(index.row(), code, value);
    if (!stored) return false;
    QString text = *stored;
    const int channel = index.row() + 1;
    const bool created = code == FieldCode::RxFreq && !text.isEmpty() && !Present(index.row());
    Db.Document.Edit(
        TImageChange::Channel(channel),
        [&](TALL& all) {
            WriteChannelField(all, channel, code, text);
            if (created) NewChannel(all, channel, text);
        },
        StepName(channel, code), IsTone(code));
    return true;
}

// The text a cell's value is written as: a frequency moved into a band (told by
// FrequencyOutOfRange), a name or ID code without trailing blanks, a tone normalised ("" for
// None), a box item as its index; none for a value the cell does not take.
std::optional<QString> TChannelModel::StoredText(int row, int code, const QVariant& value) {
    QString text = value.toString();
    switch (code) {
    case FieldCode::TxFreq:
        text = text.trimmed();
        [[fallthrough]];
    case FieldCode::RxFreq: {
        if (text.isEmpty()) return text;
        bool outside = false;
        text = BandFrequency(Db.All, text, outside);
        if (outside) emit FrequencyOutOfRange(row + 1, code);
        return text;
    }
    case FieldCode::Name:
    case FieldCode::IdCode:
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    default:
        break;
    }
    if (IsTone(code))
        return text.isEmpty() || text == Texts.NoneText ? QString() : NormalizeTone(text);
    const TChannelRow::TBox* box = Texts.BoxFor(code);
    if (!box) return std::nullopt;
    bool number = false;
    int item = value.toInt(&number);
    if (!number) item = box->Items.indexOf(text);
    if (item < 0 || item >= box->Items.size()) return std::nullopt;
    return QString::number(item);
}

// "Channel 5 RX Frequency": the channel and the column's caption on one line.
QString TChannelModel::StepName(int channel, int code) const {
    return QStringLiteral("%1 %2 %3")
        .arg(Db.Language.Channel, QString::number(channel),
             Texts.Descriptors[size_t(code - 1)].Caption().replace(QLatin1Char('\r'),
                                                                   QLatin1Char(' ')));
}

// Exactly the rows the notice names change; a whole-image change that altered the number of
// channels starts the table over.
void TChannelModel::Follow(const TImageChange& change) {
    if (change.Scope == TImageChange::TScope::Options) return;
    if (change.Scope == TImageChange::TScope::Image && Db.All.ChannelCount != Rows) {
        Reset();
        return;
    }
    const bool all = change.Scope == TImageChange::TScope::Image;
    const int first = all ? 0 : std::max(0, change.First - 1);
    const int last = all ? Rows - 1 : std::min(Rows - 1, change.Last - 1);
    if (first > last || Codes.empty()) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void TChannelModel::Reset() {
    SetRow(Texts);
}
