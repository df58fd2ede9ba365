#pragma once

#include <QString>

struct TSettings;
class TLanguage;

// The active language's file, the user's own before the shipped one.
QString LanguageFileName(const TSettings& settings);

// Fills every message text from section "Language" of the language file; a missing file,
// section or key leaves the built-in default text.
void LoadMessages(const QString& fileName, TLanguage& language);
