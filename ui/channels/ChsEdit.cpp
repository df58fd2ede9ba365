/*
 * Shows one channel, the document's current one, and writes every change straight back as an edit
 * of that channel. Load fills the form under a loading guard so the change handlers, which test
 * Loading, do not write back what was only displayed. An empty channel shows cleared defaults with
 * only the receive frequency and the channel selector enabled; entering a receive frequency
 * creates the channel from the whole form and emptying it deletes the channel. Choosing another
 * channel changes the document's current channel, and the document's change signal reloads the
 * window.
 */
#include "ui/channels/ChsEdit.h"

#include "core/Channel.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/ListTag.h"
#include "core/Maindb.h"
#include "ui/channels/FormControls.h"
#include "ui/channels/ToneBox.h"
#include "widgets/FormLayout.h"
#include "widgets/FrequencyCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// The longest name and ID code the two text fields accept.
constexpr int NameLength = 7;
constexpr int IdLength = 6;

// What the form shows for an empty channel, and so what typing its receive frequency creates.
TChannel ClearedChannel() {
    TChannel channel;
    channel.Power = 1;     // "High"
    channel.Bandwidth = 1; // "Wide"
    channel.BusyLock = 1;  // off
    channel.Vox = 1;       // off
    channel.Ani = 1;       // off
    channel.ScanDel = 1;   // "Del"
    channel.Epilogue = 1;  // on
    channel.IdCode = QStringLiteral("000");
    return channel;
}

} // namespace

TfChsEdit::TfChsEdit(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fChsEdit"), parent) {
    setWindowTitle(QStringLiteral("Channel Edit"));
    auto* form = new QGridLayout(this);
    BuildForm(form);
    LayOutTabOrder(this);

    // Choosing an entry only moves the document's current channel; the reload comes back through
    // CurrentChannelChanged.
    connect(cxChs, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfChsEdit::cxChsChange);
    // The frequency fields have their own handlers; name, ID code and every bound control save the
    // whole form.
    OnAccepted(cxRxSv, this, [this] { cxRxSvChange(); });
    OnAccepted(cxTxSv, this, [this] { cxTxSvChange(); });
    OnAccepted(cxNameSv, this, [this] { SaveChannel(); });
    OnAccepted(cxIdSv, this, [this] { SaveChannel(); });
    Fields.OnChange(this, [this] { SaveChannel(); });
    // Refresh reloads only when Shows finds the change touches the current channel.
    connect(&db.Document, &TDocument::CurrentChannelChanged, this,
            [this](int k) { Refresh(TImageChange::Channel(k)); });
}

void TfChsEdit::BuildForm(QGridLayout* form) {
    QStringList channels;
    // One entry per channel, so entry index k-1 is channel k.
    for (int k = 1; k <= Db.All.ChannelCount; ++k)
        channels << QString::number(k);
    cxChs = MakeList("cxChs", channels, this, ListTag::NoItems);
    cxRxSv = MakeTextField("cxRxSv", TCharRules::TKind::Frequency, 0, this);
    cxTxSv = MakeTextField("cxTxSv", TCharRules::TKind::Frequency, 0, this);
    cxRxDcts = new TToneBox(Db.Settings, QStringLiteral("cxRxDcts"), this);
    auto* cxTxDcts = new TToneBox(Db.Settings, QStringLiteral("cxTxDcts"), this);
    Fields.AddTone(cxRxDcts, FieldCode::RxTone);
    Fields.AddTone(cxTxDcts, FieldCode::TxTone);
    const TChannelFields::TSettingLists lists = Fields.AddSettingLists(this);
    cxIdSv = MakeTextField("cxIdSv", TCharRules::TKind::IdCode, IdLength, this);
    cxNameSv = MakeTextField("cxNameSv", TCharRules::TKind::Name, NameLength, this);
    for (QLineEdit* field : {cxIdSv, cxNameSv})
        field->setContextMenuPolicy(Qt::NoContextMenu);

    int row = AddLabelledRows(form, 0,
                              {{"lChs", "Channel", cxChs},
                               {"lRxSv", "RX Frequency[MHz]", cxRxSv},
                               {"lTxSv", "TX Frequency[MHz]", cxTxSv},
                               {"lRxDcts", "QT/DQT Deconde", cxRxDcts},
                               {"lTxDcts", "QT/DQT Encode", cxTxDcts},
                               {"lPwrv", "TX Power", lists.Power},
                               {"lBand", "Wide/Narrow", lists.Band},
                               {"lPtts", "PTT ID", lists.PttId},
                               {"lIdSv", "ID Code", cxIdSv},
                               {"lNameSv", "CH Name", cxNameSv}},
                              this);
    // Busy lock, Vox, Ani and Scan Add are checked when their field is 0, Epilogue when it is 1,
    // matching ClearedChannel where 1 means off for the first four and on for Epilogue.
    form->addLayout(Fields.AddChecks({{"cxBclo", "Busy Lock", FieldCode::BusyLock, 0},
                                      {"cxTail", "Epilogue", FieldCode::Epilogue, 1},
                                      {"cxVoxs", "Vox", FieldCode::Vox, 0},
                                      {"cxAnis", "Ani", FieldCode::Ani, 0},
                                      {"cxScan", "Scan Add", FieldCode::Scan, 0}},
                                     this),
                    row++, 0, 1, 2);
    // The close button sits alone on the row after the checks, in the right column.
    form->addWidget(MakeCloseButton(this), row, 1, Qt::AlignRight);
}

void TfChsEdit::Prepare() {
    Fields.TakeNoneTexts();
}

// Text typed but not yet accepted in the four fields and the tone boxes is taken before the window
// stops being active, so it still reaches the channel.
void TfChsEdit::Deactivate() {
    for (QLineEdit* field : {cxRxSv, cxTxSv, cxNameSv, cxIdSv})
        AcceptPending(field);
    Fields.AcceptPending();
}

int TfChsEdit::Current() const {
    // Keeps the channel within 1..ChannelCount, e.g. 0 becomes 1 and 300 becomes 128 with 128
    // channels; with no channels the range is 1..1.
    return std::clamp(Db.Document.CurrentChannel(), 1, std::max(1, Db.All.ChannelCount));
}

bool TfChsEdit::Shows(const TImageChange& change) const {
    return change.TouchesChannel(Current());
}

void TfChsEdit::Load() {
    const TLoadingGuard loading(*this);
    const int k = Current();
    cxChs->setCurrentIndex(k - 1);
    TChannel channel;
    // When ReadChannel fails the form shows the cleared defaults, disabled.
    if (!ReadChannel(Db.All, k, channel)) {
        ClearFields();
        SetFieldsEnabled(false);
        return;
    }
    SetFieldsEnabled(true);
    cxRxSv->setText(FormatMHz(channel.RxFreq));
    // A negative transmit frequency shows as an empty field.
    cxTxSv->setText(channel.TxFreq < 0 ? QString() : FormatMHz(channel.TxFreq));
    Fields.Load(channel);
    cxNameSv->setText(channel.Name);
    cxIdSv->setText(channel.IdCode);
}

void TfChsEdit::ClearFields() {
    // Its own guard keeps it quiet when called from cxRxSvChange, which runs outside Load.
    const TLoadingGuard loading(*this);
    const TChannel cleared = ClearedChannel();
    cxRxSv->clear();
    cxTxSv->clear();
    Fields.Load(cleared);
    cxNameSv->clear();
    cxIdSv->setText(cleared.IdCode);
}

// An empty channel offers only its receive frequency and the channel selector.
void TfChsEdit::SetFieldsEnabled(bool enabled) {
    for (QLineEdit* field : {cxTxSv, cxIdSv, cxNameSv})
        field->setEnabled(enabled);
    Fields.SetEnabled(enabled);
}

// Writes the whole form into the current channel; an empty receive frequency deletes it.
void TfChsEdit::SaveChannel() {
    // Nothing is written while the form is loading; the guard stops control changes made during
    // the write from saving again.
    if (Loading()) return;
    const TLoadingGuard loading(*this);
    const int k = Current();
    Db.Document.Edit(TImageChange::Channel(k), [&](TALL& all) {
        QString text = cxRxSv->text();
        // Receive frequency goes first; when it is empty nothing else is written.
        WriteChannelField(all, k, FieldCode::RxFreq, text);
        if (text.isEmpty()) return;
        text = cxTxSv->text();
        WriteChannelField(all, k, FieldCode::TxFreq, text);
        // The bound controls write in the order they were added, between the transmit frequency
        // and the name.
        for (auto [code, field] : Fields.Texts())
            WriteChannelField(all, k, code, field);
        text = cxNameSv->text();
        WriteChannelField(all, k, FieldCode::Name, text);
        text = cxIdSv->text();
        WriteChannelField(all, k, FieldCode::IdCode, text);
    });
}

void TfChsEdit::cxRxSvChange() {
    // RxBusy blocks a nested call while this one runs.
    if (Loading() || RxBusy) return;
    const QScopedValueRollback<bool> busy(RxBusy, true);
    const QString text = cxRxSv->text().trimmed();
    if (text.isEmpty()) {
        ClearFields();
        SetFieldsEnabled(false);
    } else {
        const QString checked = CheckedFrequency(Db, text);
        // The field shows the text CheckedFrequency returned, not what was typed.
        cxRxSv->setText(checked);
        SetFieldsEnabled(true);
        // An empty transmit frequency takes the receive one.
        if (cxTxSv->text().isEmpty()) cxTxSv->setText(checked);
    }
    // The save then writes the new frequency with the whole form, or deletes the channel when the
    // field was emptied.
    SaveChannel();
}

void TfChsEdit::cxTxSvChange() {
    if (Loading() || TxBusy) return;
    const QScopedValueRollback<bool> busy(TxBusy, true);
    QString text = cxTxSv->text().trimmed();
    // Only the transmit frequency is written; an empty text is written as it stands.
    if (!text.isEmpty()) text = CheckedFrequency(Db, text);
    const int k = Current();
    Db.Document.Edit(TImageChange::Channel(k),
                     [&](TALL& all) { WriteChannelField(all, k, FieldCode::TxFreq, text); });
    // Focus moves on to the receive tone box.
    cxRxDcts->setFocus();
}

void TfChsEdit::cxChsChange(int index) {
    // Index -1, which a list reports when it has no selection, is ignored; list entry i is channel
    // i+1.
    if (Loading() || index < 0) return;
    Db.Document.SetCurrentChannel(index + 1);
}
