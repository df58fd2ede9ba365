/*
 * Edits one of the two VFO records, VfoLow or VfoHigh, as a form of frequency, offset, step, tones
 * and channel settings; the cxDown and cxUps buttons pick the record. Load fills the form from
 * Db.All under a loading guard, and every handler that writes returns while Loading() holds, so
 * filling the form writes nothing back. The frequency and offset are written when the user accepts
 * them, the other fields through Fields.OnChange into SaveVfo, and a new step through
 * cxStepChange. Each write is one Db.Document.Edit.
 */
#include "ui/channels/FreqEdit.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelLists.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/ListTag.h"
#include "core/Maindb.h"
#include "core/OptionFields.h"
#include "ui/channels/FormControls.h"
#include "ui/channels/ToneBox.h"
#include "widgets/FormLayout.h"
#include "widgets/FrequencyCheck.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// The largest offset OffsetText lets through: a typed 150 becomes FormatMHz(99.995), and an empty
// text becomes FormatMHz(0.0).
constexpr double MaxOffsetMHz = 99.995;

// A typed offset: empty (or no number) is none, more than the radio takes is its largest.
QString OffsetText(const QString& typed) {
    bool number = false;
    const double offset = typed.trimmed().toDouble(&number);
    return FormatMHz(number ? std::min(offset, MaxOffsetMHz) : 0.0);
}

} // namespace

TfFreqEdit::TfFreqEdit(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fFreqEdit"), parent),
      StepField(*FindOptionField(QStringLiteral("FreqEdit.cxStep"))) {
    setWindowTitle(QStringLiteral("Channel Edit"));
    auto* form = new QGridLayout(this);
    BuildForm(form);
    LayOutTabOrder(this);

    // cxDown toggles whenever the choice moves between the two buttons, so this one connection
    // covers a switch either way; the refresh is scoped to the whole image.
    connect(cxDown, &QRadioButton::toggled, this, [this] { Refresh(TImageChange::WholeImage()); });
    OnAccepted(cxRxSv, this, [this] { cxRxSvChange(); });
    OnAccepted(cxTxSv, this, [this] { cxTxSvChange(); });
    connect(cxStep, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TfFreqEdit::cxStepChange);
    Fields.OnChange(this, [this] { SaveVfo(); });
}

void TfFreqEdit::BuildForm(QGridLayout* form) {
    cxDown = new QRadioButton(QStringLiteral("Freq_Down"), this);
    cxDown->setObjectName(QStringLiteral("cxDown"));
    cxDown->setChecked(true);
    cxUps = new QRadioButton(QStringLiteral("Freq_Up"), this);
    cxUps->setObjectName(QStringLiteral("cxUps"));
    auto* records = new QHBoxLayout;
    records->addWidget(cxDown);
    records->addWidget(cxUps);
    form->addLayout(records, 0, 0, 1, 2);

    cxRxSv = MakeTextField("cxRxSv", TCharRules::TKind::Frequency, 0, this);
    cxTxSv = MakeTextField("cxTxSv", TCharRules::TKind::Frequency, 0, this);
    // The steps are numbers: no language changes them or their aligning blanks.
    cxStep = MakeList("cxStep", StepField.Items, this, ListTag::NoItems);
    auto* cxRxDcts = new TToneBox(Db.Settings, QStringLiteral("cxRxDcts"), this);
    auto* cxTxDcts = new TToneBox(Db.Settings, QStringLiteral("cxTxDcts"), this);
    auto* cxDups = MakeList("cxDups", ChannelLists::Duplex(), this);
    Fields.AddTone(cxRxDcts, FieldCode::RxTone);
    Fields.AddTone(cxTxDcts, FieldCode::TxTone);
    Fields.AddList(cxDups, FieldCode::Duplex);
    const TChannelFields::TSettingLists lists = Fields.AddSettingLists(this);

    int row = AddLabelledRows(form, 1,
                              {{"lRxSv", "Frequency[MHz]", cxRxSv},
                               {"lTxSv", "Offset Freq.[MHz]", cxTxSv},
                               {"lDups", "Duplex", cxDups},
                               {"lStep", "Freq. Step[KHz]", cxStep},
                               {"lRxDcts", "QT/DQT Decode", cxRxDcts},
                               {"lTxDcts", "QT/DQT Encode", cxTxDcts},
                               {"lBand", "Wide/Narrow", lists.Band},
                               {"lPwrv", "TX Power", lists.Power},
                               {"lPtts", "PTT ID", lists.PttId}},
                              this);
    // The check boxes take the row after the labelled rows, and row++ leaves the row below them
    // for the Close button.
    form->addLayout(Fields.AddChecks({{"cxBclo", "Busy Lock", FieldCode::BusyLock, 0},
                                      {"cxTail", "Epilogue", FieldCode::Epilogue, 1},
                                      {"cxVoxs", "Vox", FieldCode::Vox, 0},
                                      {"cxAnis", "Ani", FieldCode::Ani, 0}},
                                     this),
                    row++, 0, 1, 2);
    form->addWidget(MakeCloseButton(this), row, 1, Qt::AlignRight);
}

void TfFreqEdit::Prepare() {
    Fields.TakeNoneTexts();
}

// Text that was typed but not yet accepted, in the two frequency fields and in the other fields,
// is written here as leaving each field would write it.
void TfFreqEdit::Deactivate() {
    AcceptPending(cxRxSv);
    AcceptPending(cxTxSv);
    Fields.AcceptPending();
}

int TfFreqEdit::Record() const {
    return cxDown->isChecked() ? VfoLow : VfoHigh;
}

// Options scope counts too, because the step list shows an option value rather than a field of the
// record.
bool TfFreqEdit::Shows(const TImageChange& change) const {
    return change.Scope == TImageChange::TScope::Options || change.TouchesChannel(Record());
}

// A frequency outside every band and an offset above the largest show moved into range, as the
// image holds them since it was taken in.
void TfFreqEdit::Load() {
    // The guard makes the handlers set off by setText and setCurrentIndex below return at once, so
    // loading writes nothing back.
    const TLoadingGuard loading(*this);
    TChannel vfo;
    ReadChannel(Db.All, Record(), vfo);
    cxRxSv->setText(FormatMHz(vfo.RxFreq));
    cxTxSv->setText(FormatMHz(vfo.Offset));
    cxStep->setCurrentIndex(StepField.ItemOf(StepField.GetValue(Db.All), 0));
    Fields.Load(vfo);
}

void TfFreqEdit::WriteField(int code, QString text) {
    const int k = Record();
    Db.Document.Edit(TImageChange::Channel(k),
                     [&](TALL& all) { WriteChannelField(all, k, code, text); });
}

void TfFreqEdit::SaveVfo() {
    // Returns during Load. The guard it then sets keeps any change signal raised inside the edit
    // from re-entering SaveVfo or the other handlers.
    if (Loading()) return;
    const TLoadingGuard loading(*this);
    const int k = Record();
    Db.Document.Edit(TImageChange::Channel(k), [&](TALL& all) {
        QString text = cxRxSv->text();
        WriteChannelField(all, k, FieldCode::RxFreq, text);
        text = cxTxSv->text();
        WriteChannelField(all, k, FieldCode::Offset, text);
        for (auto [code, field] : Fields.Texts())
            WriteChannelField(all, k, code, field);
    });
}

// An empty frequency is out of range too: the message tells it, the lowest band takes over.
void TfFreqEdit::cxRxSvChange() {
    if (Loading() || RxBusy) return;
    // RxBusy stops a second acceptance that arrives while this one runs from writing again; the
    // rollback clears it on every exit.
    const QScopedValueRollback<bool> busy(RxBusy, true);
    WriteField(FieldCode::RxFreq, CheckedFrequency(Db, cxRxSv->text().trimmed()));
}

void TfFreqEdit::cxTxSvChange() {
    if (Loading() || TxBusy) return;
    const QScopedValueRollback<bool> busy(TxBusy, true);
    WriteField(FieldCode::Offset, OffsetText(cxTxSv->text()));
}

// The new step puts the frequencies and offsets of both records on its raster.
void TfFreqEdit::cxStepChange(int index) {
    // index is negative when the list has no current item, and nothing is written then.
    if (Loading() || index < 0) return;
    const TLoadingGuard loading(*this);
    const int k = Record();
    // The edit is scoped to the whole image because both the step option and both records change
    // in it.
    Db.Document.Edit(TImageChange::WholeImage(), [&](TALL& all) {
        // The step is set first, so that this record's texts, rewritten below, are put on the new
        // raster and not the old one.
        StepField.SetValue(all, StepField.ValueOf(index, StepField.GetValue(all)));
        QString text = cxRxSv->text();
        WriteChannelField(all, k, FieldCode::RxFreq, text);
        text = cxTxSv->text();
        WriteChannelField(all, k, FieldCode::Offset, text);
        // The other record is not on the form, so it is normalized from its stored values instead
        // of from form texts.
        NormalizeChannel(all, k == VfoLow ? VfoHigh : VfoLow);
    });
}
