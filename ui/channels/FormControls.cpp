#include "ui/channels/FormControls.h"

#include "widgets/CharValidator.h"
#include "widgets/EditorWindow.h"
#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The widest text a field of a kind holds, as typed: a frequency has at most three digits before
// its five decimals; the others fill their length with their widest character.
QString WidestText(TCharRules::TKind kind, int maxLength) {
    switch (kind) {
    case TCharRules::TKind::Frequency:
        return QStringLiteral("888.88888");
    case TCharRules::TKind::Name:
        return QString(maxLength, QLatin1Char('W'));
    default:
        return QString(maxLength, QLatin1Char('8'));
    }
}

} // namespace

QLabel* MakeLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QLatin1String(caption), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox* MakeCheck(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox* MakeList(const char* name, const QStringList& items, QWidget* parent, int tag) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setProperty("tag", tag);
    box->addItems(items);
    return box;
}

QLineEdit* MakeTextField(const char* name, TCharRules::TKind kind, int maxLength, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setValidator(new TCharValidator(kind, maxLength, field));
    field->setMinimumWidth(TextFieldWidth(field, WidestText(kind, maxLength)));
    return field;
}

// setText() clears the modified mark, so a text the program shows is never taken as typed.
void OnAccepted(QLineEdit* field, QObject* context, const std::function<void()>& handler) {
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, handler] {
        if (!field->isModified()) return;
        field->setModified(false);
        handler();
    });
}

void AcceptPending(QLineEdit* field) {
    if (field->isModified()) emit field->editingFinished();
}

int AddLabelledRows(QGridLayout* form, int row, std::initializer_list<TLabelled> rows,
                    QWidget* parent) {
    for (const TLabelled& design : rows) {
        QLabel* label = MakeLabel(design.Label, design.Caption, parent);
        // The label names its control for a screen reader, in the active language.
        label->setBuddy(design.Control);
        form->addWidget(label, row, 0);
        form->addWidget(design.Control, row++, 1);
    }
    return row;
}

QPushButton* MakeCloseButton(TfEditorWindow* window) {
    auto* button = new QPushButton(QStringLiteral("&Close"), window);
    button->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(button, &QPushButton::clicked, window, &TfEditorWindow::CloseWindow);
    return button;
}
