#include "ui/channels/FormControls.h"

#include "widgets/CharValidator.h"
#include "widgets/EditorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <vector>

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

// The width QLineEdit needs for text: the text, two pixels each side, the cursor and the frame.
int FieldWidth(const QLineEdit* field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QSize contents(field->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1,
                         field->fontMetrics().height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width();
}

void CollectTabOrder(QLayout* layout, std::vector<QWidget*>& order);

void CollectItem(QLayoutItem* item, std::vector<QWidget*>& order) {
    if (QLayout* inner = item->layout()) {
        CollectTabOrder(inner, order);
    } else if (QWidget* widget = item->widget()) {
        if (widget->layout())
            CollectTabOrder(widget->layout(), order);
        else if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget);
    }
}

void CollectTabOrder(QLayout* layout, std::vector<QWidget*>& order) {
    std::vector<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0;
        int column = i;
        int rowSpan = 0;
        int columnSpan = 0;
        if (grid) grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.push_back({{row, column}, layout->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, item] : items)
        CollectItem(item, order);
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
    field->setMinimumWidth(FieldWidth(field, WidestText(kind, maxLength)));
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

void FollowLayoutOrder(QLayout* layout) {
    std::vector<QWidget*> order;
    CollectTabOrder(layout, order);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QPushButton* MakeCloseButton(TfEditorWindow* window) {
    auto* button = new QPushButton(QStringLiteral("&Close"), window);
    button->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(button, &QPushButton::clicked, window, &TfEditorWindow::CloseWindow);
    return button;
}
