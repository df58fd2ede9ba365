/*
 * Builds the table of sections and keys that the settings report reads and the settings import
 * writes. Each key pairs a Read that renders the image's value as its window shows it with a Write
 * that checks a text and stores it, plus a TSettingsShown naming the window's label and control.
 * Option-field windows take their keys from OptionFields filtered by unit. The two VFO pages apply
 * the fixed VfoFields table to record VfoLow or VfoHigh. The option, DTMF, FM and
 * radio-information windows add hand-made keys. SettingsKeys builds the whole table once, on its
 * first call, and the quoting helpers at the end define how a value travels in the text.
 */
#include "core/SettingsKeys.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelLists.h"
#include "core/ChannelRecord.h"
#include "core/ChannelRow.h"
#include "core/CharRules.h"
#include "core/Codecs.h"
#include "core/DtmfCodes.h"
#include "core/FmChannels.h"
#include "core/ListTag.h"
#include "core/OptionFields.h"
#include "core/OptionTexts.h"
#include "core/RadioInfo.h"
#include "core/ToneList.h"

#include <QHash>

namespace {

using TKeys = std::vector<TSettingsKey>;
using TReadAll = std::function<QString(const TALL&)>;

// The only two texts a check box accepts; IsFlag compares exactly, so "true", "yes" or "on" are
// refused rather than read as checked.
const QString Checked = QStringLiteral("1");
const QString Unchecked = QStringLiteral("0");

// An index outside the list reads as an empty text. For example, a stored 7 in a three-item list
// reads as "", which FieldKey and WriteVfo then take as keep-the-stored-value.
QString Item(const QStringList& items, int index) {
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

// The item a text names, letter case and surrounding blanks aside; -1 when none does.
int FindItem(const QStringList& items, const QString& text) {
    // The first match wins, so " narrow " finds "Narrow".
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool IsFlag(const QString& text) {
    return text == Checked || text == Unchecked;
}

// Adapts a read that needs only the image to the key's two-argument Read; the channel scratch is
// ignored.
TSettingsKey Key(const QString& caption, TReadAll read,
                 std::function<bool(TALL&, const QString&)> write = {}, TSettingsShown shown = {}) {
    return {caption, [read](const TALL& all, TChannel&) { return read(all); }, std::move(write),
            std::move(shown)};
}

// Check and Hidden stay false; OmitEmpty and RowCaption are set afterwards where needed, as in
// FmKeys.
TSettingsShown Labelled(const char* label, const char* control = "", QStringList items = {},
                        int tag = 0) {
    return {QLatin1String(label), QLatin1String(control), std::move(items), tag};
}

// The captions of the lists whose windows label them outside the field table: the VFO window's
// own step label, the DTMF window's "PTT ID" frame.
QString FieldLabel(const TOptionField& field) {
    // A field's own label wins; otherwise the outside table is consulted by the field's key, and
    // any other field falls back to its own name as the caption component.
    if (!field.Label.isEmpty()) return field.Label;
    static const QHash<QString, QString> outside = {
        {QStringLiteral("FreqEdit.cxStep"), QStringLiteral("lStep")},
        {QStringLiteral("DtmfFun.cxPtts"), QStringLiteral("cgPtts")},
    };
    return outside.value(field.Key(), field.Name);
}

// An option field as its window loads and saves it: a check box "1"/"0", a list item or a stored
// value. An empty list value (a stored value no item shows) keeps the image's value, which the
// text cannot carry.
TSettingsKey FieldKey(const TOptionField& field) {
    // Both check rules travel as "1"/"0" and are handed to SaveChecked as a bool.
    const bool check = field.Rule == TOptionRule::Check || field.Rule == TOptionRule::CheckInverted;
    return Key(
        field.Caption, [&field](const TALL& all) { return field.ShownText(all, all.ChannelCount); },
        [&field, check](TALL& all, const QString& text) {
            if (check) {
                if (!IsFlag(text)) return false;
                field.SaveChecked(all, text == Checked);
                return true;
            }
            // An empty list text is taken without writing, so a stored value no item shows
            // survives an import of its own report.
            if (field.IsList() && text.isEmpty()) return true;
            int value = 0;
            // ParseText receives the current value and the channel count; a text it rejects
            // refuses the line and leaves the field untouched.
            if (!field.ParseText(text, field.GetValue(all), all.ChannelCount, value)) return false;
            field.SetValue(all, value);
            return true;
        },
        {FieldLabel(field), field.Name, field.Items, field.Tag, check,
         bool(field.Flags & OptionHidden)});
}

// The option fields a window shows, hidden ones included, in the table's order.
void AddFields(const char* unit, TKeys& keys) {
    // Fields without a control are left out, while hidden ones stay and carry Hidden in their
    // Shown.
    for (const TOptionField& field : OptionFields())
        if (field.Unit == QLatin1String(unit) && !(field.Flags & OptionNoControl))
            keys.push_back(FieldKey(field));
}

TKeys FieldKeys(const char* unit) {
    TKeys keys;
    AddFields(unit, keys);
    return keys;
}

// A field of a VFO record as the VFO window shows and writes it.
struct TVfoField {
    const char* Caption;
    int Code;
    QStringList Items;    // a list's items; empty for the other kinds
    int CheckedValue = 0; // a check box's field value when checked
    const char* Label;    // the label's component name; the check box's own for a check box
    const char* Control;
    int Tag = 0; // how much of the list the language file translates
    // Set only for "Apro", whose control the window never shows.
    bool Hidden = false;
};

// WriteChannelField's outcome is not inspected; the constant true lets the call end an && chain
// once the earlier checks passed.
bool WriteField(TALL& all, int k, int code, QString text) {
    WriteChannelField(all, k, code, text);
    return true;
}

// A frequency the band check would have to move is refused, not moved.
bool WriteFrequency(TALL& all, int k, const QString& text) {
    bool number = false;
    // The record gets the parsed number through FormatMHz, not the raw text, and only when the
    // band check reports nothing to move.
    double mhz = ParseNumber(text, &number);
    return number && !CheckFrequency(all.Bands, text, mhz) &&
           WriteField(all, k, FieldCode::RxFreq, FormatMHz(mhz));
}

// An offset the record cannot hold is stored as none; that is refused too.
bool WriteOffset(TALL& all, int k, const QString& text) {
    bool number = false;
    const double mhz = ParseNumber(text, &number);
    // A negative or non-numeric offset is refused before anything is written.
    if (!number || mhz < 0) return false;
    QString stored = text;
    WriteChannelField(all, k, FieldCode::Offset, stored);
    // Zero is taken as given. A positive offset passes only while stored still parses above zero
    // after the write, and the record has already been written when this returns false.
    return mhz == 0 || ParseMHz(stored) > 0;
}

// "None" is the tone list's first entry and stores no tone.
bool WriteTone(TALL& all, int k, int code, const QString& text) {
    // Index 0 stores an empty tone; any other match stores the list's own spelling, so "none"
    // stores nothing and a case-different tone is stored as the list writes it.
    const int item = FindItem(ToneList(), text);
    return item >= 0 && WriteField(all, k, code, item == 0 ? QString() : ToneList().at(item));
}

QString ReadVfo(const TALL& all, TChannel& channel, int k, const TVfoField& field) {
    // Reloads record k into the caller's scratch channel on every read, so keys of one page never
    // rely on a previous read.
    ReadChannel(all, k, channel);
    switch (field.Code) {
    case FieldCode::RxFreq:
        return FormatMHz(channel.RxFreq);
    case FieldCode::Offset:
        return FormatMHz(channel.Offset);
    case FieldCode::RxTone:
    case FieldCode::TxTone: {
        const QString& tone = field.Code == FieldCode::RxTone ? channel.RxTone : channel.TxTone;
        // An empty tone shows as the list's first entry, the same text WriteTone turns back into
        // an empty tone.
        return tone.isEmpty() ? ToneList().first() : tone;
    }
    default:
        break;
    }
    const int value = ChannelFieldValue(channel, field.Code);
    if (!field.Items.isEmpty()) return Item(field.Items, value);
    // Any value other than CheckedValue reads as "0". With Epilogue's CheckedValue 1, a stored 1
    // reads "1"; for the others, a stored 0 reads "1".
    return value == field.CheckedValue ? Checked : Unchecked;
}

// A list without a choice (a voice mode no item shows) keeps the record's value.
bool WriteVfo(TALL& all, int k, const TVfoField& field, const QString& text) {
    switch (field.Code) {
    case FieldCode::RxFreq:
        return WriteFrequency(all, k, text);
    case FieldCode::Offset:
        return WriteOffset(all, k, text);
    case FieldCode::RxTone:
    case FieldCode::TxTone:
        return WriteTone(all, k, field.Code, text);
    default:
        break;
    }
    if (!field.Items.isEmpty()) {
        const int item = FindItem(field.Items, text);
        // A list item is stored as its index; an empty text is taken and writes nothing.
        return text.isEmpty() ||
               (item >= 0 && WriteField(all, k, field.Code, QString::number(item)));
    }
    // The value is the inverse when unchecked, e.g. Epilogue "0" stores 0 and Busy Lock "0" stores
    // 1; it is written only after IsFlag passes.
    const int value = text == Checked ? field.CheckedValue : 1 - field.CheckedValue;
    return IsFlag(text) && WriteField(all, k, field.Code, QString::number(value));
}

const std::vector<TVfoField>& VfoFields() {
    // Built once and kept for the whole run, so keys may hold references to its entries. Three
    // lists take their items from a channel row's boxes, Duplex and Apro from ChannelLists, and
    // the tone fields keep no items of their own.
    static const std::vector<TVfoField> fields = [] {
        const TChannelRow row;
        const auto box = [&row](int code) { return row.BoxFor(code)->Items; };
        return std::vector<TVfoField>{
            {"Frequency[MHz]", FieldCode::RxFreq, {}, 0, "lRxSv", "cxRxSv"},
            {"Offset Freq.[MHz]", FieldCode::Offset, {}, 0, "lTxSv", "cxTxSv"},
            {"Duplex", FieldCode::Duplex, ChannelLists::Duplex(), 0, "lDups", "cxDups"},
            {"QT/DQT Decode",
             FieldCode::RxTone,
             {},
             0,
             "lRxDcts",
             "cxRxDcts",
             ListTag::FirstItemOnly},
            {"QT/DQT Encode",
             FieldCode::TxTone,
             {},
             0,
             "lTxDcts",
             "cxTxDcts",
             ListTag::FirstItemOnly},
            {"Wide/Narrow", FieldCode::Bandwidth, box(FieldCode::Bandwidth), 0, "lBand", "cxBand"},
            {"TX Power", FieldCode::Power, box(FieldCode::Power), 0, "lPwrv", "cxPwrv"},
            {"PTT ID", FieldCode::PttId, box(FieldCode::PttId), 0, "lPtts", "cxPtts"},
            {"Apro", FieldCode::VoiceMode, ChannelLists::VoiceModes(), 0, "cxApro", "cxApro", 0,
             true},
            {"Busy Lock", FieldCode::BusyLock, {}, 0, "cxBclo", "cxBclo"},
            {"Epilogue", FieldCode::Epilogue, {}, 1, "cxTail", "cxTail"},
            {"Vox", FieldCode::Vox, {}, 0, "cxVoxs", "cxVoxs"},
            {"Ani", FieldCode::Ani, {}, 0, "cxAnis", "cxAnis"},
        };
    }();
    return fields;
}

TSettingsShown VfoShown(const TVfoField& field) {
    // A field counts as a check box only when it has no items and is not a tone, frequency or
    // offset.
    const bool tone = field.Code == FieldCode::RxTone || field.Code == FieldCode::TxTone;
    const bool check = field.Items.isEmpty() && !tone && field.Code != FieldCode::RxFreq &&
                       field.Code != FieldCode::Offset;
    // Tone lists are shown with just their first item, so with FirstItemOnly the language file
    // translates only that entry.
    return {QLatin1String(field.Label),
            QLatin1String(field.Control),
            tone ? QStringList{ToneList().first()} : field.Items,
            field.Tag,
            check,
            field.Hidden};
}

// k is copied into each lambda and field is a reference into the static VfoFields vector, so both
// stay valid for as long as the table.
TKeys VfoKeys(int k) {
    TKeys keys;
    for (const TVfoField& field : VfoFields())
        keys.push_back(
            {QLatin1String(field.Caption),
             [k, &field](const TALL& all, TChannel& channel) {
                 return ReadVfo(all, channel, k, field);
             },
             [k, &field](TALL& all, const QString& text) { return WriteVfo(all, k, field, text); },
             VfoShown(field)});
    return keys;
}

TKeys OptionKeys() {
    TKeys keys = FieldKeys("OptFun");
    keys.push_back(Key(
        QStringLiteral("Radio Name"), ReadRadioName,
        [](TALL& all, const QString& text) {
            // A name longer than RadioNameLength, or one the name filter would alter in any
            // character, is refused before it is written.
            if (text.size() > RadioNameLength ||
                TCharRules::Filter(TCharRules::TKind::Name, text) != text)
                return false;
            WriteRadioName(all, text);
            return true;
        },
        Labelled("cl09", "cxOpenMsg")));
    keys.push_back(Key(
        QStringLiteral("Manual Freq."),
        [](const TALL& all) { return Item(ManualFreqItems(), ManualFreqItem(all)); },
        [](TALL& all, const QString& text) {
            // Manual Freq. is stored by item index; an unknown text writes nothing.
            const int item = FindItem(ManualFreqItems(), text);
            if (item >= 0) SaveManualFreq(all, item);
            return item >= 0;
        },
        Labelled("cl08", "cxFrq_Use", ManualFreqItems())));
    return keys;
}

// A code is refused when storing it would drop or cut characters of it.
TSettingsKey DtmfKey(const char* caption, const char* label, TDtmfCode code) {
    return Key(
        QLatin1String(caption), [code](const TALL& all) { return ReadDtmfCode(all, code); },
        [code](TALL& all, const QString& text) {
            // The code is written before the check. If storing cuts or drops characters so the
            // read-back no longer starts with the text, the line is refused, but the shortened
            // code is already in the image. An empty text clears the code and is accepted.
            WriteDtmfCode(all, code, text);
            return text.isEmpty() || ReadDtmfCode(all, code).startsWith(text, Qt::CaseInsensitive);
        },
        Labelled(label));
}

TKeys DtmfKeys() {
    TKeys keys = FieldKeys("DtmfFun");
    keys.push_back(DtmfKey("Begin of Tx", "clEnt", TDtmfCode::Begin));
    keys.push_back(DtmfKey("End of Tx", "clEnd", TDtmfCode::End));
    keys.push_back(DtmfKey("ID Code", "clIdSv", TDtmfCode::Id));
    keys.push_back(DtmfKey("Stun Code", "clStunSv", TDtmfCode::Stun));
    return keys;
}

TSettingsKey FmKey(const QString& caption, int slot, TSettingsShown shown) {
    return Key(
        caption, [slot](const TALL& all) { return FmChannelText(all, slot); },
        [slot](TALL& all, const QString& text) {
            QString shown;
            // The band check runs first, so an out-of-band text writes nothing.
            return FmTextInBand(all, text) && WriteFmChannel(all, slot, text, shown);
        },
        std::move(shown));
}

// The scan bounds are shown only: the FM window does not edit them.
TKeys FmKeys() {
    // Order in the text: the current channel, the window's fields, the scan bounds, then slots 1
    // to FmChannelCount captioned by number.
    TKeys keys{FmKey(QStringLiteral("Freq. Channel[MHz]"), FmCurrentSlot, Labelled("L0"))};
    AddFields("FmFun", keys);
    keys.push_back(Key(
        QStringLiteral("FM Scan bound[MHz]"),
        [](const TALL& all) {
            return FmBoundText(all.FmLow) + QLatin1Char('-') + FmBoundText(all.FmHigh);
        },
        {}, Labelled("L6")));
    TSettingsShown channel = Labelled("LNo");
    channel.OmitEmpty = true;
    channel.RowCaption = QStringLiteral("No.");
    for (int n = 1; n <= FmChannelCount; ++n)
        keys.push_back(FmKey(QString::number(n), n, channel));
    return keys;
}

// The radio information is shown only.
TKeys InfoKeys() {
    TKeys keys;
    // A blank image supplies the number of lines and their captions and labels. Each read builds a
    // TRadioInfo of the real image and takes the line at the same index; no key here has a Write.
    const TALL blank;
    for (size_t line = 0; line < TRadioInfo(blank).Lines.size(); ++line)
        keys.push_back(Key(TRadioInfo(blank).Lines[line].Caption,
                           [line](const TALL& all) { return TRadioInfo(all).Lines[line].Text; }, {},
                           {TRadioInfo(blank).Lines[line].Label}));
    return keys;
}

} // namespace

const std::vector<TSettingsKeySection>& SettingsKeys() {
    // The order of this list is the order of the settings text. Freq_Down and Freq_Up are pages of
    // the same form, named by cxDown and cxUps.
    static const std::vector<TSettingsKeySection> sections = {
        {"Freq. Channel", FieldKeys("FreqEdit"), "fFreqEdit", "Channel Edit"},
        {"Freq_Down", VfoKeys(VfoLow), "fFreqEdit", "Channel Edit", "cxDown"},
        {"Freq_Up", VfoKeys(VfoHigh), "fFreqEdit", "Channel Edit", "cxUps"},
        {"Optional Function", OptionKeys(), "fOptFun", "Optional Function"},
        {"DTMF Function", DtmfKeys(), "fDtmfFun", "DTMF Function"},
        {"FM Information", FmKeys(), "fFmFun", "FM Information"},
        {"Scan Information", FieldKeys("ScanFun"), "fScanFun", "Scan Information"},
        {"Vox Function", FieldKeys("VoxFun"), "fVoxFun", "Vox Function"},
        {"Radio Information", InfoKeys(), TRadioInfo::FormName, "Radio Information"},
    };
    return sections;
}

QString QuotedSettingValue(const QString& value) {
    const QChar quote = QLatin1Char('"');
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return trimmed;
    // For example, " ab" becomes "\" ab\"", "\"x" becomes "\"\"x\"", blanks alone become empty and
    // "ab" stays as it is.
    return value == trimmed && !value.startsWith(quote) ? value : quote + value + quote;
}

QString UnquotedSettingValue(const QString& text) {
    const QString value = text.trimmed();
    const QChar quote = QLatin1Char('"');
    // Strips only one pair of quotes and needs at least two characters, so a lone quote stays.
    // Unquoted(Quoted(v)) gives back v for every v except an all-blank one, which comes back
    // empty.
    return value.size() >= 2 && value.startsWith(quote) && value.endsWith(quote)
               ? value.mid(1, value.size() - 2)
               : value;
}
