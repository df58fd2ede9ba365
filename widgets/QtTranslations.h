#pragma once

struct TSettings;

// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the active
// language. The language file names its locale in section "Language", key "Locale" (zh_CN);
// Qt's translations for it come from Qt's translations folder.
class TQtTranslations {
public:
    // Installs the translation of Qt's texts for the active language, in place of the one
    // installed before; with no locale, or one Qt has no translation for, Qt speaks English.
    // Returns whether a translation is installed.
    static bool Load(const TSettings& settings);
};
