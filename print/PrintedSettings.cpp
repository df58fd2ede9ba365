/*
 * Turns the settings text into the printout's sections and lines. The constructor reads each key's
 * value once into Sources. Build turns those values into Sections, first with the built-in texts
 * and, after Translate, with the language file's. Headings, captions and list items come from each
 * window's own section, with mnemonic ampersands removed. The values themselves stay as read,
 * apart from list items and check-box states, so the language can change without reading the
 * settings again.
 */
#include "print/PrintedSettings.h"

#include "core/IniFile.h"
#include "core/ListTag.h"
#include "core/SettingsKeys.h"
#include "print/PrintTexts.h"

#include <QRegularExpression>

namespace {

const QString Checked = QStringLiteral("1");

// A text of the window's section, or the built-in one; a caption without its mnemonic.
QString WindowText(const TIniFile* languageFile, const QString& form, const QString& key,
                   const QString& builtIn) {
    const QString text = languageFile ? languageFile->ReadString(form, key, builtIn) : builtIn;
    QString shown = text;
    // A single & is a mnemonic and goes, while "&&" keeps one &: "Save && &Quit" becomes "Save &
    // Quit".
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return shown.trimmed();
}

QString ComponentCaption(const TIniFile* languageFile, const QString& form,
                         const QString& component, const QString& builtIn) {
    return WindowText(languageFile, form, component + QLatin1String(".Caption"), builtIn);
}

// A list's item as the list shows it in the language; other values as they are.
QString ShownValue(const TIniFile* languageFile, const QString& form, const TSettingsShown& shown,
                   const QString& value) {
    // The item's index n names the key Control.n in the window's section. Only the first
    // TranslatedItems items have such keys, so a value past them, or not in the list, prints
    // unchanged.
    const int item = int(shown.Items.indexOf(value));
    if (item < 0 || item >= ListTag::TranslatedItems(shown.Tag, int(shown.Items.size())))
        return value;
    return WindowText(languageFile, form, shown.Control + QLatin1Char('.') + QString::number(item),
                      value);
}

} // namespace

TPrintedSettings::TPrintedSettings(const TALL& all, TChannel& channel) {
    for (const TSettingsKeySection& section : SettingsKeys()) {
        TSource& source = Sources.emplace_back(TSource{&section, {}});
        // The values are read and trimmed once here; every later Build reuses them.
        for (const TSettingsKey& key : section.Keys)
            source.Values.push_back({&key, key.Read(all, channel).trimmed()});
    }
    Build(nullptr);
}

void TPrintedSettings::Translate(const TIniFile& languageFile) {
    Build(&languageFile);
}

QString TPrintedSettings::Heading(const TIniFile* languageFile,
                                  const TSettingsKeySection& section) {
    const QString& form = section.Form;
    QString heading = ComponentCaption(languageFile, form, form, section.Caption);
    // A window with pages adds the page's caption after a dash, as in "window – page".
    if (!section.Page.isEmpty())
        heading += QStringLiteral(" – ") +
                   ComponentCaption(languageFile, form, section.Page, section.Name);
    return heading;
}

QString TPrintedSettings::Caption(const TIniFile* languageFile, const TSettingsKeySection& section,
                                  const TSettingsKey& key) {
    const TSettingsShown& shown = key.Shown;
    // A key in a table row takes the row's caption from its label and adds its own caption after
    // it; other keys use their own caption as the built-in text.
    const bool row = !shown.RowCaption.isEmpty();
    QString caption = ComponentCaption(languageFile, section.Form, shown.Label,
                                       row ? shown.RowCaption : key.Caption);
    if (row) caption += QLatin1Char(' ') + key.Caption;
    return caption;
}

QString TPrintedSettings::Value(const TIniFile* languageFile, const TSettingsKeySection& section,
                                const TSettingsKey& key, const TPrintTexts& words,
                                const QString& text) {
    const TSettingsShown& shown = key.Shown;
    // Only "1" shows On; any other text, the empty one too, shows Off.
    if (shown.Check) return text == Checked ? words.On : words.Off;
    return ShownValue(languageFile, section.Form, shown, text);
}

void TPrintedSettings::Build(const TIniFile* languageFile) {
    TPrintTexts words;
    // On and Off follow the same language file as the rest.
    if (languageFile) words.Translate(*languageFile);
    // Clearing first means a second Translate replaces the sections instead of adding to them.
    Sections.clear();
    for (const TSource& source : Sources) {
        const TSettingsKeySection& section = *source.Section;
        TSection& printed = Sections.emplace_back();
        printed.Heading = Heading(languageFile, section);
        for (const TValue& value : source.Values) {
            const TSettingsShown& shown = value.Key->Shown;
            // Hidden keys are never printed, and OmitEmpty keys only when they have a value; a
            // section left without lines still keeps its heading.
            if (shown.Hidden || (shown.OmitEmpty && value.Text.isEmpty())) continue;
            printed.Lines.push_back({Caption(languageFile, section, *value.Key),
                                     Value(languageFile, section, *value.Key, words, value.Text)});
        }
    }
}
