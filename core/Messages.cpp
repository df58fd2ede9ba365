/*
 * Finds the active language file and fills each message text of TLanguage's table from it.
 */
#include "core/Messages.h"

#include "core/IniFile.h"
#include "core/Language.h"
#include "core/Settings.h"

QString LanguageFileName(const TSettings& settings) {
    return settings.Places.LanguageFile(settings.LanguageName);
}

void LoadMessages(const QString& fileName, TLanguage& language) {
    const TIniFile ini(fileName);
    const QString section = QStringLiteral("Language");
    for (int i = 0; i < TLanguage::MessageCount; ++i) {
        const TLanguage::TMessage& message = TLanguage::Messages[i];
        // The table entry holds a pointer to member, so this assigns that one text field of
        // language; a missing key leaves defaultText.
        language.*message.text = ini.ReadString(section, QString::fromUtf8(message.key),
                                                QString::fromUtf8(message.defaultText));
    }
}
