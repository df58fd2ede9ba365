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
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return shown.trimmed();
}

QString Caption(const TIniFile* languageFile, const QString& form, const QString& component,
                const QString& builtIn) {
    return WindowText(languageFile, form, component + QLatin1String(".Caption"), builtIn);
}

// A list's item as the list shows it in the language; other values as they are.
QString ShownValue(const TIniFile* languageFile, const QString& form, const TSettingsShown& shown,
                   const QString& value) {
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
        for (const TSettingsKey& key : section.Keys)
            source.Values.push_back({&key, key.Read(all, channel).trimmed()});
    }
    Build(nullptr);
}

void TPrintedSettings::Translate(const TIniFile& languageFile) {
    Build(&languageFile);
}

void TPrintedSettings::Build(const TIniFile* languageFile) {
    TPrintTexts words;
    if (languageFile) words.Translate(*languageFile);
    Sections.clear();
    for (const TSource& source : Sources) {
        const TSettingsKeySection& section = *source.Section;
        const QString& form = section.Form;
        TSection& printed = Sections.emplace_back();
        printed.Heading = Caption(languageFile, form, form, section.Caption);
        if (!section.Page.isEmpty())
            printed.Heading +=
                QStringLiteral(" – ") + Caption(languageFile, form, section.Page, section.Name);
        for (const TValue& value : source.Values) {
            const TSettingsShown& shown = value.Key->Shown;
            if (shown.Hidden || (shown.OmitEmpty && value.Text.isEmpty())) continue;
            const bool row = !shown.RowCaption.isEmpty();
            QString caption = Caption(languageFile, form, shown.Label,
                                      row ? shown.RowCaption : value.Key->Caption);
            if (row) caption += QLatin1Char(' ') + value.Key->Caption;
            const QString text = shown.Check ? (value.Text == Checked ? words.On : words.Off)
                                             : ShownValue(languageFile, form, shown, value.Text);
            printed.Lines.push_back({caption, text});
        }
    }
}
