// Writes to the program's state past its document, one for each STATE_WRITE case: each must fail
// to compile (see CMakeLists.txt). Without a case the same accesses only read, and compile.

#include "core/Codecs.h"
#include "core/Maindb.h"

void ReadOrWrite(TfMaindb& db) {
#if defined(STATE_WRITE_IMAGE)
    db.All.Image[0] = 1;
#elif defined(STATE_WRITE_FACT)
    db.Document.State().ModelCode = QString();
#elif defined(STATE_WRITE_THROUGH_FUNCTION)
    SetOption(db.All, 1, 0x01, 1);
#elif defined(STATE_WRITE_WHOLE)
    db.All = TALL();
#else
    (void)db.All.Image[0];
    (void)db.Document.State().ModelCode;
    (void)GetOption(db.All, 1, 0x01);
#endif
}

// The radio link gets the program read-only: not even a setting can be written.
void Link(const TfMaindb& db) {
#if defined(STATE_WRITE_FROM_LINK)
    db.Settings.PortName = QString();
#else
    (void)db.Settings.PortName;
#endif
}
