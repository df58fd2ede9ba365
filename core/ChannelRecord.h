#pragma once

#include <QString>

class TALL;
class TChannel;

// The 32-byte channel record: channel k (1 to 128 memory channels, 129 and 130 the VFO records)
// lives at image offset 32k - 16. Field codes are the numbers the channel grid's columns carry.
namespace FieldCode {
enum : int {
    RxFreq = 2,
    TxFreq = 3,
    Offset = 4,
    Duplex = 5,
    RxTone = 6,
    TxTone = 7,
    Power = 9,
    Bandwidth = 10,
    Scan = 11,
    BusyLock = 12,
    Vox = 13,
    VoiceMode = 14,
    Epilogue = 15,
    PttId = 16,
    Ani = 17,
    Name = 18,
    IdCode = 19,
};
} // namespace FieldCode

constexpr int ChannelRecordSize = 32;

int ChannelOffset(int k);
bool IsVfoChannel(int k);

// Whether record k holds a channel (a VFO record always does).
bool ChannelPresent(const TALL& all, int k);
// Decodes record k into channel as NormalizeChannel would store it; false (channel untouched)
// for an empty memory channel.
bool ReadChannel(const TALL& all, int k, TChannel& channel);

// Stores record k in the form ReadChannel shows: frequencies on their grid, a receive frequency
// outside every band on the first band's lower limit, tones in their clean form. Every image
// that enters the document (New, Open, a completed read) and every imported channel pass
// through this once, so that reading never has to write.
void NormalizeChannel(TALL& all, int k);
// NormalizeChannel for the model's memory channels and both VFO records.
void NormalizeChannels(TALL& all);

// Encodes one field of record k from its text; text returns the form actually stored.
void WriteChannelField(TALL& all, int k, int code, QString& text);

// The value ReadChannel reported for a choice or flag field (codes 5, 9 to 17): an item index
// or the stored bit; 0 for any other code.
int ChannelFieldValue(const TChannel& channel, int code);

// The text that WriteChannelField takes to store a field as ReadChannel reported it: a
// frequency, tone, name or ID code as text, any other field as its value.
QString ChannelFieldText(const TChannel& channel, int code);

// The name stored in record k, trailing blanks removed; the record is left as it is.
QString ChannelName(const TALL& all, int k);

// Makes record k a present channel on rxText with the default settings.
void NewChannel(TALL& all, int k, const QString& rxText);
