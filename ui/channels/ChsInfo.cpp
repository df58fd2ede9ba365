#include "ui/channels/ChsInfo.h"

#include "core/All.h"
#include "core/ChannelModel.h"
#include "core/ChannelOps.h"
#include "core/ChannelRecord.h"
#include "core/ChirpCsv.h"
#include "core/Maindb.h"
#include "core/MessageKind.h"
#include "ui/channels/ChannelGrid.h"
#include "ui/channels/ChannelImport.h"
#include "ui/channels/ChsCellDelegate.h"
#include "ui/channels/FrozenColumn.h"
#include "ui/channels/ListRowDelegate.h"
#include "widgets/CharValidator.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr int GridFontPoints = 8;
constexpr int HeaderHeight = 35;
constexpr int RowHeight = 25;
constexpr int DesignedHeight = 460;
constexpr int HeightPerRow = 25;
constexpr int HeightBesideRows = 15;
constexpr int WidthBesideColumns = 60;
constexpr int FirstDataColumn = 1; // the active column when the window opens: RX

// Whether a key that moves through a box's text leaves the text instead: a list box has no text
// cursor; the tone box is left by Left at the start of its text and Right at its end.
bool AtBoxEdge(const QComboBox* box, int key) {
    const QLineEdit* edit = box->lineEdit();
    if (!edit) return true;
    if (key == Qt::Key_Left)
        return (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) == 0;
    if (key == Qt::Key_Right)
        return (edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition()) ==
               edit->text().size();
    return false;
}

struct TOperationDef {
    TChannelOperation Op;
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    bool SeparatorAfter;
};
// In the order of TChannelOperation; the Edit menu offers the same commands.
constexpr TOperationDef OperationDefs[] = {
    {TChannelOperation::Delete, "nDeleteChannels", "&Delete Channels", "", false},
    {TChannelOperation::Insert, "nInsertChannel", "&Insert Empty Channel", "", true},
    {TChannelOperation::MoveUp, "nMoveUp", "Move &Up", "Ctrl+Up", false},
    {TChannelOperation::MoveDown, "nMoveDown", "Move Do&wn", "Ctrl+Down", true},
    {TChannelOperation::SortRx, "nSortRx", "Sort by &RX Frequency", "", false},
    {TChannelOperation::SortName, "nSortName", "Sort by &Name", "", false},
    {TChannelOperation::Compact, "nCompact", "&Compact", "", false},
};

bool IsSort(TChannelOperation op) {
    return op == TChannelOperation::SortRx || op == TChannelOperation::SortName ||
           op == TChannelOperation::Compact;
}

void Apply(TChannelOps& ops, TChannelOperation op, const std::vector<int>& channels) {
    switch (op) {
    case TChannelOperation::Delete:
        ops.Delete(channels);
        break;
    case TChannelOperation::Insert:
        ops.InsertEmpty(channels.front());
        break;
    case TChannelOperation::MoveUp:
        ops.MoveUp(channels);
        break;
    case TChannelOperation::MoveDown:
        ops.MoveDown(channels);
        break;
    case TChannelOperation::SortRx:
        ops.Sort(channels, TChannelOps::TSortKey::RxFrequency);
        break;
    case TChannelOperation::SortName:
        ops.Sort(channels, TChannelOps::TSortKey::Name);
        break;
    case TChannelOperation::Compact:
        ops.Sort(channels, TChannelOps::TSortKey::Compact);
        break;
    }
}

} // namespace

TfChsInfo::TfChsInfo(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fChsInfo"), parent) {
    setWindowTitle(QStringLiteral("Channel Information"));

    // The columns are sized for the grid's small design font.
    QFont gridFont = font();
    gridFont.setPointSize(GridFontPoints);
    setFont(gridFont);

    Channels = new TChannelModel(Db, Row, this);
    gvChs = new TChannelGrid(this);
    // Hidden before the model comes: a shown row header measures every row's number.
    gvChs->verticalHeader()->hide();
    gvChs->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvChs->setModel(Channels);
    gvChs->setObjectName(QStringLiteral("gvChs"));
    gvChs->horizontalHeader()->setFixedHeight(HeaderHeight);
    gvChs->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gvChs->horizontalHeader()->setSectionsClickable(false);
    gvChs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvChs->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvChs->setWordWrap(false);
    gvChs->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    gvChs->installEventFilter(this);
    CellEditor = new TChsCellDelegate(gvChs);
    CellEditor->SetBoxes([this](int code) { return BoxFor(code); });
    gvChs->setItemDelegate(CellEditor);
    // The number column stays in view while the grid scrolls sideways.
    NumberView = new TFrozenColumn(gvChs);
    NumberView->setItemDelegate(new TChsCellDelegate(NumberView));
    Viewports = {gvChs->viewport(), NumberView->viewport()};
    for (QObject* viewport : Viewports)
        viewport->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvChs);

    // The descriptors live in a hidden key/value list so that the translation reaches them.
    ColShow = new QTableWidget(int(Row.Descriptors.size()), 2, this);
    ColShow->setObjectName(QStringLiteral("ColShow"));
    ColShow->setProperty("valueList", true);
    ColShow->hide();
    for (int i = 0; i < int(Row.Descriptors.size()); ++i) {
        ColShow->setItem(i, 0, new QTableWidgetItem(Row.Descriptors[size_t(i)].Key));
        ColShow->setItem(i, 1, new QTableWidgetItem(Row.Descriptors[size_t(i)].Value));
    }
    lNone = new QLabel(Row.NoneText, this);
    lNone->setObjectName(QStringLiteral("lNone"));
    lNone->hide();
    CreateChoiceBoxes();
    CreateOperations();
    connect(Channels, &TChannelModel::FrequencyOutOfRange, this, [this] {
        ShowMessageBox(Db.Language.Caution, Db.Language.ErrRange, MessageKind::Information);
    });

    connect(CellEditor, &TChsCellDelegate::TextAccepted, this, &TfChsInfo::gvChsSetEditText);
    connect(gvChs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { gvChsSelectCell(current.row()); });
    connect(gvChs, &QAbstractItemView::pressed, this, &TfChsInfo::gvChsMouseDown);
    // A box stays over its cell only while the grid does not scroll.
    connect(gvChs->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TfChsInfo::HideBoxes);
    connect(gvChs->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfChsInfo::HideBoxes);
}

TfChsInfo::~TfChsInfo() {
    // An editor still open while the window is torn down loses its focus: its text must not
    // reach a half-destroyed window. Closing the window commits it first (closeEvent).
    disconnect(CellEditor, nullptr, this, nullptr);
}

void TfChsInfo::CreateChoiceBoxes() {
    for (const TChannelRow::TBox& design : Row.Boxes) {
        auto* box = new QComboBox(this);
        box->setObjectName(design.Name);
        box->setProperty("tag", design.Tag);
        box->hide();
        box->addItems(design.Items);
        box->installEventFilter(this);
        if (Row.BoxFor(FieldCode::RxTone) == &design) {
            cxDcts = box;
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr); // a typed tone is stored as typed, never as completed
            box->setItemDelegate(new TListRowDelegate(box));
            ToneValidator = new TCharValidator(TCharRules::TKind::Tone, 0, box);
            box->setValidator(ToneValidator);
            connect(box, &QComboBox::currentTextChanged, this, [this, box] { BoxChange(box); });
        } else {
            connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    [this, box] { BoxChange(box); });
        }
        Boxes.push_back(box);
    }
}

void TfChsInfo::CreateOperations() {
    ChannelMenu = new QMenu(this);
    for (const TOperationDef& def : OperationDefs) {
        auto* action = new QAction(QString::fromLatin1(def.Caption), this);
        action->setObjectName(QString::fromLatin1(def.Name));
        // Shown in the menu only: the grid's keys and the Edit menu run the moves.
        action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this, op = def.Op] { Operate(op); });
        ChannelMenu->addAction(action);
        if (def.SeparatorAfter) ChannelMenu->addSeparator();
        Operations.push_back(action);
    }
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(gvChs), static_cast<QAbstractItemView*>(NumberView)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            HideBoxes();
            ChannelMenu->popup(view->viewport()->mapToGlobal(at));
        });
    }
    lInsertRefused = new QLabel(
        QStringLiteral("Channel %1 is in use: empty it before inserting a channel."), this);
    lInsertRefused->setObjectName(QStringLiteral("lInsertRefused"));
    lInsertRefused->hide();
    lCellName = new QLabel(QStringLiteral("%1, channel %2"), this);
    lCellName->setObjectName(QStringLiteral("lCellName"));
    lCellName->hide();
}

void TfChsInfo::closeEvent(QCloseEvent* event) {
    Deactivate();
    TfEditorWindow::closeEvent(event);
}

void TfChsInfo::Prepare() {
    lNone->setText(cxDcts->itemText(0));
    ToneValidator->SetKeptText(lNone->text());
    TakeTranslatedTexts();
    Channels->SetRow(Row);
    BuildColumns();
    // A screen reader names the grid after the window, its number column after its caption.
    gvChs->setAccessibleName(windowTitle());
    NumberView->setAccessibleName(Channels->headerData(NumberColumn, Qt::Horizontal).toString());
    CellEditor->SetNameFormat(lCellName->text());
    gvChs->setCurrentIndex(Channels->index(0, FirstDataColumn));
}

void TfChsInfo::TakeTranslatedTexts() {
    for (int i = 0; i < int(Row.Descriptors.size()); ++i)
        Row.Descriptors[size_t(i)].Value = ColShow->item(i, 1)->text();
    for (size_t b = 0; b < Boxes.size(); ++b) {
        for (int i = 0; i < Row.Boxes[b].Items.size(); ++i)
            Row.Boxes[b].Items[i] = Boxes[b]->itemText(i);
    }
    Row.NoneText = lNone->text();
}

// The descriptor's width is the least; a header text that needs more widens its column.
void TfChsInfo::BuildColumns() {
    int width = 0;
    for (int column = 0; column < Channels->columnCount(); ++column) {
        const int columnWidth =
            std::max(Channels->headerData(column, Qt::Horizontal, TChannelModel::WidthRole).toInt(),
                     gvChs->horizontalHeader()->sectionSizeHint(column));
        gvChs->setColumnWidth(column, columnWidth);
        width += columnWidth;
        const int code = Channels->CodeAt(column);
        if (Row.Descriptors[size_t(code - 1)].Kind() == QLatin1Char('N')) NumberColumn = column;
    }
    NumberView->Freeze(NumberColumn);
    PlaceWindow(width + WidthBesideColumns);
}

void TfChsInfo::PlaceWindow(int width) {
    Frame()->resize(
        width, std::min(DesignedHeight, HeightBesideRows + HeightPerRow * Channels->rowCount()));
}

// The model reads the image whenever the grid paints.
void TfChsInfo::Load() {}

// The model follows the document's notices itself.
bool TfChsInfo::Shows(const TImageChange&) const {
    return false;
}

void TfChsInfo::Deactivate() {
    HideBoxes();
    CellEditor->CommitOpenEditor();
}

QComboBox* TfChsInfo::BoxFor(int code) const {
    const TChannelRow::TBox* design = Row.BoxFor(code);
    return design ? Boxes[size_t(design - Row.Boxes.data())] : nullptr;
}

void TfChsInfo::ShowCellBox() {
    HideBoxes();
    const QModelIndex cell = gvChs->currentIndex();
    if (cell.isValid() && BoxFor(Channels->CodeAt(cell.column())) && Channels->Present(cell.row()))
        CellEditor->OpenBox(gvChs, cell);
}

void TfChsInfo::HideBoxes() {
    CellEditor->CloseBox(gvChs);
}

bool TfChsInfo::eventFilter(QObject* watched, QEvent* event) {
    if (InputEvent(watched, event)) return QWidget::eventFilter(watched, event);
    if (watched == gvChs && event->type() == QEvent::KeyPress)
        return GridKey(static_cast<QKeyEvent*>(event)) || QWidget::eventFilter(watched, event);
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box || std::find(Boxes.begin(), Boxes.end(), box) == Boxes.end())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Escape leaves the box (BoxKey); it must not reach the window's own Escape.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (BoxKey(box, static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::Wheel:
        // A wheel passing over a box scrolls the grid: a box changes only by a deliberate choice.
        QCoreApplication::sendEvent(gvChs->viewport(), event);
        return true;
    case QEvent::FocusOut:
        // Opening its own list takes the focus but does not leave the box.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !box->view()->isVisible())
            HideBoxes();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Notes whether the press, drag or key that follows only selects rows; true for the events of
// the grid's viewports, which need nothing more.
bool TfChsInfo::InputEvent(QObject* watched, QEvent* event) {
    constexpr Qt::KeyboardModifiers Extend = Qt::ShiftModifier | Qt::ControlModifier;
    const bool viewport = watched == Viewports[0] || watched == Viewports[1];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!viewport) return false;
        SelectOnly = static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
                     (static_cast<QMouseEvent*>(event)->modifiers() & Extend);
        return true;
    case QEvent::MouseMove:
        if (viewport && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            SelectOnly = true;
        return viewport;
    case QEvent::MouseButtonRelease:
        if (viewport) SelectOnly = false;
        return viewport;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == gvChs)
            SelectOnly = (key->modifiers() & Extend) && key->key() != Qt::Key_Tab &&
                         key->key() != Qt::Key_Backtab;
        return false;
    }
    case QEvent::KeyRelease:
        if (watched == gvChs) SelectOnly = false;
        return false;
    default:
        return viewport;
    }
}

// Delete on several chosen rows deletes their channels as Delete Channels does; on a present
// channel's RX cell alone it deletes the channel, as emptying the cell does. Ctrl+Up and
// Ctrl+Down move the selected channels.
bool TfChsInfo::GridKey(const QKeyEvent* key) {
    if (ClipboardKey(key)) return true;
    const QModelIndex cell = gvChs->currentIndex();
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        Operate(key->key() == Qt::Key_Up ? TChannelOperation::MoveUp : TChannelOperation::MoveDown);
        return true;
    }
    if (key->key() != Qt::Key_Delete || modifiers) return false;
    if (SelectedChannels().size() > 1) {
        Operate(TChannelOperation::Delete);
        return true;
    }
    if (Channels->CodeAt(cell.column()) != FieldCode::RxFreq) return false;
    if (Channels->Present(cell.row())) gvChsSetEditText(cell.row(), cell.column(), QString());
    return true;
}

bool TfChsInfo::ClipboardKey(const QKeyEvent* key) {
    if (key->matches(QKeySequence::Copy))
        CopyRows();
    else if (key->matches(QKeySequence::Paste))
        PasteRows();
    else
        return false;
    return true;
}

// The channels of the rows that hold a selected cell, in order; the current row's when none.
std::vector<int> TfChsInfo::SelectedChannels() const {
    std::vector<int> channels;
    for (const QModelIndex& index : gvChs->selectionModel()->selectedIndexes())
        channels.push_back(index.row() + 1);
    if (channels.empty() && gvChs->currentIndex().isValid())
        channels.push_back(gvChs->currentIndex().row() + 1);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

void TfChsInfo::CopyRows() {
    QGuiApplication::clipboard()->setText(
        TChirpCsv::Export(Db.All, Db.Channel, SelectedChannels(), QLatin1Char('\t')));
}

// The rows fill consecutive channels from the first selected one.
void TfChsInfo::PasteRows() {
    const QString text = QGuiApplication::clipboard()->text();
    const std::vector<int> channels = SelectedChannels();
    if (text.trimmed().isEmpty() || channels.empty()) return;
    HideBoxes();
    TChannelImport::Take(Db, TChirpCsv::ReadRows(Db.All, Db.Language, text, channels.front()),
                         Db.Language.CsvPaste, true, false);
}

// The keys that take the user from a box back to the grid, which then moves as the key asks:
// one Tab moves one cell. Up and Down move the grid too; the value of a closed box changes only
// by typing or a choice from its opened list.
bool TfChsInfo::BoxKey(QComboBox* box, QKeyEvent* key) {
    if (key->modifiers() & Qt::AltModifier) return false; // Alt+Down opens the list
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        HideBoxes();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!AtBoxEdge(box, key->key())) return false;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (box->isEditable()) return false;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }
    HideBoxes();
    QCoreApplication::sendEvent(gvChs, key);
    return true;
}

void TfChsInfo::gvChsSelectCell(int row) {
    if (Loading()) return;
    if (SelectOnly)
        HideBoxes();
    else
        ShowCellBox();
    FollowRow(row);
}

// A text cell opens its editor, a box cell its box.
void TfChsInfo::gvChsMouseDown(const QModelIndex& index) {
    if (SelectOnly)
        HideBoxes();
    else if (!BoxFor(Channels->CodeAt(index.column())) && (index.flags() & Qt::ItemIsEditable))
        gvChs->edit(index);
    else
        ShowCellBox();
    FollowRow(index.row());
}

void TfChsInfo::FollowRow(int row) {
    if (row >= 0) Db.Document.SetCurrentChannel(row + 1);
}

// The typed text goes to the channel model, which keeps the grid's rules for each column.
void TfChsInfo::gvChsSetEditText(int row, int column, const QString& text) {
    if (Accepting) return;
    const QScopedValueRollback<bool> accepting(Accepting, true);
    Channels->setData(Channels->index(row, column), text);
}

// A tone box gives its text, a list its item; the model writes them to a present channel only.
void TfChsInfo::BoxChange(QComboBox* box) {
    const QModelIndex cell = gvChs->currentIndex();
    if (Loading() || !cell.isValid() || BoxFor(Channels->CodeAt(cell.column())) != box) return;
    Channels->setData(cell,
                      box == cxDcts ? QVariant(box->currentText()) : QVariant(box->currentIndex()));
}

void TfChsInfo::Operate(TChannelOperation op) {
    Deactivate();
    // The operation runs on a copy first: a command that changes nothing (a move at the table's
    // edge, a sorted table sorted again) is no step and leaves the image unmodified.
    TALL trial = Db.All;
    TChannelOps ops(trial);
    std::vector<int> channels = SelectedChannels();
    if (channels.empty()) return;
    if (IsSort(op) && channels.size() == 1) {
        channels.resize(size_t(ops.Count()));
        std::iota(channels.begin(), channels.end(), 1);
    }
    int first = channels.front();
    int last = channels.back();
    int shift = 0;
    switch (op) {
    case TChannelOperation::Insert:
        if (!ops.CanInsert(first)) {
            ShowMessageBox(Db.Language.Confirmation, lInsertRefused->text().arg(ops.Count()),
                           MessageKind::Information);
            return;
        }
        channels = {first};
        last = ops.Count();
        break;
    case TChannelOperation::MoveUp:
        shift = -1;
        --first;
        break;
    case TChannelOperation::MoveDown:
        shift = 1;
        ++last;
        break;
    default:
        break;
    }
    Apply(ops, op, channels);
    if (trial.Image == Db.All.Image) return;
    Db.Document.Edit(
        TImageChange::Channels(first, last),
        [&](TALL& all) {
            TChannelOps edit(all);
            Apply(edit, op, channels);
        },
        StepName(op, channels));
    if (shift) SelectChannels(channels, shift);
}

// The command's caption without its access key, then the channels: "Move Up 3–5".
QString TfChsInfo::StepName(TChannelOperation op, const std::vector<int>& channels) const {
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&"));
    const QString caption = Operations[size_t(op)]->text().remove(accessKey).trimmed();
    const QString range =
        channels.front() == channels.back()
            ? QString::number(channels.front())
            : QStringLiteral("%1\u2013%2").arg(channels.front()).arg(channels.back());
    return caption + QLatin1Char(' ') + range;
}

void TfChsInfo::ShowChannel(int k) {
    if (k < 1 || k > Channels->rowCount()) return;
    {
        const TLoadingGuard loading(*this);
        HideBoxes();
        gvChs->setCurrentIndex(
            Channels->index(k - 1, std::max(FirstDataColumn, gvChs->currentIndex().column())));
    }
    gvChs->scrollTo(gvChs->currentIndex());
    Db.Document.SetCurrentChannel(k);
}

// The moved channels stay selected, and the current cell moves with them.
void TfChsInfo::SelectChannels(const std::vector<int>& channels, int shift) {
    QAbstractItemModel* model = gvChs->model();
    QItemSelection selection;
    for (int k : channels)
        selection.select(model->index(k - 1 + shift, 0),
                         model->index(k - 1 + shift, model->columnCount() - 1));
    const QModelIndex current =
        model->index(std::clamp(gvChs->currentIndex().row() + shift, 0, model->rowCount() - 1),
                     std::max(0, gvChs->currentIndex().column()));
    {
        const TLoadingGuard loading(*this);
        HideBoxes();
        gvChs->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        gvChs->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    gvChs->scrollTo(current);
    FollowRow(current.row());
}
