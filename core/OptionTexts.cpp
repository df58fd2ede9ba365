/*
 * Reads and writes the radio name and the Manual Freq. byte directly in the image, apart from the
 * option field table.
 */
#include "core/OptionTexts.h"

#include "core/All.h"
#include "core/Codecs.h"

namespace {

constexpr int RadioNameOption = 16;
constexpr uint8_t ManualFreqYes = 0xAA;
constexpr uint8_t ManualFreqNo = 0xFF;

} // namespace

QString ReadRadioName(const TALL& all) {
    QString name;
    // The name starts at option byte 16; each byte goes through DecodeNameChar.
    for (int i = 0; i < RadioNameLength; ++i)
        name += DecodeNameChar(all.Image[Addr::OptionArea + RadioNameOption + i]);
    // Only trailing blanks go, so a name with leading blanks keeps them.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

void WriteRadioName(TALL& all, const QString& text) {
    // Truncating: "AB" becomes "AB" plus five blanks, and a nine-character text loses its last two
    // characters.
    const QString padded = text.leftJustified(RadioNameLength, QLatin1Char(' '), true);
    for (int i = 0; i < RadioNameLength; ++i)
        all.Image[Addr::OptionArea + RadioNameOption + i] = EncodeNameChar(padded.at(i));
}

const QStringList& ManualFreqItems() {
    static const QStringList items{QStringLiteral("Yes"), QStringLiteral("No")};
    return items;
}

int ManualFreqItem(const TALL& all) {
    // Without ManualFreqSelectable the list shows "No" whatever the byte holds.
    return all.ManualFreqSelectable && all.ManualFreq() == ManualFreqYes ? 0 : 1;
}

void SaveManualFreq(TALL& all, int item) {
    // Any item but 0, -1 included, stores 0xFF.
    all.Image[Addr::ManualFreq] = item == 0 ? ManualFreqYes : ManualFreqNo;
}
