/*
 * Lists the differences between two images and lets any one of them be copied across. Compare
 * gathers three kinds: per-channel differences from CompareChannels, one per settings-report line
 * whose text changed, and raw byte differences in regions no window shows. Each TDifference
 * carries the indices Take needs to apply it to another image (channel and column code, section
 * and key, address and length). Line turns a difference into one line of text. The options hide
 * the write stamp and the unwritten bytes by laying a's bytes over b before comparing.
 */
#include "core/ImageDiff.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelOps.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/SettingsKeys.h"
#include "core/SettingsReport.h"

#include <algorithm>

namespace {

// Image bytes from From up to To.
struct TRegion {
    int From;
    int To;
};

// The bytes that no window shows, which the radio and a data file keep all the same.
constexpr TRegion UnshownRegions[] = {
    {0x1090, Addr::PresentMap},
    {0x1220, Addr::DateStamp},
    {Addr::DateStampEnd, Addr::Serial},
    {FileOnlyBlockStart, UsedImageEnd},
};

// The copy of b that holds a's bytes where the options say no difference counts.
TALL WithoutLeftOut(const TALL& a, const TALL& b, const TDiffOptions& options) {
    // Laying a's bytes over these ranges makes them equal in both copies, so neither the settings
    // report nor the memory comparison can list them.
    TALL copy = b;
    const auto take = [&](TRegion region) {
        std::copy(a.Image.begin() + region.From, a.Image.begin() + region.To,
                  copy.Image.begin() + region.From);
    };
    if (options.WriteStamp) take({Addr::DateStamp, Addr::DateStampEnd});
    if (options.Unwritten) take({WrittenImageEnd, UsedImageEnd});
    return copy;
}

QString Bytes(const TALL& all, int from, int to) {
    // Hex with a space between bytes: bytes 0x01 and 0xAB give "01 ab".
    return QByteArray(reinterpret_cast<const char*>(&all.Image[from]), to - from).toHex(' ');
}

// A channel in short: its receive frequency and its name.
QString Summary(const TChannel& channel) {
    const QString frequency = FormatMHz(channel.RxFreq);
    // Gives the frequency text alone when the channel is unnamed; otherwise a space and the name
    // in double quotes follow it.
    return channel.Name.isEmpty() ? frequency
                                  : frequency + QStringLiteral(" \"") + channel.Name + '"';
}

// A value as the settings text writes it, and nothing as a pair of quotes.
QString Shown(const QString& text) {
    const QString quoted = QuotedSettingValue(text);
    // When the quoted form is empty, "" is shown instead, so an emptied value stays visible, as in
    // x -> "".
    return quoted.isEmpty() ? QStringLiteral("\"\"") : quoted;
}

} // namespace

TImageDiff::TImageDiff(const TChannelRow& row, const QString& channelWord)
    : Row(row), ChannelWord(channelWord) {}

std::vector<TDifference> TImageDiff::Compare(const TALL& a, const TALL& b,
                                             const TDiffOptions& options) const {
    std::vector<TDifference> out;
    CompareChannels(a, b, out);

    // Reading the settings may bring values into range in the image it reads: copies take that.
    TALL left = a;
    TALL right = WithoutLeftOut(a, b, options);
    TChannel channel;
    const std::vector<TSettingsSection> before = SettingsReport(left, channel);
    const std::vector<TSettingsSection> after = SettingsReport(right, channel);
    // Both reports come from the same function, so lines are paired by position:
    // before[s].Lines[i] with after[s].Lines[i].
    for (size_t s = 0; s < before.size(); ++s) {
        for (size_t i = 0; i < before[s].Lines.size(); ++i) {
            const auto& [caption, old] = before[s].Lines[i];
            const QString& now = after[s].Lines[i].second;
            if (old != now)
                out.push_back({TDifference::TKind::Setting, 0, 0, int(s), int(i), 0, 0,
                               before[s].Name, caption.trimmed(), old, now});
        }
    }

    for (const TRegion region : UnshownRegions) {
        for (int from = region.From; from < region.To;) {
            // Each chunk stops at the next multiple of BlockSize or at the region's end, whichever
            // comes first. One difference therefore never spans two blocks, and a region's partial
            // first block is its own chunk.
            const int to = std::min(region.To, (from / BlockSize + 1) * BlockSize);
            const QString old = Bytes(left, from, to);
            const QString now = Bytes(right, from, to);
            // The field names the chunk's start as four uppercase hex digits: address 0x5a gives
            // "0x005A".
            if (old != now)
                out.push_back({TDifference::TKind::Memory, 0, 0, 0, 0, from, to - from,
                               QStringLiteral("Memory"),
                               QStringLiteral("0x") +
                                   QString::number(from, 16).rightJustified(4, '0').toUpper(),
                               old, now});
            from = to;
        }
    }
    return out;
}

void TImageDiff::CompareChannels(const TALL& a, const TALL& b,
                                 std::vector<TDifference>& out) const {
    const std::vector<int> codes = Row.ShownCodes();
    TChannel left;
    TChannel right;
    // Runs to the larger channel count, treating a channel past one image's count as absent there.
    // A channel present on only one side yields a single difference with Code 0 and its summary.
    for (int k = 1; k <= std::max(a.ChannelCount, b.ChannelCount); ++k) {
        const bool inA = k <= a.ChannelCount && ReadChannel(a, k, left);
        const bool inB = k <= b.ChannelCount && ReadChannel(b, k, right);
        const QString place = ChannelWord + QLatin1Char(' ') + QString::number(k);
        if (inA != inB) {
            out.push_back({TDifference::TKind::Channel, k, 0, 0, 0, 0, 0, place, QString(),
                           inA ? Summary(left) : QString(), inB ? Summary(right) : QString()});
            continue;
        }
        if (!inA) continue;
        const std::vector<TChannelRow::TCell> before = Row.Cells(a, left, k);
        const std::vector<TChannelRow::TCell> after = Row.Cells(b, right, k);
        for (size_t i = 0; i < codes.size(); ++i) {
            // Column codes count from 1: code 1 reads Descriptors[0].
            const TChannelRow::TDescriptor& column = Row.Descriptors[size_t(codes[i] - 1)];
            const QChar kind = column.Kind();
            if (kind == QLatin1Char('N') || kind == QLatin1Char('M')) continue;
            if (before[i].Text == after[i].Text) continue;
            // Carriage returns in a multi-line caption become spaces so the field fits on one
            // line.
            out.push_back({TDifference::TKind::Channel, k, codes[i], 0, 0, 0, 0, place,
                           column.Caption().replace(QLatin1Char('\r'), QLatin1Char(' ')),
                           before[i].Text, after[i].Text});
        }
    }
}

QString TImageDiff::Line(const TDifference& difference, const QString& nameA,
                         const QString& nameB) {
    const TDifference& d = difference;
    // Code 0 marks a one-sided channel; CompareChannels leaves Old empty when the channel is
    // missing from a, which tells the two sides apart.
    if (d.Kind == TDifference::TKind::Channel && d.Code == 0) {
        const bool inA = !d.Old.isEmpty();
        return QStringLiteral("%1: only in %2 (%3)")
            .arg(d.Place, inA ? nameA : nameB, inA ? d.Old : d.New);
    }
    const QString place = d.Kind == TDifference::TKind::Setting
                              ? QLatin1Char('[') + d.Place + QLatin1Char(']')
                              : d.Place;
    // A setting reads as "[section] caption: old -> new"; channel and memory places have no
    // brackets.
    return QStringLiteral("%1 %2: %3 -> %4").arg(place, d.Field, Shown(d.Old), Shown(d.New));
}

// A value shown only (the radio information, the FM scan bounds) is not taken.
void TImageDiff::Take(TALL& all, const TALL& other, const TDifference& d) {
    switch (d.Kind) {
    case TDifference::TKind::Channel:
        if (d.Code == 0) {
            TALL source = other; // the channel operations work on a state of their own
            TChannelOps(all).CopyFrom(TChannelOps(source), d.Channel);
        } else {
            TChannel channel;
            ReadChannel(other, d.Channel, channel);
            // A single field travels as its text: it is read from other's channel and written into
            // the same field of all.
            QString text = ChannelFieldText(channel, d.Code);
            WriteChannelField(all, d.Channel, d.Code, text);
        }
        break;
    case TDifference::TKind::Setting: {
        const TSettingsKey& key = SettingsKeys()[size_t(d.Section)].Keys[size_t(d.Key)];
        if (key.Write) key.Write(all, d.New);
        break;
    }
    case TDifference::TKind::Memory:
        // Copies exactly the chunk's bytes at Address; Length is never more than one block.
        std::copy_n(other.Image.begin() + d.Address, d.Length, all.Image.begin() + d.Address);
        break;
    }
}
