#pragma once

#include "core/ChannelRow.h"

#include <QString>
#include <vector>

class TALL;

// One value that two images hold differently: where it lives, what it is and its text in each
// image, as the channel grid and the settings text show them.
struct TDifference {
    enum class TKind { Channel, Setting, Memory };
    TKind Kind = TKind::Channel;
    int Channel = 0; // Channel: the memory channel
    int Code = 0;    // Channel: the column's field code; 0 for a channel that one image lacks
    int Section = 0; // Setting: the section of SettingsKeys() and the key within it
    int Key = 0;
    int Address = 0; // Memory: the first of the bytes and how many there are
    int Length = 0;
    QString Place; // "Channel 5", "Scan Information", "Memory"
    QString Field; // "RX Frequency", "Scan Mode", "0x1090"; empty for a whole channel
    QString Old;   // the text in the first image; empty where it has no such value
    QString New;   // the text in the second image
};

// What a comparison leaves out.
struct TDiffOptions {
    // The date and time that a write stamps into the image it sends.
    bool WriteStamp = false;
    // What a write never sends: blocks 295 and 296 (the radio's serial number) and block 297,
    // which only data files keep.
    bool Unwritten = false;
};
// A radio against the image written to it: what the write stamps or leaves out does not count.
constexpr TDiffOptions AsWritten{true, true};

// Compares two images value by value: the memory channels cell by cell under the grid's column
// captions (a channel that one image lacks as one difference), then every line of the settings
// text in its order (the VFO window's sections first), then the bytes that no window shows but
// the radio and a data file keep, block by block. Neither image is changed.
class TImageDiff {
public:
    // row gives the column captions, channelWord the place's word ("Channel").
    TImageDiff(const TChannelRow& row, const QString& channelWord);

    std::vector<TDifference> Compare(const TALL& a, const TALL& b,
                                     const TDiffOptions& options = {}) const;

    // "Channel 5 RX Frequency: 145.50000 -> 146.00000", "Channel 9: only in B.dat (146.52000
    // "SIMPLEX")", "[Scan Information] Scan Mode: CO -> TO"; nameA and nameB name the images.
    static QString Line(const TDifference& difference, const QString& nameA, const QString& nameB);
    // Copies the value of other that difference names into all: a whole channel for a channel
    // that one image lacks. A value windows only show (the radio information, the FM scan
    // bounds) is not taken.
    static void Take(TALL& all, const TALL& other, const TDifference& difference);

private:
    TChannelRow Row;
    QString ChannelWord;

    void CompareChannels(const TALL& a, const TALL& b, std::vector<TDifference>& out) const;
};
