#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TALL;
class TChannel;

// How a window shows a line, so that a printout can show it so in the window's language: the
// component whose ".Caption" the language file translates (the label, or the check box itself),
// the control whose items (".0", ".1", ...) translate a value that is one of Items, how many of
// those the file translates (ListTag), and how the window presents the value.
struct TSettingsShown {
    QString Label;
    QString Control{};
    QStringList Items{};
    int Tag = 0;
    bool Check = false;     // "1"/"0": a check box's state
    bool Hidden = false;    // the window never shows the control
    bool OmitEmpty = false; // an empty value is an empty row, which the window leaves blank
    // For one of a table's rows: the built-in caption of Label, which the key's number follows.
    QString RowCaption{};
};

// One line of the settings text: the caption of its control, what the control shows for the
// image and how a text sets it, through the same core functions as the window's save.
struct TSettingsKey {
    QString Caption;
    std::function<QString(const TALL&, TChannel&)> Read;
    // False, when the text is no value of the key. Empty for a value that is only shown.
    std::function<bool(TALL&, const QString&)> Write;
    TSettingsShown Shown;
};

// A window's section of the settings text, with the window's form name and built-in caption
// and, for a section that is one page of its window, the component that names the page.
struct TSettingsKeySection {
    QString Name;
    std::vector<TSettingsKey> Keys;
    QString Form;
    QString Caption;
    QString Page{};
};

// Every section of the settings text with its keys, in the text's order. The settings report
// reads them, the settings import writes them.
const std::vector<TSettingsKeySection>& SettingsKeys();

// A value as the settings text writes it: in double quotes when it has blanks at either end or
// starts with a quote, so that it reads back as it stands; blanks alone as nothing; otherwise
// as it is.
QString QuotedSettingValue(const QString& value);
// The value a settings text gives: the blanks around it dropped, then one pair of enclosing
// double quotes.
QString UnquotedSettingValue(const QString& text);
