/*
 * Builds the channel list's columns from a designed descriptor table and its drop-down boxes from
 * fixed item lists, then lets Translate replace captions, widths and items from a language file.
 * Each row is read with one ReadChannel call, and CellOf turns the decoded channel into text for
 * each field code. Choice fields use their box's items, and a channel without a tone shows
 * NoneText, which is the tone box's first item. NoneText is taken again after translation so that
 * it follows the translated first item.
 */
#include "core/ChannelRow.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/IniFile.h"
#include "core/ListTag.h"
#include "core/ToneList.h"

#include <algorithm>

namespace {

struct TDesignedDescriptor {
    const char* key;
    const char* value;
};
// The position from 1 is the field code: entry 1 is the number column (kind N), 18 and 19 are the
// name and ID code, and 20 is the More column (kind M). A key starting with N keeps its column out
// of ShownCodes.
constexpr TDesignedDescriptor DesignedDescriptors[] = {
    {"S-M-N", "045@No."},           {"S-R-R", "080@RX Frequency"}, {"S-R-T", "080@TX Frequency"},
    {"N-R-O", "080@Dup Frequency"}, {"N-M-S", "070@Dup Way"},      {"S-R-S", "065@QT/DQT Dec"},
    {"S-R-S", "065@QT/DQT Enc"},    {"N-M-S", "060@Revs"},         {"S-M-S", "065@TX Power"},
    {"S-M-S", "065@W/N"},           {"S-M-S", "065@Scan Add"},     {"S-M-S", "065@Busy Lock"},
    {"S-M-S", "065@Vox"},           {"N-M-S", "065@Voice Mode"},   {"S-M-S", "065@Epilogue"},
    {"S-M-S", "065@PTT ID"},        {"S-M-S", "065@DTMF"},         {"S-M-E", "065@NAME"},
    {"S-M-E", "065@ID Code"},       {"N-M-M", "065@More..."},
};

QStringList Items(std::initializer_list<const char*> texts) {
    QStringList items;
    for (const char* text : texts)
        items << QString::fromLatin1(text);
    return items;
}

} // namespace

// Parses the text before '@', so "080@RX Frequency" gives 80, while "abc@X" or a value without '@'
// falls back to DesignedWidth.
int TChannelRow::TDescriptor::Width() const {
    bool number = false;
    const int width = Value.contains(QLatin1Char('@'))
                          ? Value.section(QLatin1Char('@'), 0, 0).trimmed().toInt(&number)
                          : 0;
    return number && width > 0 ? width : DesignedWidth;
}

QString TChannelRow::TDescriptor::Caption() const {
    QString caption = Value.contains(QLatin1Char('@')) ? Value.section(QLatin1Char('@'), 1) : Value;
    return caption.replace(QLatin1Char('|'), QLatin1Char('\r'));
}

TChannelRow::TChannelRow() {
    for (const TDesignedDescriptor& d : DesignedDescriptors) {
        TDescriptor descriptor{QString::fromLatin1(d.key), QString::fromLatin1(d.value)};
        // DesignedWidth is still 0 here, so Width parses the designed value itself; every designed
        // entry yields a positive width.
        descriptor.DesignedWidth = descriptor.Width();
        Descriptors.push_back(descriptor);
    }
    // The tone box edits both tone columns, and its tag lets a language file translate only its
    // first item.
    Boxes = {
        {QStringLiteral("cxDcts"),
         {FieldCode::RxTone, FieldCode::TxTone},
         ToneList(),
         ListTag::FirstItemOnly},
        {QStringLiteral("cxPwrv"), {FieldCode::Power}, Items({"Low", "High"})},
        {QStringLiteral("cxBand"), {FieldCode::Bandwidth}, Items({"Narrow", "Wide"})},
        {QStringLiteral("cxScan"), {FieldCode::Scan}, Items({"Add", "Del"})},
        {QStringLiteral("cxBclo"), {FieldCode::BusyLock}, Items({"On", "Off"})},
        {QStringLiteral("cxYnSw"), {FieldCode::Vox}, Items({"Yes", "No"})},
        {QStringLiteral("cxTail"), {FieldCode::Epilogue}, Items({"Off", "On"})},
        {QStringLiteral("cxPtts"), {FieldCode::PttId}, Items({"Off", "BOT", "EOT", "Both"})},
        {QStringLiteral("cxAnis"), {FieldCode::Ani}, Items({"ON", "OFF"})},
    };
    NoneText = Boxes.front().Items.front();
}

void TChannelRow::Translate(const TIniFile& languageFile) {
    const QString section = QString::fromLatin1(FormName);
    for (size_t i = 0; i < Descriptors.size(); ++i) {
        // Keys run ColShow.1, ColShow.2 and so on by field code; a missing key keeps the current
        // value.
        const QString key = QStringLiteral("ColShow.%1").arg(i + 1);
        Descriptors[i].Value = languageFile.ReadString(section, key, Descriptors[i].Value);
    }
    for (TBox& box : Boxes) {
        // ListTag::TranslatedItems turns the box's tag and item count into how many items to read,
        // under keys such as cxPwrv.0.
        for (int i = 0; i < ListTag::TranslatedItems(box.Tag, box.Items.size()); ++i) {
            const QString key = box.Name + QLatin1Char('.') + QString::number(i);
            box.Items[i] = languageFile.ReadString(section, key, box.Items[i]);
        }
    }
    // Retaken so that a translated first tone item becomes the text of an empty tone.
    NoneText = Boxes.front().Items.front();
}

std::vector<int> TChannelRow::ShownCodes() const {
    std::vector<int> codes;
    for (size_t i = 0; i < Descriptors.size(); ++i) {
        if (Descriptors[i].Shown()) codes.push_back(int(i) + 1);
    }
    return codes;
}

// Returns the first box that lists the code, or null for codes without one, such as the
// frequencies or the name.
const TChannelRow::TBox* TChannelRow::BoxFor(int code) const {
    for (const TBox& box : Boxes) {
        if (std::find(box.Codes.begin(), box.Codes.end(), code) != box.Codes.end()) return &box;
    }
    return nullptr;
}

std::vector<TChannelRow::TCell> TChannelRow::Cells(const TALL& all, TChannel& channel,
                                                   int k) const {
    const bool present = ReadChannel(all, k, channel);
    std::vector<TCell> cells;
    for (int code : ShownCodes())
        cells.push_back(CellOf(channel, present, k, code));
    return cells;
}

TChannelRow::TCell TChannelRow::Cell(const TALL& all, int k, int code) const {
    TChannel channel;
    const bool present = ReadChannel(all, k, channel);
    return CellOf(channel, present, k, code);
}

TChannelRow::TCell TChannelRow::CellOf(const TChannel& channel, bool present, int k,
                                       int code) const {
    // Indexes without a range check, so code must lie between 1 and the descriptor count.
    const TDescriptor& descriptor = Descriptors[size_t(code - 1)];
    if (descriptor.Kind() == QLatin1Char('N'))
        return {QString::number(k), present ? QStringLiteral("1") : QStringLiteral("0")};
    if (descriptor.Kind() == QLatin1Char('M')) return {QStringLiteral(">>"), QString()};
    if (!present) return {}; // an empty channel shows nothing but its number
    switch (code) {
    case FieldCode::RxFreq:
        return {FormatMHz(channel.RxFreq), QString()};
    case FieldCode::TxFreq:
        // A negative transmit frequency means no transmit, and it shows as an empty cell.
        return {channel.TxFreq < 0 ? QString() : FormatMHz(channel.TxFreq), QString()};
    case FieldCode::RxTone:
    case FieldCode::TxTone: {
        const QString& tone = code == FieldCode::RxTone ? channel.RxTone : channel.TxTone;
        return {tone.isEmpty() ? NoneText : tone, QString()};
    }
    case FieldCode::Name:
        return {channel.Name, QString()};
    case FieldCode::IdCode:
        return {channel.IdCode, QString()};
    default:
        break;
    }
    // Choice fields show the box item at the value that was read, so Power 1 shows High; an index
    // past the list gives empty text through QStringList::value.
    if (const TBox* box = BoxFor(code)) {
        const int value = ChannelFieldValue(channel, code);
        return {box->Items.value(value), QString::number(value)};
    }
    // Codes with neither a case nor a box, such as Offset and Duplex, give an empty cell.
    return {};
}
