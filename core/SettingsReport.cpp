/*
 * Turns every key of SettingsKeys into a caption and shown text through its Read, section by
 * section. SettingsIniText then writes those sections as INI text; the caller's channel serves as
 * scratch for the VFO reads.
 */
#include "core/SettingsReport.h"

#include "core/SettingsKeys.h"

std::vector<TSettingsSection> SettingsReport(const TALL& all, TChannel& channel) {
    std::vector<TSettingsSection> report;
    for (const TSettingsKeySection& section : SettingsKeys()) {
        // The reference lasts only until the next emplace_back on report, so each section's lines
        // are filled before the next is added.
        TSettingsSection& lines = report.emplace_back(TSettingsSection{section.Name, {}});
        for (const TSettingsKey& key : section.Keys)
            lines.Lines.emplace_back(key.Caption, key.Read(all, channel));
    }
    return report;
}

QString SettingsIniText(const std::vector<TSettingsSection>& sections) {
    QString text;
    for (const TSettingsSection& section : sections) {
        // Sections are separated by one blank line; no blank line precedes the first.
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QLatin1Char('[') + section.Name + QLatin1String("]\n");
        for (const auto& [caption, shown] : section.Lines)
            text += caption.trimmed() + QLatin1Char('=') + QuotedSettingValue(shown) +
                    QLatin1Char('\n');
    }
    return text;
}
