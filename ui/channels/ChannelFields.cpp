/*
 * Keeps a list of bindings, each tying a tone box, choice list or check box to one channel field
 * code, and runs every operation by walking that list and testing which kind of control each
 * binding holds. The Add methods fill the list once while a form is laid out; Load, Texts,
 * OnChange and SetEnabled then walk it in that same order, so Texts gives the fields in the order
 * they were added. A check box binding carries the field value that means checked; tone and list
 * bindings carry zero there, which nothing reads.
 */
#include "ui/channels/ChannelFields.h"

#include "core/Channel.h"
#include "core/ChannelLists.h"
#include "core/ChannelRecord.h"
#include "ui/channels/FormControls.h"
#include "ui/channels/ToneBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

// A tone box has no checked value, so the slot is zero.
void TChannelFields::AddTone(TToneBox* box, int code) {
    Bindings.push_back({box, code, 0});
}

void TChannelFields::AddList(QComboBox* box, int code) {
    Bindings.push_back({box, code, 0});
}

// Binding order here (band, power, PTT ID, then the hidden voice mode list) is the order Texts
// later writes these four fields.
TChannelFields::TSettingLists TChannelFields::AddSettingLists(QWidget* parent) {
    const TSettingLists lists{MakeList("cxBand", {"Narrow", "Wide"}, parent),
                              MakeList("cxPwrv", {"Low", "High"}, parent),
                              MakeList("cxPtts", {"Off", "BOT", "EOT", "Both"}, parent)};
    // The list's index is the field value, so "Both" is the index one past the last voice mode;
    // hidden but bound, Load and Texts still read and write it.
    auto* cxApro = MakeList("cxApro", ChannelLists::VoiceModes() << QStringLiteral("Both"), parent);
    cxApro->hide();
    AddList(lists.Band, FieldCode::Bandwidth);
    AddList(lists.Power, FieldCode::Power);
    AddList(lists.PttId, FieldCode::PttId);
    AddList(cxApro, FieldCode::VoiceMode);
    return lists;
}

QGridLayout* TChannelFields::AddChecks(std::initializer_list<TCheckDesign> checks,
                                       QWidget* parent) {
    // Check number at goes to row at/2, column at%2: with five checks the fifth sits alone at row
    // 2, column 0.
    auto* layout = new QGridLayout;
    int at = 0;
    for (const TCheckDesign& design : checks) {
        QCheckBox* box = MakeCheck(design.Name, design.Caption, parent);
        // The checked value is kept so Load and Texts can map between the field value and the
        // check state.
        Bindings.push_back({box, design.Code, design.CheckedValue});
        layout->addWidget(box, at / 2, at % 2);
        ++at;
    }
    return layout;
}

void TChannelFields::TakeNoneTexts() const {
    // Only tone boxes are touched; lists and check boxes are skipped.
    for (const TBinding& field : Bindings)
        if (auto* tone = qobject_cast<TToneBox*>(field.Control)) tone->TakeNoneText();
}

void TChannelFields::AcceptPending() const {
    for (const TBinding& field : Bindings)
        if (auto* tone = qobject_cast<TToneBox*>(field.Control)) tone->AcceptPending();
}

void TChannelFields::Load(const TChannel& channel) const {
    for (const TBinding& field : Bindings) {
        // Tone boxes are tested first, so they are read as tones whatever else they are; a tone
        // box bound to any code other than RxTone shows the transmit tone.
        if (auto* tone = qobject_cast<TToneBox*>(field.Control))
            tone->SetTone(field.Code == FieldCode::RxTone ? channel.RxTone : channel.TxTone);
        else if (auto* list = qobject_cast<QComboBox*>(field.Control))
            list->setCurrentIndex(ChannelFieldValue(channel, field.Code));
        else if (auto* check = qobject_cast<QCheckBox*>(field.Control))
            check->setChecked(ChannelFieldValue(channel, field.Code) == field.CheckedValue);
    }
}

std::vector<std::pair<int, QString>> TChannelFields::Texts() const {
    std::vector<std::pair<int, QString>> texts;
    for (const TBinding& field : Bindings) {
        // A control of none of the three kinds still yields an entry, with an empty text.
        QString text;
        if (auto* tone = qobject_cast<TToneBox*>(field.Control))
            text = tone->Tone();
        else if (auto* list = qobject_cast<QComboBox*>(field.Control))
            text = QString::number(list->currentIndex());
        else if (auto* check = qobject_cast<QCheckBox*>(field.Control))
            text =
                QString::number(check->isChecked() ? field.CheckedValue : 1 - field.CheckedValue);
        texts.emplace_back(field.Code, text);
    }
    return texts;
}

void TChannelFields::OnChange(QObject* context, const std::function<void()>& handler) const {
    for (const TBinding& field : Bindings) {
        // Each kind is tied to its own change signal; the hidden voice mode list is bound too, so
        // its index change also runs the handler.
        if (auto* tone = qobject_cast<TToneBox*>(field.Control))
            QObject::connect(tone, &TToneBox::ToneChosen, context, handler);
        else if (auto* list = qobject_cast<QComboBox*>(field.Control))
            QObject::connect(list, qOverload<int>(&QComboBox::currentIndexChanged), context,
                             handler);
        else if (auto* check = qobject_cast<QCheckBox*>(field.Control))
            QObject::connect(check, &QCheckBox::toggled, context, handler);
    }
}

// The hidden voice mode list is enabled or disabled with the rest but stays hidden.
void TChannelFields::SetEnabled(bool enabled) const {
    for (const TBinding& field : Bindings)
        field.Control->setEnabled(enabled);
}
