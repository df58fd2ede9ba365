/*
 * Helpers that build the function windows' controls: a right-aligned field label, a titled panel
 * of option rows with the window's button under it, and a read-only look for line edits.
 */
#include "ui/functions/FieldPanel.h"

#include "ui/functions/OptionControls.h"
#include "widgets/FormLayout.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QLabel* FieldLabel(const QString& name, const QString& caption, QWidget* parent, QWidget* control) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (control) label->setBuddy(control);
    return label;
}

void LayOutFieldPanel(QWidget* window, const TOptionControls& options, const char* titleName,
                      const char* title, const QStringList& fields, QWidget* button) {
    auto* panel = Named<QGroupBox>(titleName, window);
    panel->setTitle(QLatin1String(title));
    auto* grid = new QGridLayout(panel);
    for (int row = 0; row < fields.size(); ++row)
        options.Place(grid, fields.at(row), row, 0);
    // This sets the window's layout, so the window must have none yet.
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(panel);
    layout->addWidget(button, 0, Qt::AlignRight);
    LayOutTabOrder(window);
}

void SetShowOnly(QLineEdit* box, bool showOnly) {
    box->setReadOnly(showOnly);
    QPalette palette = box->palette();
    // The colour comes from the application palette, not the box's own, so switching back to
    // editable restores the normal field colour.
    const QPalette normal = QApplication::palette(box);
    palette.setColor(QPalette::Base, normal.color(showOnly ? QPalette::Button : QPalette::Base));
    box->setPalette(palette);
}
