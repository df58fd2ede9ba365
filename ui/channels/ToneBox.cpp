/*
 * Wraps an editable combo box around the tone list so that only the user's choices raise
 * ToneChosen. Shown holds the text last set or chosen. Accept cleans the text, or falls back to
 * item 0 for an empty or None text, and emits only when the result differs from Shown. SetTone
 * updates Shown without emitting.
 */
#include "ui/channels/ToneBox.h"

#include "core/Codecs.h"
#include "core/ListTag.h"
#include "core/ToneList.h"
#include "ui/channels/ListRowDelegate.h"
#include "ui/channels/ToneOption.h"
#include "widgets/CharValidator.h"
#include "widgets/ModalDialog.h"

#include <QEvent>
#include <QLineEdit>

TToneBox::TToneBox(const TSettings& settings, const QString& name, QWidget* parent)
    : QComboBox(parent), Settings(settings) {
    setObjectName(name);
    // The tag lets the translation touch only item 0, the None text; the tones stay as listed.
    setProperty("tag", ListTag::FirstItemOnly);
    setEditable(true);
    // NoInsert keeps accepted typed tones out of the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // a typed tone is taken as typed, never as completed
    addItems(ToneList());
    setItemDelegate(new TListRowDelegate(this));
    Validator = new TCharValidator(TCharRules::TKind::Tone, 0, this);
    setValidator(Validator);
    lineEdit()->installEventFilter(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TToneBox::Accept);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &TToneBox::Accept);
    TakeNoneText();
}

void TToneBox::TakeNoneText() {
    Validator->SetKeptText(itemText(0));
    // Shown follows a translated None text; otherwise the next Accept would see a changed text and
    // emit ToneChosen.
    if (currentIndex() == 0) Shown = itemText(0);
}

QString TToneBox::Tone() const {
    const QString text = currentText();
    return text == itemText(0) ? QString() : text;
}

void TToneBox::SetTone(const QString& tone) {
    if (tone.isEmpty())
        setCurrentIndex(0);
    else
        setCurrentText(tone);
    Shown = currentText();
}

void TToneBox::PickTone() {
    TfToneOption picker(Settings, window());
    TModalDialog::Exec(picker);
    if (picker.SelectedTone().isEmpty()) return;
    setEditText(picker.SelectedTone());
    Accept();
}

void TToneBox::AcceptPending() {
    if (isEnabled()) Accept();
}

// An empty text or the None text is no tone; any other text is cleaned into a tone.
void TToneBox::Accept() {
    const QString text = currentText().trimmed();
    if (text.isEmpty() || text == itemText(0))
        setCurrentIndex(0);
    else
        setEditText(NormalizeTone(text));
    // Both activated and editingFinished can reach Accept for one entry; the second call finds the
    // text equal to Shown and emits nothing.
    if (currentText() == Shown) return;
    Shown = currentText();
    emit ToneChosen();
}

bool TToneBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        PickTone();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
