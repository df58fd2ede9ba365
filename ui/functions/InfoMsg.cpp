/*
 * Shows the radio's information lines from TRadioInfo as labelled read-only boxes; the serial
 * number box becomes editable when the settings allow it. Captions are read once at construction,
 * and the texts again on each Load. Each change of the serial is upper-cased, then written through
 * Edit. The hidden Ok button saves the serial and closes the window.
 */
#include "ui/functions/InfoMsg.h"

#include "core/Maindb.h"
#include "core/RadioInfo.h"
#include "ui/functions/FieldPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the object names of the boxes, in the order of the info's lines; the serial line is
// the third.
const char* const BoxNames[] = {"cxModel", "cxFreq", "cxSerial", "cxRadioTime"};
constexpr int SerialLine = 2;
constexpr int SerialLength = 16;

} // namespace

TfInfoMsg::TfInfoMsg(TfMaindb& db, QWidget* parent)
    : TfFunctionWindow(db, QStringLiteral("fInfoMsg"), QStringLiteral("InfoMsg"),
                       QStringLiteral("Radio Information"), parent) {
    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);
    const TRadioInfo info(db.All);
    for (int line = 0; line < int(Boxes.size()); ++line) {
        auto* label = new QLabel(info.Lines[line].Caption, panel);
        label->setObjectName(info.Lines[line].Label);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Boxes[line] = new QLineEdit(panel);
        Boxes[line]->setObjectName(QLatin1String(BoxNames[line]));
        SetShowOnly(Boxes[line], true);
        label->setBuddy(Boxes[line]);
        grid->addWidget(label, line, 0);
        grid->addWidget(Boxes[line], line, 1);
    }
    cxSerial = Boxes[SerialLine];
    cxSerial->setMaxLength(SerialLength);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    LayOutTabOrder(this);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        SaveSerial();
        CloseWindow();
    });
    connect(cxSerial, &QLineEdit::textChanged, this, [this] { SaveSerial(); });
}

void TfInfoMsg::Load() {
    const TRadioInfo info(Db.All);
    for (int line = 0; line < int(Boxes.size()); ++line) {
        Boxes[line]->setText(info.Lines[line].Text);
        // The box is sized after its text is set, so its width fits what it now holds.
        FitToText(Boxes[line]);
    }
    if (Db.Settings.SerialEditable) SetShowOnly(cxSerial, false);
}

// The box holds upper case only; the serial number is stored as shown.
void TfInfoMsg::SaveSerial() {
    if (!Db.Settings.SerialEditable) return;
    const QString upper = cxSerial->text().toUpper();
    if (upper != cxSerial->text()) {
        // Typing "ab1" with the cursor at 3 becomes "AB1", and the cursor goes back to 3, where
        // setText would otherwise have moved it to the end.
        const int cursor = cxSerial->cursorPosition();
        cxSerial->setText(upper); // runs this handler again with the upper-case text
        cxSerial->setCursorPosition(cursor);
        // The nested call has already stored the upper-case text, so this call stops here.
        return;
    }
    Edit([&](TALL& all) { WriteSerial(all, upper); });
}
