/*
 * Reads and writes the FM receiver's frequency slots as 16-bit counts of 25 kHz. Each value is
 * kept inside the image's stored FM bounds and not above the model's FmHigh in MHz. StoredUnits is
 * the one clamp that both writing and reading pass through, so what ReadFmChannel returns is what
 * WriteFmChannel would store. Presence comes from the FM bitmap, except for the current slot,
 * which always counts.
 */
#include "core/FmChannels.h"

#include "core/All.h"
#include "core/Codecs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FmSlots = 0x1050;
constexpr double UnitsPerMHz = 40.0; // 25 kHz units

int SlotAddr(int slot) {
    // Slot 1 sits at 0x1050 and slot 32 at 0x1050 + 62 = 0x108E.
    return FmSlots + 2 * (slot - 1);
}

bool Present(const TALL& all, int slot) {
    return slot == FmCurrentSlot || TestMapBit(all, Addr::FmPresentMap, slot);
}

// What a frequency is stored as: 25 kHz units inside the image's FM limits and no higher than
// the model's.
int StoredUnits(const TALL& all, double mhz) {
    const int lower = GetU16(all, Addr::FmLow);
    const int upper = GetU16(all, Addr::FmHigh);
    // Below zero only the lower bound can result; clamping first keeps the rounding in range.
    mhz = std::max(0.0, std::min(mhz, all.FmHigh));
    // Example: 100.7 MHz gives lround(4028) = 4028 units, which is then held between FmLow and
    // FmHigh.
    return std::max(lower, std::min(int(std::lround(mhz * UnitsPerMHz)), upper));
}

// The text's frequency; false when it is no number.
bool ParseFm(const QString& text, double& mhz) {
    bool ok = false;
    mhz = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(mhz);
}

} // namespace

bool FmTextReadable(const QString& text) {
    double mhz = 0;
    return text.trimmed().isEmpty() || ParseFm(text, mhz);
}

bool FmTextInBand(const TALL& all, const QString& text) {
    double mhz = 0;
    if (text.trimmed().isEmpty()) return true;
    if (!ParseFm(text, mhz) || mhz > all.FmHigh) return false;
    // This rounds to the raster as StoredUnits does, so a value that rounds onto a bound still
    // counts as in band.
    const double units = std::round(mhz * UnitsPerMHz);
    return units >= GetU16(all, Addr::FmLow) && units <= GetU16(all, Addr::FmHigh);
}

double ReadFmChannel(const TALL& all, int slot) {
    if (!Present(all, slot)) return -1.0;
    const int lower = GetU16(all, Addr::FmLow);
    const int upper = GetU16(all, Addr::FmHigh);
    int value = GetU16(all, SlotAddr(slot));
    // An out-of-bounds value reads as the lower bound; StoredUnits then also caps it at the
    // model's FmHigh.
    if (value > upper || value < lower) value = lower;
    return StoredUnits(all, value / UnitsPerMHz) / UnitsPerMHz;
}

QString FmChannelText(const TALL& all, int slot) {
    const double mhz = ReadFmChannel(all, slot);
    return mhz > 0 ? FormatMHz(mhz) : QString();
}

void NormalizeFmChannels(TALL& all) {
    const auto normalize = [&all](int slot) {
        if (Present(all, slot))
            PutU16(all, SlotAddr(slot), int(std::lround(ReadFmChannel(all, slot) * UnitsPerMHz)));
    };
    for (int slot = 1; slot <= FmChannelCount; ++slot)
        normalize(slot);
    // The current slot lies outside 1..FmChannelCount, so it is handled after the loop and needs
    // no bitmap bit.
    normalize(FmCurrentSlot);
}

bool WriteFmChannel(TALL& all, int slot, const QString& text, QString& shown) {
    const int lower = GetU16(all, Addr::FmLow);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (slot == FmCurrentSlot) {
            shown = FormatMHz(lower / UnitsPerMHz);
        } else {
            SetMapBit(all, Addr::FmPresentMap, slot, false);
            shown.clear();
        }
        return true;
    }
    double mhz = 0;
    if (!ParseFm(trimmed, mhz)) return false;
    if (slot != FmCurrentSlot) SetMapBit(all, Addr::FmPresentMap, slot, true);
    const int value = StoredUnits(all, mhz);
    PutU16(all, SlotAddr(slot), value);
    shown = FormatMHz(value / UnitsPerMHz);
    return true;
}

QString FmBoundText(double mhz) {
    return QString::asprintf("%06.3f", mhz);
}
