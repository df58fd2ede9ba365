#include "widgets/FrequencyCheck.h"

#include "core/Codecs.h"
#include "core/Maindb.h"
#include "widgets/MessageBox.h"

QString CheckedFrequency(const TfMaindb& db, const QString& text) {
    bool outside = false;
    const QString stored = BandFrequency(db.All, text, outside);
    if (outside)
        ShowMessageBox(db.Language.Caution, db.Language.ErrRange, MessageKind::Information);
    return stored;
}
