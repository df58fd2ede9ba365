#pragma once

#include <QString>
#include <vector>

class TALL;
class TChannel;
class TIniFile;
class TPrintTexts;
struct TSettingsKey;
struct TSettingsKeySection;

// The settings as the windows show them, for the printout: a section a window (a VFO of its own
// page) under the window's caption, a line a control with its label's caption and the value as
// the control shows it, a list's item, "On" or "Off" for a check box. Controls the windows hide
// and the empty rows of the FM channel table are left out. The values are those of the settings
// text; only the texts around them follow the language.
class TPrintedSettings {
public:
    struct TLine {
        QString Caption;
        QString Text;
    };
    struct TSection {
        QString Heading;
        std::vector<TLine> Lines;
    };

    TPrintedSettings(const TALL& all, TChannel& channel);
    // The windows' texts of the language file, and the printout's "On" and "Off".
    void Translate(const TIniFile& languageFile);

    // How the printout names a section and shows one of its lines, in the texts of the language
    // file (the built-in ones without a file): the heading, the caption and the value.
    static QString Heading(const TIniFile* languageFile, const TSettingsKeySection& section);
    static QString Caption(const TIniFile* languageFile, const TSettingsKeySection& section,
                           const TSettingsKey& key);
    static QString Value(const TIniFile* languageFile, const TSettingsKeySection& section,
                         const TSettingsKey& key, const TPrintTexts& words, const QString& text);

    std::vector<TSection> Sections;

private:
    struct TValue {
        const TSettingsKey* Key;
        QString Text;
    };
    struct TSource {
        const TSettingsKeySection* Section;
        std::vector<TValue> Values;
    };
    std::vector<TSource> Sources;

    void Build(const TIniFile* languageFile);
};
