/*
 * Builds and runs the power test dialog around a TPowerTableExchange. The constructor supplies its
 * own port and clock where the link has none, creates the exchange, builds the controls and
 * connects the exchange's signals to them. Through those signals the exchange drives the port
 * panel, the progress bar, which controls are enabled, and the messages. Each program showing
 * lists the power segments of Db.All and selects the first one. The chosen segment's row is kept
 * in the list's "tag" property, and the two bars show that row's low and high values. A value
 * reaches the exchange through SetLevel, either when a number is entered in an edit or when the
 * mouse releases a bar the user has moved. Loading and Changed keep the program's own updates from
 * counting as the user's.
 */
#include "ui/link/TestFrm.h"

#include "core/Maindb.h"
#include "link/PowerTableExchange.h"
#include "link/SerialPort.h"
#include "link/TimerClock.h"
#include "widgets/DialogButton.h"
#include "widgets/MessageBox.h"
#include "widgets/TranslateForm.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int PortPanelWidth = 150;
constexpr int BarPanelWidth = 280;
constexpr int SparePanelWidth = 250;
// Marks and the table square are 12 by 12 pixels.
constexpr int MarkSize = 12;
constexpr int RowRole = Qt::UserRole;

// The marks are green; the table square is white until the exchange reports the table read, and
// red after that.
const QColor MarkColour(0, 160, 0);
const QColor TableUnread(Qt::white);
const QColor TableReadColour(Qt::red);

// Sets the object name and returns the same pointer, so creating and naming a widget fit one
// expression.
template <class TWidget> TWidget* Named(TWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QSlider* MakeBar(const char* name, int tag, QWidget* parent) {
    auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
    // The bar and its edit both range from 0 to 255, so every bar position has an edit value.
    bar->setRange(0, 0xFF);
    // The tag is the power index that SetLevel passes to the exchange.
    bar->setProperty("tag", tag);
    bar->setFocusPolicy(Qt::NoFocus); // keys never reach it: only the mouse moves it
    return bar;
}

QSpinBox* MakeEdit(const char* name, QWidget* parent) {
    auto* edit = Named(new QSpinBox(parent), name);
    edit->setRange(0, 0xFF);
    edit->setKeyboardTracking(false); // a typed number counts once it is entered
    return edit;
}

// A small filled shape: a circle (a mark) or a square.
QFrame* MakeShape(const char* name, const QColor& colour, bool circle, QWidget* parent) {
    auto* shape = Named(new QFrame(parent), name);
    shape->setFixedSize(MarkSize, MarkSize);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    // The mask clips the square to an ellipse, so only a round dot of the colour shows.
    if (circle)
        shape->setMask(QRegion(0, 0, MarkSize, MarkSize, QRegion::Ellipse));
    else
        shape->setFrameShape(QFrame::Box);
    return shape;
}

} // namespace

TfTestFrm::TfTestFrm(TfMaindb& db, QWidget* parent, TRadioLink link) : QDialog(parent), Db(db) {
    if (!link.Port) {
        OwnPort = std::make_unique<TSerialPort>();
        link.Port = OwnPort.get();
    }
    if (!link.Clock) {
        OwnClock = std::make_unique<TTimerClock>();
        link.Clock = OwnClock.get();
    }
    // The exchange is created only once the link has both a port and a clock.
    Test = std::make_unique<TPowerTableExchange>(db, *link.Port, *link.Clock);
    setObjectName(QStringLiteral("fTestFrm"));
    setWindowTitle(QStringLiteral("Power Test"));
    // The controls must exist before Follow connects the exchange's signals to them.
    BuildControls();
    Follow();
}

TfTestFrm::~TfTestFrm() {
    // The exchange is closed here as well as in done().
    Test->Close();
}

void TfTestFrm::BuildControls() {
    cxAll = Named(new QWidget(this), "cxAll");
    cxFreq_Rang = Named(new QTreeWidget(cxAll), "cxFreq_Rang");
    cxFreq_Rang->setHeaderHidden(true);
    cxFreq_Rang->setRootIsDecorated(false);
    cxFreq_Rang->setColumnCount(1);
    // The tag holds the chosen segment's row, 0 until a segment is chosen.
    cxFreq_Rang->setProperty("tag", 0);
    cxFreq_Selv = Named(new QLineEdit(cxAll), "cxFreq_Selv");
    // The box only echoes the chosen segment's text.
    cxFreq_Selv->setReadOnly(true);

    // Hidden: the names of the segment list and of the chosen segment's box.
    lRang = Named(new QLabel(QStringLiteral("Frequency segments"), cxAll), "lRang");
    auto* lSelv = Named(new QLabel(QStringLiteral("Chosen segment"), cxAll), "lSelv");
    lSelv->setBuddy(cxFreq_Selv);
    lRang->hide();
    lSelv->hide();
    Ltx0 = Named(new QLabel(QStringLiteral("Low Power"), cxAll), "Ltx0");
    Ltx1 = Named(new QLabel(QStringLiteral("High Power"), cxAll), "Ltx1");
    fP0 = MakeShape("fP0", MarkColour, true, cxAll);
    fP1 = MakeShape("fP1", MarkColour, true, cxAll);
    // The marks stay hidden until the user moves a bar; TrackBarChange then shows the mark of the
    // bar that moved.
    fP0->hide();
    fP1->hide();
    tbTx0 = MakeBar("tbTx0", TPowerTableExchange::LowPower, cxAll);
    tbTx1 = MakeBar("tbTx1", TPowerTableExchange::HighPower, cxAll);
    ceTx0 = MakeEdit("ceTx0", cxAll);
    ceTx1 = MakeEdit("ceTx1", cxAll);
    // The labels name the edits; FormShow names the bars from the same texts.
    Ltx0->setBuddy(ceTx0);
    Ltx1->setBuddy(ceTx1);
    fSTx = MakeShape("fSTx", TableUnread, false, cxAll);

    // Nothing uses these; they stay hidden.
    auto* cxTx_On = MakeDialogButton(QStringLiteral("cxTx_On"), QStringLiteral("PTT"), cxAll);
    auto* lPass = Named(new QLabel(QStringLiteral("Pass Word"), cxAll), "lPass");
    auto* cxPass = Named(new QLineEdit(cxAll), "cxPass");
    cxPass->setEchoMode(QLineEdit::Password);
    for (QWidget* hidden : {static_cast<QWidget*>(cxTx_On), static_cast<QWidget*>(lPass),
                            static_cast<QWidget*>(cxPass)})
        hidden->hide();

    QPushButton* cxDebug =
        MakeDialogButton(QStringLiteral("cxDebug"), QStringLiteral("Online"), cxAll);
    QPushButton* cxClose =
        MakeDialogButton(QStringLiteral("cxClose"), QStringLiteral("Close"), cxAll);
    // Close hands over to the exchange's Finish instead of closing the dialog; the dialog closes
    // on the exchange's CloseRequested.
    connect(cxDebug, &QPushButton::clicked, this, &TfTestFrm::cxDebugClick);
    connect(cxClose, &QPushButton::clicked, this, &TfTestFrm::cxCloseClick);

    auto* values = new QGridLayout;
    values->addWidget(Ltx0, 0, 0);
    values->addWidget(fP0, 0, 1);
    values->addWidget(tbTx0, 0, 2);
    values->addWidget(ceTx0, 0, 3);
    values->addWidget(Ltx1, 1, 0);
    values->addWidget(fP1, 1, 1);
    values->addWidget(tbTx1, 1, 2);
    values->addWidget(ceTx1, 1, 3);
    // The bar column takes the spare width.
    values->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fSTx);
    buttons->addStretch();
    buttons->addWidget(cxTx_On);
    buttons->addWidget(cxDebug);
    buttons->addWidget(cxClose);
    auto* right = new QVBoxLayout;
    right->addWidget(cxFreq_Selv);
    right->addLayout(values);
    right->addStretch();
    right->addWidget(lPass);
    right->addWidget(cxPass);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(cxAll);
    all->addWidget(cxFreq_Rang);
    all->addLayout(right, 1);

    auto* form = new QVBoxLayout(this);
    form->addWidget(cxAll, 1);
    BuildStatusBar(this);

    connect(cxFreq_Rang, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { cxFreq_RangChange(item); });
    for (QSlider* bar : {tbTx0, tbTx1}) {
        bar->installEventFilter(this);
        // valueChanged also fires when the program sets a bar; TrackBarChange uses Loading to tell
        // the two apart.
        connect(bar, &QSlider::valueChanged, this, [this, bar] { TrackBarChange(bar); });
    }
    // With keyboard tracking off, an edit reports only an entered number, and the program's own
    // settings of the edits are blocked.
    for (QSpinBox* edit : {ceTx0, ceTx1})
        connect(edit, &QSpinBox::valueChanged, this, [this, edit] { EditValueChanged(edit); });
}

// Panel 0: the port's state; panel 1: the progress bar while a script runs; panel 2: empty.
void TfTestFrm::BuildStatusBar(QWidget* form) {
    auto* MainBar = Named(new QStatusBar(form), "MainBar");
    MainBar->setSizeGripEnabled(false);
    PortPanel = new QLabel(MainBar);
    SetPortStatus(false); // the status bar takes its height from the text it holds now
    auto* barPanel = new QWidget(MainBar);
    // The panel's fixed width keeps the spare panel in place while the progress bar is shown and
    // hidden.
    barPanel->setFixedWidth(BarPanelWidth);
    cxBar = Named(new QProgressBar(barPanel), "cxBar");
    cxBar->setTextVisible(false);
    // The bar stays hidden until the exchange's ProgressShown shows it.
    cxBar->hide();
    auto* barLayout = new QHBoxLayout(barPanel);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(cxBar);
    auto* spare = new QLabel(MainBar);
    spare->setFixedWidth(SparePanelWidth);
    MainBar->addWidget(PortPanel);
    MainBar->addWidget(barPanel);
    MainBar->addWidget(spare);
    // The status bar goes last into the form's layout, below cxAll, so that layout must exist
    // before this call.
    form->layout()->addWidget(MainBar);
}

void TfTestFrm::Follow() {
    TPowerTableExchange* test = Test.get();
    connect(test, &TPowerTableExchange::PortOpenChanged, this, &TfTestFrm::SetPortStatus);
    connect(test, &TPowerTableExchange::ProgressChanged, cxBar, [this](int position, int maximum) {
        cxBar->setMaximum(maximum);
        cxBar->setValue(position);
    });
    connect(test, &TPowerTableExchange::ProgressShown, cxBar, &QWidget::setVisible);
    // ControlsEnabled enables or disables the whole panel, buttons included.
    connect(test, &TPowerTableExchange::ControlsEnabled, cxAll, &QWidget::setEnabled);
    connect(test, &TPowerTableExchange::ValuesEnabled, this, &TfTestFrm::SetValuesEnabled);
    // The square turns red, then the bars show the values just read.
    connect(test, &TPowerTableExchange::TableRead, this, [this] {
        QPalette palette = fSTx->palette();
        palette.setColor(QPalette::Window, TableReadColour);
        fSTx->setPalette(palette);
        ShowValues();
    });
    connect(test, &TPowerTableExchange::CloseRequested, this, &QWidget::close);
    connect(test, &TPowerTableExchange::Message, this, &TfTestFrm::ShowLinkMessage);
}

QString TfTestFrm::PortStatus() const {
    return PortPanel->text();
}

void TfTestFrm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfTestFrm::FormShow() {
    // The values stay locked at each showing until the exchange sends ValuesEnabled.
    SetValuesEnabled(false);
    TranslateForm(this, Db.Settings, false);
    // A list takes no name from a buddy, and a track bar's label names the edit beside it: their
    // names follow the translated texts.
    cxFreq_Rang->setAccessibleName(lRang->text());
    tbTx0->setAccessibleName(Ltx0->text());
    tbTx1->setAccessibleName(Ltx1->text());
    // The panel shows the port's state at the moment of showing.
    SetPortStatus(Test->PortOpen());
    // The list is rebuilt on every showing, and each item keeps its segment row under RowRole.
    cxFreq_Rang->clear();
    for (const TPowerSegment& segment : PowerSegments(Db.All)) {
        auto* item = new QTreeWidgetItem(cxFreq_Rang, QStringList{segment.Text});
        item->setData(0, RowRole, segment.Row);
    }
    // Selecting the first item runs cxFreq_RangChange through currentItemChanged. With no segments
    // nothing is chosen, and the tag keeps its last value.
    if (cxFreq_Rang->topLevelItemCount() > 0)
        cxFreq_Rang->setCurrentItem(cxFreq_Rang->topLevelItem(0));
}

// Every way of closing the dialog ends here: the port closes at once.
void TfTestFrm::done(int result) {
    Test->Close();
    QDialog::done(result);
}

void TfTestFrm::cxDebugClick() {
    Test->Online();
}

void TfTestFrm::cxCloseClick() {
    Test->Finish();
}

void TfTestFrm::SetPortStatus(bool open) {
    PortPanel->setText(open ? QStringLiteral(" COM: ") + Db.Language.Open
                            : QStringLiteral(" COM:  ") + Db.Language.Close);
    // The designed width, or more where the state's words need it.
    PortPanel->setMinimumSize(PortPanel->sizeHint().expandedTo(QSize(PortPanelWidth, 0)));
}

void TfTestFrm::SetValuesEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cxFreq_Rang, cxFreq_Selv, tbTx0, tbTx1, ceTx0, ceTx1})
        control->setEnabled(enabled);
}

// ---- segments and values ----

int TfTestFrm::Row() const {
    // Row is 0 until a segment has been chosen.
    return cxFreq_Rang->property("tag").toInt();
}

void TfTestFrm::cxFreq_RangChange(QTreeWidgetItem* item) {
    // The item is null when the list has just been cleared.
    if (!item) return;
    cxFreq_Selv->setText(item->text(0));
    // The tag is set before ShowValues, so ShowValues reads the new row.
    cxFreq_Rang->setProperty("tag", item->data(0, RowRole).toInt());
    ShowValues();
}

void TfTestFrm::ShowValues() {
    // Loading is true only while the bars are set here, and QScopedValueRollback restores its
    // previous value on return. A bar change in between only copies the value to its edit.
    const QScopedValueRollback<bool> loading(Loading, true);
    tbTx0->setValue(Test->PowerValue(Row(), TPowerTableExchange::LowPower));
    tbTx1->setValue(Test->PowerValue(Row(), TPowerTableExchange::HighPower));
}

QSpinBox* TfTestFrm::EditOf(QSlider* bar) const {
    // Only tbTx0 and tbTx1 come here, so any bar but tbTx0 maps to ceTx1.
    return bar == tbTx0 ? ceTx0 : ceTx1;
}

QSlider* TfTestFrm::BarOf(QSpinBox* edit) const {
    return edit == ceTx0 ? tbTx0 : tbTx1;
}

void TfTestFrm::TrackBarChange(QSlider* bar) {
    // A change made by the program neither marks the bar as changed nor shows a mark.
    if (!Loading) {
        Changed = true;
        // Only the mark of the bar moved last shows, e.g. moving tbTx1 shows fP1 and hides fP0.
        fP0->setVisible(bar == tbTx0);
        fP1->setVisible(bar == tbTx1);
    }
    QSpinBox* edit = EditOf(bar);
    // The edit's signals are blocked, so copying the value into it does not run EditValueChanged
    // and write the value a second time.
    const QSignalBlocker programSet(edit);
    edit->setValue(bar->value());
}

void TfTestFrm::TackBarMouseUp(QSlider* bar) {
    // A release without a move since the last write writes nothing.
    if (Changed) SetLevel(bar);
}

// The program sets the edits with their signals blocked, so a change here is the user's.
void TfTestFrm::EditValueChanged(QSpinBox* edit) {
    QSlider* bar = BarOf(edit);
    // Setting the bar runs TrackBarChange with Loading false, which sets Changed and shows the
    // bar's mark; SetLevel then writes the value and clears Changed.
    bar->setValue(edit->value());
    SetLevel(bar);
}

void TfTestFrm::SetLevel(QSlider* bar) {
    // The bar's tag picks the power: 200 entered in ceTx0 calls SetLevel(Row(), LowPower, 200).
    Test->SetLevel(Row(), bar->property("tag").toInt(), bar->value());
    Changed = false;
}

// The track bars: the wheel is swallowed too (a value it set would never be written), and a
// mouse release writes the position once the bar has handled the release itself.
bool TfTestFrm::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = qobject_cast<QSlider*>(watched);
    // Events for any object other than the two bars go to the base class unchanged.
    if (!bar || (bar != tbTx0 && bar != tbTx1)) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonRelease:
        // The bar handles the release first, so its final position is in place before it is
        // written.
        bar->event(event);
        // A disabled bar writes nothing.
        if (bar->isEnabled()) TackBarMouseUp(bar);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TfTestFrm::ShowLinkMessage(const TLinkMessage& message) {
    const int answer = ShowMessageBox(message.Caption, message.Text, message.Kind);
    // Information messages get no answer; for any other kind, Retry or Yes answers true and every
    // other button answers false.
    if (message.Kind != MessageKind::Information)
        Test->Answer(answer == MessageResult::Retry || answer == MessageResult::Yes);
}
