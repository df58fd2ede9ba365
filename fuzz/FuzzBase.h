#pragma once

#include "core/All.h"
#include "core/Language.h"
#include "core/Maindb.h"

// The image of a freshly started program and the built-in texts, made once; each run works on a
// copy.
struct TFuzzBase {
    TALL All;
    TLanguage Language;

    static const TFuzzBase& Get() {
        static const TFuzzBase base = [] {
            TfMaindb db(QStringLiteral("/nonexistent/"));
            db.BuildStartImage();
            db.NewImage();
            return TFuzzBase{db.All, db.Language};
        }();
        return base;
    }
};
