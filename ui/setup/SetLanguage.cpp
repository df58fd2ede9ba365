/*
 * Lets the user pick one of up to three languages. On every program-made show it reads two name
 * lists from the settings into hidden controls, cxName with the file names and cxLang with the
 * names shown, and labels the radio buttons from cxLang by position. OK writes the chosen
 * position, and the file name at that position, into the settings and marks a change only when the
 * language differs.
 */
#include "ui/setup/SetLanguage.h"

#include "core/Settings.h"
#include "core/SysSettings.h"
#include "widgets/DialogButton.h"
#include "widgets/TranslateForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

void Fill(QComboBox* list, const QStringList& names) {
    list->clear();
    list->addItems(names);
}

void Fill(QListWidget* list, const QStringList& names) {
    list->clear();
    list->addItems(names);
}

} // namespace

TfSetLanguage::TfSetLanguage(TSettings& settings, QWidget* parent)
    : QDialog(parent), Settings(settings) {
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("Language File Setup"));

    auto* cxSels = new QGroupBox(QStringLiteral("Language"), this);
    cxSels->setObjectName(QStringLiteral("cxSels"));
    auto* choices = new QVBoxLayout(cxSels);
    // The three buttons start hidden; FormShow shows one per shown name.
    for (size_t i = 0; i < cxLangs.size(); ++i) {
        cxLangs[i] = new QRadioButton(cxSels);
        cxLangs[i]->setObjectName(QStringLiteral("cxLang%1").arg(i));
        cxLangs[i]->hide();
        choices->addWidget(cxLangs[i]);
    }
    choices->addStretch();

    cxLang = new QComboBox(this);
    cxLang->setObjectName(QStringLiteral("cxLang"));
    cxLang->setProperty("tag", -2);
    cxLang->hide();
    cxName = new QListWidget(this);
    cxName->setObjectName(QStringLiteral("cxName"));
    // These two stay hidden and out of the layout; they only hold the lists FormShow reads by
    // position.
    cxName->hide();

    const TOkCancelRow buttons = MakeOkCancelRow(this);
    connect(buttons.Ok, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
    auto* form = new QVBoxLayout(this);
    form->addWidget(cxSels, 1);
    form->addLayout(buttons.Row);
    resize(342, 170);
}

void TfSetLanguage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// The radio buttons take the shown names after the translation, so a caption key in the
// language file never hides them. A shown name without a file name cannot be chosen.
void TfSetLanguage::FormShow() {
    Fill(cxName, ReadNameList(Settings, QStringLiteral("Language")));
    Fill(cxLang, ReadNameList(Settings, Settings.LanguageName));
    TranslateForm(this, Settings, false);
    for (int i = 0; i < int(cxLangs.size()); ++i) {
        // With two shown names and one file name, buttons 0 and 1 show but only button 0 can be
        // chosen.
        const bool shown = i < cxLang->count();
        cxLangs[i]->setVisible(shown);
        cxLangs[i]->setEnabled(i < cxName->count());
        if (shown) cxLangs[i]->setText(cxLang->itemText(i));
    }
    if (Settings.LanguageIndex >= 0 && Settings.LanguageIndex < int(cxLangs.size()))
        cxLangs[Settings.LanguageIndex]->setChecked(true);
    ResultFlag = false;
}

int TfSetLanguage::ChosenIndex() const {
    // Walks down to button 1 only: with no button checked, or button 0, the answer is 0.
    for (int i = int(cxLangs.size()) - 1; i > 0; --i)
        if (cxLangs[i]->isChecked()) return i;
    return 0;
}

void TfSetLanguage::btnOkClick() {
    const int chosen = ChosenIndex();
    // The count check keeps item() within the file list; choosing the current language changes
    // nothing but still closes with OK.
    if (chosen != Settings.LanguageIndex && chosen < cxName->count()) {
        Settings.LanguageIndex = chosen;
        Settings.LanguageName = cxName->item(chosen)->text();
        ResultFlag = true;
    }
    accept();
}
