/*
 * Runs a batch editor that fills a run of channels with generated settings. The constructor builds
 * six groups of controls: the range, receive and transmit frequency, receive and transmit tone,
 * and common settings. It then wires up the checks and the enabling rules. ApplyBatch reads the
 * choices once and walks channels first to last inside a single document edit. For each channel it
 * writes the fields from FillFields, then advances the frequencies within the bands and steps or
 * randomises the tone indices. The window never shows image data; it only writes it.
 */
#include "ui/channels/BatchEdit.h"

#include "core/ChannelLists.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/ListTag.h"
#include "core/Maindb.h"
#include "core/ToneList.h"
#include "ui/channels/FormControls.h"
#include "widgets/FormLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double MaxStepMHz = 99.995;
constexpr int NameLength = 7;

QRadioButton* MakeRadio(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QRadioButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Two or three radio buttons of which one is chosen, the first at the start.
void MakeExclusive(std::initializer_list<QRadioButton*> buttons, QObject* owner) {
    // The group is parented to the owner, so the owner keeps it alive. Its buttons become mutually
    // exclusive.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* button : buttons)
        group->addButton(button);
    buttons.begin()[0]->setChecked(true);
}

QSpinBox* MakeSpin(const char* name, int lo, int hi, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(lo, hi);
    return spin;
}

QGroupBox* MakeGroup(const char* name, const char* caption, QWidget* parent) {
    auto* group = new QGroupBox(QLatin1String(caption), parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

// Lays out rows of controls; a null control leaves its cell empty. A label names the control
// after it.
void Rows(QGroupBox* group, std::initializer_list<std::initializer_list<QWidget*>> rows) {
    // A label's buddy is set to the control placed right after it in the same row, so {label,
    // field} lets the label's shortcut focus the field.
    auto* layout = new QGridLayout(group);
    int row = 0;
    for (const auto& controls : rows) {
        int column = 0;
        QLabel* label = nullptr;
        for (QWidget* control : controls) {
            if (control) layout->addWidget(control, row, column);
            if (label) label->setBuddy(control);
            label = qobject_cast<QLabel*>(control);
            ++column;
        }
        ++row;
    }
}

// A typed step or shift: more than the largest, or no number, is none.
double StepValue(const QLineEdit* field) {
    // "0.025" gives 0.025, while "abc", "-1" and "100" all give 0.
    bool number = false;
    const double value = field->text().trimmed().toDouble(&number);
    return number && value >= 0.0 && value <= MaxStepMHz ? value : 0.0;
}

// A running frequency is kept on whole 10 Hz so that it meets a band's limit exactly.
double Advance(double mhz, double step, bool ascending) {
    // 145.5 + 0.0125 may come out as 145.51249999; scaling by 100000, rounding and scaling back
    // gives exactly 145.5125.
    return std::round((ascending ? mhz + step : mhz - step) * 100000.0) / 100000.0;
}

int StepIndex(int index, int spacing, bool ascending) {
    // The result stays within the tone list: index 1 stepped down by 3 gives 0, and a step up past
    // the end gives the last index.
    return std::clamp(ascending ? index + spacing : index - spacing, 0, int(ToneList().size()) - 1);
}

QString ToneText(int index) {
    // Index 0 is written as empty text; any other index is written as that entry of the tone list.
    return index == 0 ? QString() : ToneList().value(index);
}

} // namespace

TfBatch::TfBatch(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fBatch"), parent),
      Random(quint32(QDateTime::currentMSecsSinceEpoch())) {
    setWindowTitle(QStringLiteral("."));
    // Two columns of groups, read (and tabbed through) down the left one, then the right one.
    auto* form = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (QWidget* group : {BuildRange(), BuildRxFrequency(), BuildTxFrequency()})
        left->addWidget(group);
    for (QWidget* group : {BuildRxTone(), BuildTxTone(), BuildCommon()})
        right->addWidget(group);
    left->addStretch();
    right->addStretch();
    form->addLayout(left, 0, 0);
    form->addLayout(right, 0, 1);

    auto* btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    form->addLayout(buttons, 1, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, &TfBatch::ApplyBatch);
    connect(btnCancel, &QPushButton::clicked, this, &TfEditorWindow::CloseWindow);
    // The tab order is laid out after every group and button exists.
    LayOutTabOrder(this);

    ConnectChecks();
    // UpdateEnabled runs once here, so the enabled state matches the default choices before the
    // user changes anything.
    UpdateEnabled();
}

QWidget* TfBatch::BuildRange() {
    auto* group = MakeGroup("gbBound", "Bound:", this);
    cxAll = MakeRadio("cxAll", "All Channel", group);
    cxChs = MakeRadio("cxChs", "Channel", group);
    MakeExclusive({cxAll, cxChs}, this);
    // The range is at least 1 to 1, so the spin boxes stay valid when the image has no channels.
    const int count = std::max(1, Db.All.ChannelCount);
    cxFrom = MakeSpin("cxFrom", 1, count, group);
    cxTo = MakeSpin("cxTo", 1, count, group);
    cxTo->setValue(count);
    cxClear = MakeCheck("cxClear", "Clear Data", group);
    Rows(group, {{cxAll, cxChs},
                 {MakeLabel("lFrom", "From", group), cxFrom, MakeLabel("lTo", "To", group), cxTo},
                 {cxClear}});
    return group;
}

QWidget* TfBatch::BuildRxFrequency() {
    auto* group = MakeGroup("gbRx", "RX Freq.", this);
    cxRx_freq = MakeTextField("cxRx_freq", TCharRules::TKind::Frequency, 0, group);
    cxRx_Step = MakeTextField("cxRx_Step", TCharRules::TKind::Frequency, 0, group);
    cxRx_Step->setText(FormatMHz(0.0));
    cxRx_asc = MakeRadio("cxRx_asc", "ASC", group);
    auto* cxRx_dec = MakeRadio("cxRx_dec", "DESC", group);
    MakeExclusive({cxRx_asc, cxRx_dec}, this);
    Rows(group, {{MakeLabel("lRx_freq", "Begin Freq.(MHz)", group), cxRx_freq},
                 {MakeLabel("lRx_Step", "Step Freq.(MHz)", group), cxRx_Step, cxRx_asc, cxRx_dec}});
    return group;
}

QWidget* TfBatch::BuildTxFrequency() {
    auto* group = MakeGroup("gbTx", "TX Freq.", this);
    cxTx_def = MakeRadio("cxTx_def", "Default", group);
    cxTx_Exc = MakeRadio("cxTx_Exc", "Excursion Freq.(MHz)", group);
    cxTx_Self = MakeRadio("cxTx_Self", "Begin Freq.(MHz)", group);
    MakeExclusive({cxTx_def, cxTx_Exc, cxTx_Self}, this);
    cxExc_Freq = MakeTextField("cxExc_Freq", TCharRules::TKind::Frequency, 0, group);
    cxExc_Freq->setText(FormatMHz(0.0));
    cxDup_add = MakeRadio("cxDup_add", "+Dup", group);
    cxDup_Dec = MakeRadio("cxDup_Dec", "-Dup", group);
    MakeExclusive({cxDup_add, cxDup_Dec}, this);
    cxTx_Freq = MakeTextField("cxTx_Freq", TCharRules::TKind::Frequency, 0, group);
    cxTx_step = MakeTextField("cxTx_step", TCharRules::TKind::Frequency, 0, group);
    cxTx_step->setText(FormatMHz(0.0));
    cxTx_asc = MakeRadio("cxTx_asc", "ASC", group);
    cxTx_dec = MakeRadio("cxTx_dec", "DESC", group);
    MakeExclusive({cxTx_asc, cxTx_dec}, this);
    Rows(group, {{cxTx_def},
                 {cxTx_Exc, cxExc_Freq, cxDup_add, cxDup_Dec},
                 {cxTx_Self, cxTx_Freq},
                 {MakeLabel("lTx_step", "Step Freq.(MHz)", group), cxTx_step, cxTx_asc, cxTx_dec}});
    return group;
}

QWidget* TfBatch::BuildRxTone() {
    auto* group = MakeGroup("gbRxTone", "RX QT/DQT:", this);
    cxRx_Dcts = MakeList("cxRx_Dcts", ToneList(), group, ListTag::FirstItemOnly);
    cxRx_Ran = MakeCheck("cxRx_Ran", "Random", group);
    cxRx_Dcts_step = MakeSpin("cxRx_Dcts_step", 0, int(ToneList().size()) - 1, group);
    cxRx_Dcts_asc = MakeRadio("cxRx_Dcts_asc", "ASC", group);
    cxRx_Dcts_dec = MakeRadio("cxRx_Dcts_dec", "DESC", group);
    MakeExclusive({cxRx_Dcts_asc, cxRx_Dcts_dec}, this);
    Rows(group, {{MakeLabel("lRx_Dcts", "Begin", group), cxRx_Dcts, cxRx_Ran},
                 {MakeLabel("lRx_Dcts_step", "Space", group), cxRx_Dcts_step, cxRx_Dcts_asc,
                  cxRx_Dcts_dec}});
    return group;
}

QWidget* TfBatch::BuildTxTone() {
    auto* group = MakeGroup("gbTxTone", "TX QT/DQT:", this);
    cxTx_Dcts_def = MakeRadio("cxTx_Dcts_def", "Default", group);
    cxTx_Dcts_self = MakeRadio("cxTx_Dcts_self", "Begin", group);
    MakeExclusive({cxTx_Dcts_def, cxTx_Dcts_self}, this);
    cxTx_Dcts = MakeList("cxTx_Dcts", ToneList(), group, ListTag::FirstItemOnly);
    cxTx_ran = MakeCheck("cxTx_ran", "Random", group);
    cxTx_Dcts_step = MakeSpin("cxTx_Dcts_step", 0, int(ToneList().size()) - 1, group);
    cxTx_Dcts_asc = MakeRadio("cxTx_Dcts_asc", "ASC", group);
    cxTx_Dcts_dec = MakeRadio("cxTx_Dcts_dec", "DESC", group);
    MakeExclusive({cxTx_Dcts_asc, cxTx_Dcts_dec}, this);
    Rows(group, {{cxTx_Dcts_def},
                 {cxTx_Dcts_self, cxTx_Dcts, cxTx_ran},
                 {MakeLabel("lTx_Dcts_step", "Space", group), cxTx_Dcts_step, cxTx_Dcts_asc,
                  cxTx_Dcts_dec}});
    return group;
}

QWidget* TfBatch::BuildCommon() {
    auto* group = MakeGroup("gbCommon", "", this);
    cxPower = MakeList("cxPower", {"Low", "High"}, group);
    cxPower->setCurrentIndex(1);
    cxWn = MakeList("cxWn", {"Narrow", "Wide"}, group);
    cxWn->setCurrentIndex(1);
    cxApro = MakeList("cxApro", ChannelLists::VoiceModes(), group);
    cxName = MakeTextField("cxName", TCharRules::TKind::Name, NameLength, group);
    cxUse_Chs = MakeCheck("cxUse_Chs", "Use Channel", group);
    cxTxRev = MakeCheck("cxTxRev", "Epilogue", group);
    cxTxRev->setChecked(true);
    cxScan = MakeCheck("cxScan", "Scan Add", group);
    cxBclo = MakeCheck("cxBclo", "Busy Lock", group);
    cxVox = MakeCheck("cxVox", "Vox", group);
    Rows(group,
         {{MakeLabel("lPower", "TX Power", group), cxPower, MakeLabel("lWn", "W/N", group), cxWn},
          {MakeLabel("lApro", "Voice Mode", group), cxApro},
          {MakeLabel("lName", "Name", group), cxName, cxUse_Chs},
          {cxTxRev, cxScan, cxBclo, cxVox}});
    return group;
}

void TfBatch::ConnectChecks() {
    // An accepted start field is rewritten as the start that will actually be used, snapped and
    // forced into a band. An accepted step field is rewritten as its parsed value, with an invalid
    // entry shown as 0.
    OnAccepted(cxRx_freq, this, [this] { cxRx_freq->setText(FormatMHz(RxStart())); });
    OnAccepted(cxTx_Freq, this, [this] { cxTx_Freq->setText(FormatMHz(TxStart())); });
    for (QLineEdit* step : {cxRx_Step, cxExc_Freq, cxTx_step})
        OnAccepted(step, this, [step] { step->setText(FormatMHz(StepValue(step))); });
    // Only From is kept at or below To. A To set lower than From is caught later, when ApplyBatch
    // does nothing.
    connect(cxFrom, qOverload<int>(&QSpinBox::valueChanged), this, [this](int from) {
        if (from > cxTo->value()) cxFrom->setValue(cxTo->value());
    });
    connect(cxName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = cxName->cursorPosition();
        // setText moves the cursor to the end, so the position is saved and restored around the
        // upper-casing.
        cxName->setText(text.toUpper());
        cxName->setCursorPosition(cursor);
    });
    // One button of each exclusive pair is enough, because a change of choice toggles it too. For
    // example, choosing All Channel unchecks cxChs.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             cxChs, cxTx_def, cxTx_Exc, cxTx_Self, cxRx_Ran, cxTx_Dcts_self, cxTx_ran})
        connect(button, &QAbstractButton::toggled, this, &TfBatch::UpdateEnabled);
}

void TfBatch::UpdateEnabled() {
    const auto enable = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* control : controls)
            control->setEnabled(on);
    };
    enable({cxFrom, cxTo}, cxChs->isChecked());
    enable({cxExc_Freq, cxDup_add, cxDup_Dec}, cxTx_Exc->isChecked());
    enable({cxTx_Freq, cxTx_step, cxTx_asc, cxTx_dec}, cxTx_Self->isChecked());
    // Random replaces the begin tone and its stepping, so those controls are disabled while Random
    // is ticked.
    enable({cxRx_Dcts, cxRx_Dcts_step, cxRx_Dcts_asc, cxRx_Dcts_dec}, !cxRx_Ran->isChecked());
    const bool ownTone = cxTx_Dcts_self->isChecked();
    // The transmit Random box only applies when the transmit tone has its own begin. Otherwise the
    // transmit tone follows the receive tone.
    cxTx_ran->setEnabled(ownTone);
    enable({cxTx_Dcts, cxTx_Dcts_step, cxTx_Dcts_asc, cxTx_Dcts_dec},
           ownTone && !cxTx_ran->isChecked());
}

void TfBatch::Prepare() {
    // Both start fields begin at the lowest band edge.
    const QString start = FormatMHz(LowestBandEdge());
    cxRx_freq->setText(start);
    cxTx_Freq->setText(start);
    // The fields that follow a choice, not a label, are named after the choice.
    const std::pair<QAbstractButton*, QWidget*> namedByChoice[] = {
        {cxTx_Exc, cxExc_Freq}, {cxTx_Self, cxTx_Freq}, {cxTx_Dcts_self, cxTx_Dcts}};
    // The '&' shortcut marker is removed from the button text before it becomes the field's
    // accessible name.
    for (const auto& [choice, field] : namedByChoice)
        field->setAccessibleName(QString(choice->text()).remove(QLatin1Char('&')));
}

// The window shows nothing of the image; it only writes into it.
void TfBatch::Load() {}

bool TfBatch::Shows(const TImageChange&) const {
    return false;
}

void TfBatch::Deactivate() {
    // Text still being typed is accepted and normalised first, so the batch uses what is shown.
    for (QLineEdit* field : {cxRx_freq, cxRx_Step, cxExc_Freq, cxTx_Freq, cxTx_step})
        AcceptPending(field);
}

double TfBatch::LowestBandEdge() const {
    return NearestBandEdge(Db.All.Bands, false, -1.0);
}

bool TfBatch::InBand(double mhz) const {
    return !CheckFrequency(Db.All.Bands, QString(), mhz);
}

// The receive start: empty is the lowest band edge, a frequency in no band the first band's
// lower limit, on the nearer of the 500 Hz and 1.25 kHz rasters.
double TfBatch::RxStart() const {
    double mhz = LowestBandEdge();
    // The start stays at the lowest band edge unless CheckFrequency replaces it from the typed
    // text.
    CheckFrequency(Db.All.Bands, cxRx_freq->text().trimmed(), mhz);
    int mode = 2;
    SnapFrequency(Db.All, mhz, mode);
    return mhz;
}

// The transmit start, as the receive start, and never farther from it than an offset can be.
double TfBatch::TxStart() const {
    const double rx = RxStart();
    double mhz = LowestBandEdge();
    CheckFrequency(Db.All.Bands, cxTx_Freq->text().trimmed(), mhz);
    int mode = 2;
    SnapFrequency(Db.All, mhz, mode);
    // A start more than 99.995 MHz from the receive start falls back to the receive start: with
    // receive at 145.5 and transmit typed as 438.5, the transmit start is 145.5.
    return std::abs(mhz - rx) > MaxStepMHz ? rx : mhz;
}

int TfBatch::RandomTone() {
    // The drawn index may be 0, which is written as an empty tone.
    return int(Random.bounded(quint32(ToneList().size())));
}

void TfBatch::ApplyBatch() {
    Deactivate();
    const int first = cxChs->isChecked() ? cxFrom->value() : 1;
    const int last = cxChs->isChecked() ? cxTo->value() : Db.All.ChannelCount;
    // A To lower than From leaves the image untouched.
    if (last < first) return;
    double rx = RxStart();
    const double rxStep = StepValue(cxRx_Step);
    double tx = TxStart();
    const double txStep = StepValue(cxTx_step);
    const double shift = StepValue(cxExc_Freq);
    int rxTone = cxRx_Dcts->currentIndex();
    int txTone = cxTx_Dcts->currentIndex();
    // All channels in the range are written within this one Edit call, covering channels first to
    // last.
    Db.Document.Edit(TImageChange::Channels(first, last), [&](TALL& all) {
        for (int n = first; n <= last; ++n) {
            // Clear Data writes an empty receive frequency and skips every other field, step and
            // tone for that channel.
            if (cxClear->isChecked()) {
                QString none;
                WriteChannelField(all, n, FieldCode::RxFreq, none);
                continue;
            }
            // With Default the transmit frequency follows the receive one. With an offset it is
            // the receive frequency plus or minus the shift, moved to the nearest band edge in
            // that direction when it leaves the bands. With its own begin, tx keeps its running
            // value.
            if (cxTx_def->isChecked()) {
                tx = rx;
            } else if (cxTx_Exc->isChecked()) {
                const bool up = cxDup_add->isChecked();
                const double shifted = Advance(rx, shift, up);
                tx = InBand(shifted) ? shifted : NearestBandEdge(all.Bands, up, shifted);
            }
            // A random receive tone is drawn for each channel. A Default transmit tone copies the
            // receive tone, and that check comes before transmit Random.
            if (cxRx_Ran->isChecked()) rxTone = RandomTone();
            if (cxTx_Dcts_def->isChecked())
                txTone = rxTone;
            else if (cxTx_ran->isChecked())
                txTone = RandomTone();
            for (auto [code, text] : FillFields(n, rx, tx, rxTone, txTone))
                WriteChannelField(all, n, code, text);

            const double nextRx = Advance(rx, rxStep, cxRx_asc->isChecked());
            // A step that would leave the bands is not taken, so the remaining channels repeat the
            // last in-band frequency. Starting at 145.5 with a 0.025 ascending step, the next
            // channel gets 145.525.
            if (InBand(nextRx)) rx = nextRx;
            if (cxTx_Self->isChecked()) {
                const double nextTx = Advance(tx, txStep, cxTx_asc->isChecked());
                if (InBand(nextTx)) tx = nextTx;
            }
            // Tones step only when not random. The transmit tone steps only with its own begin;
            // under Default it is copied from the receive tone each time.
            if (!cxRx_Ran->isChecked())
                rxTone = StepIndex(rxTone, cxRx_Dcts_step->value(), cxRx_Dcts_asc->isChecked());
            if (!cxTx_ran->isChecked() && cxTx_Dcts_self->isChecked())
                txTone = StepIndex(txTone, cxTx_Dcts_step->value(), cxTx_Dcts_asc->isChecked());
        }
    });
}

// One channel of the fill, field by field; the epilogue box is written too.
std::vector<std::pair<int, QString>> TfBatch::FillFields(int n, double rx, double tx, int rxTone,
                                                         int txTone) const {
    // The flag is 1 when the box state equals onValue. Ticked Busy Lock, Scan Add and Vox are
    // therefore written as "0", and a ticked Epilogue as "1".
    const auto flag = [](const QCheckBox* box, bool onValue) {
        return QString::number(box->isChecked() == onValue ? 1 : 0);
    };
    // Bandwidth and power are written as the list indices (Narrow or Low is 0, Wide or High is 1).
    // With Use Channel ticked, channel 12 gets the name "12".
    return {
        {FieldCode::RxFreq, FormatMHz(rx)},
        {FieldCode::TxFreq, FormatMHz(tx)},
        {FieldCode::RxTone, ToneText(rxTone)},
        {FieldCode::TxTone, ToneText(txTone)},
        {FieldCode::Bandwidth, QString::number(cxWn->currentIndex())},
        {FieldCode::Power, QString::number(cxPower->currentIndex())},
        {FieldCode::BusyLock, flag(cxBclo, false)},
        {FieldCode::Scan, flag(cxScan, false)},
        {FieldCode::VoiceMode, QString::number(cxApro->currentIndex())},
        {FieldCode::Vox, flag(cxVox, false)},
        {FieldCode::Epilogue, flag(cxTxRev, true)},
        {FieldCode::Name, cxUse_Chs->isChecked() ? QString::number(n) : cxName->text()},
    };
}
