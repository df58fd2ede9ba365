// Feeds arbitrary text to applying a settings text, and checks what a taken text stored: the
// settings text of the result, applied to the result, changes no byte and reads the same.

#include "fuzz/FuzzBase.h"

#include "core/Channel.h"
#include "core/SettingsApply.h"
#include "core/SettingsReport.h"

#include <cstdlib>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    fprintf(stderr, "check failed: %s\n", what);
    abort();
}

QString Report(TALL& all) {
    TChannel channel;
    return SettingsIniText(SettingsReport(all, channel));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TFuzzBase& base = TFuzzBase::Get();
    TALL all = base.All;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    if (!ApplySettingsText(all, text).isEmpty()) return 0;
    const QString report = Report(all); // reading may correct a value, as the windows do
    TALL again = all;
    Check(ApplySettingsText(again, report).isEmpty(), "an image's own settings text is taken");
    Check(again.Image == all.Image, "applying an image's own settings text changes no byte");
    Check(Report(again) == report, "the settings text reads the same after applying it");
    return 0;
}
