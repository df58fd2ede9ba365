/*
 * Holds the printout's built-in texts and lets a language file replace them. Each Texts entry
 * pairs a key with a member pointer, so Translate walks the table and reads each key from the
 * fPrint section. The current text is kept wherever the file lacks the key.
 */
#include "print/PrintTexts.h"

#include "core/IniFile.h"

const TPrintTexts::TText TPrintTexts::Texts[10] = {
    {"Title", &TPrintTexts::Title},
    {"Model", &TPrintTexts::Model},
    {"File", &TPrintTexts::File},
    {"Date", &TPrintTexts::Date},
    {"Untitled", &TPrintTexts::Untitled},
    {"Page", &TPrintTexts::Page},
    {"Settings", &TPrintTexts::Settings},
    {"AskSettings", &TPrintTexts::AskSettings},
    {"On", &TPrintTexts::On},
    {"Off", &TPrintTexts::Off},
};

void TPrintTexts::Translate(const TIniFile& languageFile) {
    const QString section = QString::fromLatin1(FormName);
    for (const TText& text : Texts)
        this->*text.Text =
            languageFile.ReadString(section, QString::fromLatin1(text.Key), this->*text.Text);
}
