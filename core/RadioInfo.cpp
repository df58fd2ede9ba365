/*
 * Gathers the radio information lines from the state and the image, and reads and writes the 16
 * serial number bytes. Translate replaces the English captions with those of a language file,
 * looked up by label name.
 */
#include "core/RadioInfo.h"

#include "core/All.h"
#include "core/Codecs.h"
#include "core/IniFile.h"

constexpr int SerialLength = 16;

QString SerialText(const TALL& all) {
    QString text;
    // Each byte is turned into its shown character by SerialChar.
    for (int i = 0; i < SerialLength; ++i)
        text += SerialChar(all.Image[Addr::Serial + i]);
    return text;
}

void WriteSerial(TALL& all, const QString& text) {
    // Padded with blanks or cut to exactly 16 characters.
    const QString padded = text.leftJustified(SerialLength, QLatin1Char(' '), true);
    for (int i = 0; i < SerialLength; ++i) {
        const ushort c = padded.at(i).unicode();
        // Characters up to 0xFF are stored as their own code; anything higher becomes a blank.
        all.Image[Addr::Serial + i] = c > 0xFF ? ' ' : uint8_t(c);
    }
}

TRadioInfo::TRadioInfo(const TALL& all)
    : Lines{{QStringLiteral("Label1"), QStringLiteral("Model Type"), all.ModelName},
            {QStringLiteral("Label2"), QStringLiteral("Frequency[MHz]"), all.BandText},
            {QStringLiteral("Label3"), QStringLiteral("Serial Number"), SerialText(all)},
            {QStringLiteral("Label4"), QStringLiteral("Write Time"),
             FormatDateStamp(&all.Image[Addr::DateStamp])}} {}

void TRadioInfo::Translate(const TIniFile& languageFile) {
    const QString section = QString::fromLatin1(FormName);
    for (TLine& line : Lines)
        line.Caption =
            languageFile.ReadString(section, line.Label + QLatin1String(".Caption"), line.Caption);
}
