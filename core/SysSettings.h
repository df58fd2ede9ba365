#pragma once

#include <QString>
#include <QStringList>

struct TSettings;

// The settings that outlive a run, in "SysInfo.Ini" in the program folder, section "SysInfo".
QString SettingsFileName(const TSettings& settings);
void LoadSettings(TSettings& settings);
// Writes the port, the language index and the serial-number keys; every other line stays.
// False with a reason when the file cannot be written: only the settings are lost then.
bool SaveSettings(const TSettings& settings, QString* error = nullptr);

// The ports Write To Several Radios wrote to last time ("COM1|COM3", key "Ports" of section
// "Fleet"); saving them writes that key at once and leaves every other line.
QStringList LoadFleetPorts(const TSettings& settings);
bool SaveFleetPorts(const TSettings& settings, const QStringList& ports, QString* error = nullptr);

// A name list of section "SysInfo" (default "English|Chinese"), split into its entries.
QStringList ReadNameList(const TSettings& settings, const QString& key);

// Splits a name list such as "English|Chinese": "|" or a blank ends an entry, and an entry in
// double quotes may contain either.
QStringList SplitNameList(const QString& text);
