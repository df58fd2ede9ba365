#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TFleetRadio;
class TIniFile;

// The texts of a transfer to several radios: the captions of its result table and the results
// other than a radio's own messages. The Write To Several Radios dialog and zp407ne-cli with
// several ports show them; the language files keep them in the dialog's section, each under the
// name of the hidden label that carries it in the dialog, followed by ".Caption".
class TFleetTexts {
public:
    static constexpr const char* FormName = "fFleetWrite";
    enum : int {
        Port,
        Device,
        Serial,
        Result,
        Seconds,
        Written,
        Verified,
        NotVerified,
        Differences,
        SavedAs,
        Cancelled,
        Count
    };
    struct TText {
        QString Name;
        QString Text;
    };

    TFleetTexts();
    void Translate(const TIniFile& languageFile);
    const QString& Text(int id) const { return Texts[size_t(id)].Text; }
    // What the radio's row of the table says once it has finished; savedAs names the file a
    // read went into.
    QString ResultText(const TFleetRadio& radio, const QString& savedAs = QString()) const;
    // The result table: its captions, and a radio's row with the result given.
    QStringList Header() const;
    static QStringList Row(const TFleetRadio& radio, const QString& result);

    std::array<TText, Count> Texts;
};
