/*
 * Converts between channel records in the image and the field texts and values the editors use.
 * WriteChannelField stores one field from its text and, for several fields, hands back through its
 * QString& the text as stored. ReadChannel works on NormalizedRecord, a copy with frequencies on
 * their grid and tones cleanly encoded, so what is read matches what a write would store;
 * NormalizeChannel copies that form into the image. Memory channels keep present and scan bits in
 * the bitmaps, while the VFO records count as always present and have no scan bit.
 */
#include "core/ChannelRecord.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/Codecs.h"
#include "core/ConvertError.h"

#include <algorithm>
#include <array>

namespace {

constexpr int RecordSize = ChannelRecordSize;
// The name fills record bytes 18 to 24, one byte per character.
constexpr int NameLength = 7;
constexpr int NameByte = 18;
// Six ID digits are packed two to a byte in bytes 15 to 17, the first of each pair in the high
// nibble.
constexpr int IdByte = 15;
constexpr int IdDigits = 6;
constexpr double MaxOffsetMHz = 99.995;

// The single-bit flags of record byte 12, by field code.
struct TFlagBit {
    int code;
    int bit;
};
constexpr TFlagBit FlagBits[] = {
    {FieldCode::Power, 2}, {FieldCode::Bandwidth, 7}, {FieldCode::BusyLock, 4},
    {FieldCode::Vox, 6},   {FieldCode::Epilogue, 3},
};

uint8_t* Record(TALL& all, int k) {
    return &all.Image[ChannelOffset(k)];
}

double OffsetMHz(const uint8_t* rec) {
    // Reads bytes 4 to 6, low byte first, in units of 10 Hz: the bytes 0x50 0xC3 0x00 give 50000,
    // which is 0.5 MHz.
    return (rec[4] | rec[5] << 8 | rec[6] << 16) / 100000.0;
}

// Trailing characters up to the blank are dropped, as the editors do with typed texts.
QString TrimRight(const QString& text) {
    int end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.left(end);
}

// The grid of a VFO frequency follows the step setting; an automatic step keeps the grid
// that the other value of the pair already lies on.
int VfoMode(const TALL& all, double other) {
    const int mode = VfoGridMode(GetOption(all, 9, 0xFF));
    return mode == 2 ? GridModeOf(other) : mode;
}

void StoreFrequency(const TALL& all, uint8_t* bytes, QString& text, double mhz, int mode) {
    // The bytes take the value snapped to the mode's grid as a 32-bit number; text is set from mhz
    // through FormatMHz.
    PutU32(bytes, uint32_t(SnapFrequency(all, mhz, mode)));
    text = FormatMHz(mhz);
}

void WriteMemoryRx(TALL& all, int k, QString& text) {
    uint8_t* rec = Record(all, k);
    // An empty text deletes the channel: both bits are cleared and the whole record becomes 0xFF.
    if (text.isEmpty()) {
        SetMapBit(all, Addr::PresentMap, k, false);
        SetMapBit(all, Addr::ScanMap, k, false);
        std::fill(rec, rec + RecordSize, uint8_t(0xFF));
        return;
    }
    // Memory channels use mode 2. Only the present bit is set; the scan bit keeps its value.
    StoreFrequency(all, rec, text, ParseMHz(text), 2);
    SetMapBit(all, Addr::PresentMap, k, true);
}

void WriteOffset(const TALL& all, uint8_t* rec, QString& text) {
    double offset = text.isEmpty() ? 0.0 : ParseMHz(text);
    // A typed "120" lies above MaxOffsetMHz and is stored as 0.
    if (offset > MaxOffsetMHz) offset = 0.0;
    int mode = VfoMode(all, BytesToMHz(rec));
    const int64_t n = SnapFrequency(all, offset, mode);
    for (int i = 0; i < 3; ++i)
        rec[4 + i] = uint8_t(n >> (8 * i));
    text = FormatMHz(offset);
}

// The offset is stored again on the grid of the new frequency.
void WriteVfoRx(const TALL& all, uint8_t* rec, QString& text) {
    // An empty text cannot empty a VFO record; the record takes the value NearestBandEdge returns
    // instead.
    const double mhz = text.isEmpty() ? NearestBandEdge(all.Bands, false, -1.0) : ParseMHz(text);
    const double offset = OffsetMHz(rec);
    StoreFrequency(all, rec, text, mhz, VfoMode(all, offset));
    QString offsetText = FormatMHz(offset);
    WriteOffset(all, rec, offsetText);
}

void WriteName(uint8_t* rec, QString& text) {
    // The name is padded with blanks and then cut to seven characters: "AB" is stored as "AB" and
    // five blanks, "ABCDEFGHI" as "ABCDEFG".
    const QString name = (text + QString(NameLength, QLatin1Char(' '))).left(NameLength);
    for (int i = 0; i < NameLength; ++i)
        rec[NameByte + i] = EncodeNameChar(name.at(i));
    text = TrimRight(name);
}

void WriteIdCode(uint8_t* rec, QString& text) {
    // Text shorter than three characters is filled with '0', and the caller sees the result: "12"
    // becomes "120", "" becomes "000".
    while (text.size() < 3)
        text += QLatin1Char('0');
    // The text is then filled with '*' to six characters, so "120" is written as "120***".
    const QString digits = (text + QString(IdDigits, QLatin1Char('*'))).left(IdDigits);
    for (int i = 0; i < IdDigits; ++i) {
        const uint8_t mask = (i % 2 == 0) ? 0xF0 : 0x0F;
        // Digit i goes to byte IdByte + i / 2, and an even i takes the high nibble, so digit 3 is
        // the low nibble of byte 16.
        SetField(rec[IdByte + i / 2], mask, DtmfCharToCode(digits.at(i)));
    }
}

QString ReadIdCode(const uint8_t* rec) {
    QString code;
    for (int i = 0; i < IdDigits; ++i) {
        const int nibble = (i % 2 == 0) ? rec[IdByte + i / 2] >> 4 : rec[IdByte + i / 2] & 0x0F;
        // Reading stops at the first nibble above 9; a code of fewer than three digits reads as
        // "000".
        if (nibble > 9) break;
        code += DtmfCodeToChar(nibble);
    }
    return code.size() < 3 ? QStringLiteral("000") : code;
}

QString ReadName(const uint8_t* rec) {
    QString name;
    for (int i = 0; i < NameLength; ++i)
        name += DecodeNameChar(rec[NameByte + i]);
    return TrimRight(name);
}

// A tone in its clean form. Bytes that are no tone at all stay as they are: only an edit of the
// field replaces them.
void CleanTone(uint8_t* bytes) {
    try {
        // Decoding and then re-encoding gives the clean form; an EConvertError from either call is
        // caught and swallowed.
        EncodeTone(DecodeTone(bytes[0], bytes[1]), bytes[0], bytes[1]);
    } catch (const EConvertError&) {
    }
}

QString ReadTone(const uint8_t* bytes) {
    try {
        return DecodeTone(bytes[0], bytes[1]);
    } catch (const EConvertError&) {
        return QString();
    }
}

// A stored frequency as it reads: the value of its "0.00000" text.
double StoredMHz(const uint8_t* bytes) {
    return ParseMHz(FormatMHz(BytesToMHz(bytes)));
}

using TRecord = std::array<uint8_t, ChannelRecordSize>;

// Record k in the form the editors show and store it: a receive frequency outside every band
// moves to the first band's lower limit, frequencies and the VFO offset lie on their grid,
// tones are stored cleanly.
TRecord NormalizedRecord(const TALL& all, int k) {
    TRecord rec;
    // Works on a copy, so ReadChannel leaves the image untouched; NormalizeChannel copies the
    // result back.
    std::copy_n(&all.Image[ChannelOffset(k)], RecordSize, rec.begin());
    double rx = BytesToMHz(rec.data());
    CheckFrequency(all.Bands, QString(), rx);
    QString text = FormatMHz(rx);
    if (IsVfoChannel(k)) {
        WriteVfoRx(all, rec.data(), text);
        text = FormatMHz(OffsetMHz(rec.data()));
        WriteOffset(all, rec.data(), text);
    } else {
        // Memory channels use mode 2 for both frequencies.
        StoreFrequency(all, rec.data(), text, ParseMHz(text), 2);
        // For memory channels byte 7 is the last of the four transmit-frequency bytes, and an
        // empty transmit frequency is four 0xFF bytes, so bit 7 set means there is no transmit
        // frequency to snap.
        if (!(rec[7] & 0x80)) {
            text = FormatMHz(BytesToMHz(rec.data() + 4));
            StoreFrequency(all, rec.data() + 4, text, ParseMHz(text), 2);
        }
    }
    CleanTone(rec.data() + 8);
    CleanTone(rec.data() + 10);
    return rec;
}

} // namespace

bool ChannelPresent(const TALL& all, int k) {
    return IsVfoChannel(k) || TestMapBit(all, Addr::PresentMap, k);
}

int ChannelOffset(int k) {
    // Channel 1 begins 16 bytes short of one record size; with 32-byte records, channel 1 starts
    // at 0x10 and channel 130 at 0x1030.
    return RecordSize * k - 16;
}

bool IsVfoChannel(int k) {
    return k == VfoLow || k == VfoHigh;
}

void WriteChannelField(TALL& all, int k, int code, QString& text) {
    // Numbers outside 1 to VfoHigh change nothing; the model's channel count is not checked here.
    if (k < 1 || k > VfoHigh) return;
    uint8_t* rec = Record(all, k);
    switch (code) {
    case FieldCode::RxFreq:
        IsVfoChannel(k) ? WriteVfoRx(all, rec, text) : WriteMemoryRx(all, k, text);
        return;
    case FieldCode::TxFreq:
        if (text.isEmpty())
            std::fill(rec + 4, rec + 8, uint8_t(0xFF));
        else
            StoreFrequency(all, rec + 4, text, ParseMHz(text), 2);
        return;
    case FieldCode::Offset:
        WriteOffset(all, rec, text);
        return;
    case FieldCode::Duplex:
        SetField(rec[7], 0x03, ParseInt(text));
        return;
    case FieldCode::RxTone:
        EncodeTone(text, rec[8], rec[9]);
        return;
    case FieldCode::TxTone:
        EncodeTone(text, rec[10], rec[11]);
        return;
    case FieldCode::VoiceMode:
        // The value is stored inverted: a shown 0 becomes 3 and a 1 becomes 2; ReadChannel applies
        // the same XOR.
        SetField(rec[12], 0x03, ParseInt(text) ^ 3);
        return;
    case FieldCode::PttId:
        SetField(rec[13], 0x30, ParseInt(text) ^ 3);
        return;
    case FieldCode::Ani:
        SetField(rec[13], 0x80, ParseInt(text));
        return;
    case FieldCode::Scan:
        // VFO records have no bit in the scan bitmap; the bytes after it belong to the FM memory.
        if (!IsVfoChannel(k)) SetMapBit(all, Addr::ScanMap, k, text == QLatin1String("0"));
        return;
    case FieldCode::Name:
        WriteName(rec, text);
        return;
    case FieldCode::IdCode:
        WriteIdCode(rec, text);
        return;
    default:
        break;
    }
    // Any other code is looked up in FlagBits; a code not found there changes nothing.
    for (const TFlagBit& flag : FlagBits) {
        if (flag.code == code) SetField(rec[12], uint8_t(1u << flag.bit), ParseInt(text));
    }
}

bool ReadChannel(const TALL& all, int k, TChannel& channel) {
    // Returns false and leaves channel untouched when the number is out of range or the channel is
    // empty.
    if (k < 1 || k > VfoHigh || !ChannelPresent(all, k)) return false;
    const TRecord record = NormalizedRecord(all, k);
    const uint8_t* rec = record.data();

    channel.RxFreq = StoredMHz(rec);
    channel.Offset = 0.0;
    channel.Duplex = 0;
    if (IsVfoChannel(k)) {
        channel.Offset = ParseMHz(FormatMHz(OffsetMHz(rec)));
        // Duplex 3 counts as simplex. The transmit frequency follows from the offset: receive
        // 145.0 with offset 0.6 gives 145.6 for duplex 1 and 144.4 for duplex 2.
        channel.Duplex = rec[7] & 0x03;
        if (channel.Duplex == 3) channel.Duplex = 0;
        channel.TxFreq = channel.Duplex == 1   ? channel.RxFreq + channel.Offset
                         : channel.Duplex == 2 ? channel.RxFreq - channel.Offset
                                               : channel.RxFreq;
    } else if (rec[7] & 0x80) {
        // No transmit frequency is held as -1, which ChannelFieldText shows as an empty text.
        channel.TxFreq = -1.0;
    } else {
        channel.TxFreq = StoredMHz(rec + 4);
        // For memory channels, duplex and offset are derived: receive 145.0 with transmit 144.4
        // gives duplex 2 and offset 0.6.
        const double diff = channel.TxFreq - channel.RxFreq;
        channel.Duplex = diff > 0 ? 1 : diff < 0 ? 2 : 0;
        channel.Offset = diff < 0 ? -diff : diff;
    }

    channel.RxTone = ReadTone(rec + 8);
    channel.TxTone = ReadTone(rec + 10);

    channel.Power = uint8_t(GetBit(rec[12], 2));
    channel.Vox = uint8_t(GetBit(rec[12], 6));
    channel.Bandwidth = uint8_t(GetBit(rec[12], 7));
    channel.Epilogue = uint8_t(GetBit(rec[12], 3));
    channel.BusyLock = uint8_t(GetBit(rec[12], 4));
    channel.VoiceMode = uint8_t((rec[12] & 0x03) ^ 3);
    channel.Reverse = 0;
    channel.PttId = uint8_t(((rec[13] >> 4) & 0x03) ^ 3);
    channel.Ani = uint8_t(GetBit(rec[13], 7));
    channel.Name = ReadName(rec);
    channel.IdCode = ReadIdCode(rec);
    if (!IsVfoChannel(k)) channel.ScanDel = TestMapBit(all, Addr::ScanMap, k) ? 0 : 1;
    return true;
}

void NormalizeChannel(TALL& all, int k) {
    if (k < 1 || k > VfoHigh || !ChannelPresent(all, k)) return;
    const TRecord record = NormalizedRecord(all, k);
    std::copy(record.begin(), record.end(), Record(all, k));
}

void NormalizeChannels(TALL& all) {
    // Covers memory channels up to the image's channel count, then both VFO records;
    // NormalizeChannel skips empty channels.
    for (int k = 1; k <= all.ChannelCount; ++k)
        NormalizeChannel(all, k);
    NormalizeChannel(all, VfoLow);
    NormalizeChannel(all, VfoHigh);
}

int ChannelFieldValue(const TChannel& channel, int code) {
    switch (code) {
    case FieldCode::Duplex:
        return channel.Duplex;
    case FieldCode::Power:
        return channel.Power;
    case FieldCode::Bandwidth:
        return channel.Bandwidth;
    case FieldCode::Scan:
        return channel.ScanDel;
    case FieldCode::BusyLock:
        return channel.BusyLock;
    case FieldCode::Vox:
        return channel.Vox;
    case FieldCode::VoiceMode:
        return channel.VoiceMode;
    case FieldCode::Epilogue:
        return channel.Epilogue;
    case FieldCode::PttId:
        return channel.PttId;
    case FieldCode::Ani:
        return channel.Ani;
    default:
        return 0;
    }
}

QString ChannelFieldText(const TChannel& channel, int code) {
    switch (code) {
    case FieldCode::RxFreq:
        return FormatMHz(channel.RxFreq);
    case FieldCode::TxFreq:
        return channel.TxFreq < 0 ? QString() : FormatMHz(channel.TxFreq);
    case FieldCode::RxTone:
        return channel.RxTone;
    case FieldCode::TxTone:
        return channel.TxTone;
    case FieldCode::Name:
        return channel.Name;
    case FieldCode::IdCode:
        return channel.IdCode;
    default:
        return QString::number(ChannelFieldValue(channel, code));
    }
}

QString ChannelName(const TALL& all, int k) {
    return ReadName(&all.Image[ChannelOffset(k)]);
}

void NewChannel(TALL& all, int k, const QString& rxText) {
    QString text = rxText;
    // The receive text comes back formatted and is written as the transmit frequency too, so a new
    // channel starts simplex.
    WriteChannelField(all, k, FieldCode::RxFreq, text);
    WriteChannelField(all, k, FieldCode::TxFreq, text);
    struct TDefault {
        int code;
        const char* text;
    };
    // An empty name is stored as seven blanks, and an empty ID code as "000".
    static const TDefault Defaults[] = {
        {FieldCode::RxTone, ""},     {FieldCode::TxTone, ""},     {FieldCode::Power, "1"},
        {FieldCode::Bandwidth, "1"}, {FieldCode::Scan, "1"},      {FieldCode::BusyLock, "1"},
        {FieldCode::Vox, "1"},       {FieldCode::VoiceMode, "0"}, {FieldCode::Epilogue, "1"},
        {FieldCode::PttId, "0"},     {FieldCode::Ani, "1"},       {FieldCode::Name, ""},
        {FieldCode::IdCode, ""},
    };
    for (const TDefault& field : Defaults) {
        QString value = QString::fromLatin1(field.text);
        WriteChannelField(all, k, field.code, value);
    }
}
