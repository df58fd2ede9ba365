#pragma once

#include <QString>

// Where the program's files live, decided once at start-up and the same for the program,
// zp407ne-cli and zp407ne-sim. Portable: one folder holds the settings file, the language files
// and the backups. Installed: the shipped files (language files, the first settings file) are
// read from the data folder beside the executable, "../share/zp407ne", so a package installed
// under any prefix finds them; the user's settings file and own language files live in
// ~/.config/ZP-407NE/, the backups in ~/.local/share/ZP-407NE/backups.
class TFilePlaces {
public:
    // Everything in folder (ends in "/").
    static TFilePlaces Portable(const QString& folder);
    // Portable when home (ZP407NE_HOME) names a folder or executableFolder holds a writable
    // SysInfo.Ini (the build folder, a USB stick); installed otherwise.
    static TFilePlaces Find(const QString& home, const QString& executableFolder);
    // Find for this process: its environment and its executable.
    static TFilePlaces OfThisRun();

    // The settings file and the user's own language files; ends in "/".
    QString UserFolder;
    // The shipped language files and settings file; ends in "/". The user folder when portable.
    QString ShippedFolder;
    QString BackupFolder;

    bool IsPortable() const { return UserFolder == ShippedFolder; }
    // The settings file ("SysInfo.Ini"): read at start-up, written at exit.
    QString SettingsFile() const;
    // The language file of the name: the user's own when there is one, else the shipped one.
    QString LanguageFile(const QString& name) const;
    // Installed, at the first start: the user's settings file is made from the shipped one, so
    // that the languages on offer and the user's choices are kept together. False with the
    // reason when it cannot be made; nothing to do when portable or when it exists.
    bool MakeUserSettings(QString* error) const;
};
