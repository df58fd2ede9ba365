/*
 * Reads and writes the SysInfo and Fleet sections of the settings INI file, whose path comes from
 * settings.Places. Each function opens its own TIniFile; the savers write through UpdateFile and
 * report its outcome. LoadSettings fills the port, the serial-number fields and the language, and
 * checks the language index against the Language_SW name list. SplitNameList parses that
 * "|"-separated list, honouring quoted entries, and also serves the fleet ports and ReadNameList.
 */
#include "core/SysSettings.h"

#include "core/IniFile.h"
#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("SysInfo");
const QString DefaultLanguage = QStringLiteral("English");
const QString DefaultLanguageList = QStringLiteral("English|Chinese");
const QString FleetSection = QStringLiteral("Fleet");
const QString FleetPortsKey = QStringLiteral("Ports");

// The serial-number keys hold 64-bit decimals of which only the low 32 bits are kept.
int32_t ReadLow32(const TIniFile& ini, const QString& key, int32_t fallback) {
    bool ok = false;
    // The fallback is passed as the default text, so a missing key parses to it. "4294967297"
    // keeps its low bits as 1, "-1" stays -1, and text that is no number returns the fallback.
    const qlonglong value = ini.ReadString(Section, key, QString::number(fallback)).toLongLong(&ok);
    return ok ? int32_t(uint32_t(quint64(value))) : fallback;
}

void UseFirstLanguage(TSettings& settings) {
    settings.LanguageIndex = 0;
    settings.LanguageName = DefaultLanguage;
}

void SelectLanguage(TSettings& settings, const QStringList& names) {
    // An index is honoured only with at least two names: index 1 over "English|Chinese" gives
    // "Chinese", while a one-name list or an index of 2 falls back to English at index 0.
    if (names.size() < 2 || settings.LanguageIndex < 0 || settings.LanguageIndex >= names.size())
        UseFirstLanguage(settings);
    else
        settings.LanguageName = names[settings.LanguageIndex];
}

bool IsBlank(QChar c) {
    // Every control character counts as a blank, as does the space.
    return c.unicode() <= ' ';
}

// A quoted entry: a doubled quote stands for one quote, and a missing closing quote takes the
// rest of the text.
QString TakeQuoted(const QString& text, int& at) {
    // at arrives on the opening quote and leaves just past the closing one: "a""b"|c yields a"b
    // with at on the bar. Without a closing quote, at ends at the text's end.
    QString entry;
    for (++at; at < text.size(); ++at) {
        if (text[at] != QLatin1Char('"')) {
            entry += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
            entry += text[++at];
        } else {
            ++at;
            break;
        }
    }
    return entry;
}

QString TakePlain(const QString& text, int& at) {
    const int start = at;
    // Stops at a bar or a blank, so an unquoted "Simplified Chinese" yields two entries; quoting
    // keeps such a name whole.
    while (at < text.size() && text[at] != QLatin1Char('|') && !IsBlank(text[at]))
        ++at;
    return text.mid(start, at - start);
}

void SkipBlanks(const QString& text, int& at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
}

} // namespace

QString SettingsFileName(const TSettings& settings) {
    return settings.Places.SettingsFile();
}

void LoadSettings(TSettings& settings) {
    const TIniFile ini(SettingsFileName(settings));
    settings.PortName = ini.ReadString(Section, QStringLiteral("Com"), QStringLiteral("Com1"));
    const QString languageId =
        ini.ReadString(Section, QStringLiteral("Language_ID"), QStringLiteral("0"));
    settings.SnStart = ini.ReadString(Section, QStringLiteral("SN_Start"), QString());
    settings.SnIndex = ReadLow32(ini, QStringLiteral("SN_Index"), 0);
    settings.SnCount = ReadLow32(ini, QStringLiteral("SN_NumS"), 1);
    // A stored 0 becomes 1, the same value a missing key gives.
    if (settings.SnCount == 0) settings.SnCount = 1;
    // Language_ID counts only when the language menu is visible; otherwise the current index
    // stands and SelectLanguage still checks it.
    if (settings.LanguageMenuVisible) {
        bool ok = false;
        const int index = languageId.toInt(&ok);
        if (ok)
            settings.LanguageIndex = index;
        else
            UseFirstLanguage(settings);
    }
    SelectLanguage(settings, SplitNameList(ini.ReadString(Section, QStringLiteral("Language_SW"),
                                                          DefaultLanguageList)));
}

QStringList ReadNameList(const TSettings& settings, const QString& key) {
    const TIniFile ini(SettingsFileName(settings));
    // The language list is the default for whichever key is asked.
    return SplitNameList(ini.ReadString(Section, key, DefaultLanguageList));
}

bool SaveSettings(const TSettings& settings, QString* error) {
    // The user's folder of an installed program may not be there yet.
    QDir().mkpath(QFileInfo(SettingsFileName(settings)).path());
    TIniFile ini(SettingsFileName(settings));
    ini.WriteString(Section, QStringLiteral("Com"), settings.PortName);
    ini.WriteString(Section, QStringLiteral("Language_ID"),
                    QString::number(settings.LanguageIndex));
    ini.WriteString(Section, QStringLiteral("SN_Start"), settings.SnStart);
    ini.WriteString(Section, QStringLiteral("SN_Index"), QString::number(settings.SnIndex));
    ini.WriteString(Section, QStringLiteral("SN_NumS"), QString::number(settings.SnCount));
    // Nothing reaches the disk until UpdateFile; its result and error text are those of the write.
    return ini.UpdateFile(error);
}

QStringList LoadFleetPorts(const TSettings& settings) {
    const TIniFile ini(SettingsFileName(settings));
    // A missing Ports key reads as empty text, which splits to an empty list.
    return SplitNameList(ini.ReadString(FleetSection, FleetPortsKey, QString()));
}

bool SaveFleetPorts(const TSettings& settings, const QStringList& ports, QString* error) {
    TIniFile ini(SettingsFileName(settings));
    ini.WriteString(FleetSection, FleetPortsKey, ports.join(QLatin1Char('|')));
    return ini.UpdateFile(error);
}

QStringList SplitNameList(const QString& text) {
    QStringList names;
    int at = 0;
    SkipBlanks(text, at);
    while (at < text.size()) {
        names << (text[at] == QLatin1Char('"') ? TakeQuoted(text, at) : TakePlain(text, at));
        SkipBlanks(text, at);
        if (at < text.size() && text[at] == QLatin1Char('|')) {
            // A bar that ends the text adds an empty last entry: "A|" gives "A" and "". "A||B"
            // gives "A", "" and "B", but a bar followed only by blanks adds nothing.
            if (at == text.size() - 1) names << QString();
            ++at;
            SkipBlanks(text, at);
        }
    }
    return names;
}
