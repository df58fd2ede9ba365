#pragma once

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Makes the second language, Chinese, active with a language file in folder that holds text.
inline void UseSecondLanguage(const QString& folder, TSettings& settings, const QByteArray& text) {
    QFile file(QDir(folder).filePath(QStringLiteral("Chinese.Ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    settings.LanguageIndex = 1;
    settings.LanguageName = QStringLiteral("Chinese");
}
