/*
 * Holds the captions of the Write To Several Radios table, each with an English default. A
 * language file may replace any caption by key "<name>.Caption" in the section named FormName.
 * From these captions it builds the table header, one radio's row and the text of its result.
 */
#include "link/FleetTexts.h"

#include "core/IniFile.h"
#include "link/FleetRadio.h"

TFleetTexts::TFleetTexts()
    : Texts{{
          {QStringLiteral("lbPort"), QStringLiteral("Port")},
          {QStringLiteral("lbDevice"), QStringLiteral("Device")},
          {QStringLiteral("lbSerial"), QStringLiteral("Serial Number")},
          {QStringLiteral("lbResult"), QStringLiteral("Result")},
          {QStringLiteral("lbSeconds"), QStringLiteral("Seconds")},
          {QStringLiteral("lbWritten"), QStringLiteral("written")},
          {QStringLiteral("lbVerified"), QStringLiteral("written, verified")},
          {QStringLiteral("lbNotVerified"), QStringLiteral("written, not verified: %1")},
          {QStringLiteral("lbDifferences"),
           QStringLiteral("the radio holds %1 other values, the first: %2")},
          {QStringLiteral("lbSavedAs"), QStringLiteral("saved as %1")},
          {QStringLiteral("lbCancelled"), QStringLiteral("cancelled")},
      }} {}

// A key the language file lacks keeps the current text, so a partial file changes only the
// captions it names.
void TFleetTexts::Translate(const TIniFile& languageFile) {
    const QString section = QString::fromLatin1(FormName);
    for (TText& text : Texts)
        text.Text =
            languageFile.ReadString(section, text.Name + QLatin1String(".Caption"), text.Text);
}

QString TFleetTexts::ResultText(const TFleetRadio& radio, const QString& savedAs) const {
    using TResult = TFleetRadio::TResult;
    switch (radio.Result()) {
    case TResult::Running:
        return QString();
    case TResult::Written:
        return Text(Written);
    case TResult::Verified:
        return Text(Verified);
    // The %1 takes the radio's reason when no difference was found, otherwise the count and the
    // first line; three differences read "the radio holds 3 other values, the first: …".
    case TResult::NotVerified: {
        const QStringList& found = radio.Differences();
        return Text(NotVerified)
            .arg(found.isEmpty() ? radio.Reason()
                                 : Text(Differences).arg(found.size()).arg(found.first()));
    }
    case TResult::Read:
        return Text(SavedAs).arg(savedAs);
    case TResult::Failed:
        return radio.Reason();
    case TResult::Cancelled:
        return Text(Cancelled);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QStringList TFleetTexts::Header() const {
    return {Text(Port), Text(Device), Text(Serial), Text(Result), Text(Seconds)};
}

// The seconds have one decimal: 12345 ms gives "12.3".
QStringList TFleetTexts::Row(const TFleetRadio& radio, const QString& result) {
    return {radio.PortName(), radio.Device(), radio.Serial(), result,
            QString::number(radio.ElapsedMs() / 1000.0, 'f', 1)};
}
