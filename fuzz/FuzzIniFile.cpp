// Feeds arbitrary bytes to the settings and language file reader as a file, writes two keys as
// the program does at exit, and checks the file read anew: the written keys give what was
// written, every other key what it gave before.

#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    fprintf(stderr, "check failed: %s\n", what);
    abort();
}

struct TKey {
    const char* Section;
    const char* Name;
};

// The keys the program reads, and a few a user adds.
const TKey Keys[] = {
    {"SysInfo", "Com"},      {"SysInfo", "Language_ID"}, {"SysInfo", "Language_SW"},
    {"SysInfo", "Language"}, {"SysInfo", "English"},     {"SysInfo", "Chinese"},
    {"SysInfo", "SN_Start"}, {"SysInfo", "SN_Index"},    {"SysInfo", "SN_NumS"},
    {"Ports", "COM1"},       {"Ports", "COM2"},          {"Language", "Channel"},
};

QString Read(const TIniFile& ini, const TKey& key) {
    return ini.ReadString(QLatin1String(key.Section), QLatin1String(key.Name),
                          QStringLiteral("<none>"));
}

// A port name made of input bytes: any Latin-1 character but blanks (U+0085 and U+00A0
// included) and line ends, which a value cannot keep at its ends or hold.
QString PortName(const uint8_t* data, size_t size) {
    QString name = QStringLiteral("C");
    for (size_t i = 0; i < size && name.size() < 8; ++i)
        if (!QChar(data[i]).isSpace() && data[i] != '\n' && data[i] != '\r') name += QChar(data[i]);
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fuzz_inifile-XXXXXX"));
    const QString name = folder.filePath(QStringLiteral("SysInfo.Ini"));
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TIniFile ini(name);
    std::vector<QString> before;
    for (const TKey& key : Keys)
        before.push_back(Read(ini, key));
    const QString language = QString::number(size % 3);
    const QString port = PortName(data, size);
    ini.WriteString(QStringLiteral("SysInfo"), QStringLiteral("Language_ID"), language);
    ini.WriteString(QStringLiteral("SysInfo"), QStringLiteral("Com"), port);
    Check(ini.UpdateFile(), "the file is written");

    const TIniFile back(name);
    for (size_t i = 0; i < std::size(Keys); ++i) {
        const QString key = QLatin1String(Keys[i].Name);
        const QString expected = key == QLatin1String("Language_ID") ? language
                                 : key == QLatin1String("Com")       ? port
                                                                     : before[i];
        if (Read(back, Keys[i]) != expected)
            fprintf(stderr, "[%s] %s: \"%s\" instead of \"%s\"\n", Keys[i].Section, Keys[i].Name,
                    Read(back, Keys[i]).toUtf8().constData(), expected.toUtf8().constData());
        Check(Read(back, Keys[i]) == expected, "every key reads back as written or as before");
    }
    return 0;
}
