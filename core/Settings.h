#pragma once

#include "core/FilePlaces.h"

#include <QString>
#include <cstdint>

// The program's own settings and switches: what the run uses that is no fact of the image or of
// its model. The settings file, the language and port dialogs and the built-in model fill them;
// they never take part in an edit of the image, its undo history or its modified flag.
struct TSettings {
    QString LanguageName;
    int32_t LanguageIndex = 0;
    bool LanguageMenuVisible = false;
    QString PortName;
    TFilePlaces Places;
    QString DisplayName;
    int32_t BaudRate = 0;
    bool DtmfDecodeVisible = false;
    QString SnStart;
    int32_t SnIndex = 0;
    int32_t SnCount = 0;
    bool TestMenuVisible = false;
    bool SerialEditable = false;
};
