/*
 * Holds the simulated radio's memory image and power table, and moves memory contents between the
 * simulator and the program's own data layer. The constructor fills the memory with 0xFF and gives
 * the power table its own pattern. Demo builds a fresh image through the database, writes a few
 * channels and a serial into it, and copies the used part into a new memory. Load and Save
 * exchange the memory with a data file on disk; Load also takes the model and software codes from
 * the file's header.
 */
#include "tools/sim/SimMemory.h"

#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "core/Maindb.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace {

// The low- and high-power values of a power-table row stand at these offsets of its block.
constexpr int LowPowerOffset = 10;
constexpr int HighPowerOffset = 12;

struct TDemoField {
    int Code;
    const char* Text;
};

// A demo channel is created at its receive frequency, then each of its field texts is written in
// list order.
struct TDemoChannel {
    int Number;
    const char* RxFreq;
    std::vector<TDemoField> Fields;
};

const TDemoChannel DemoChannels[] = {
    {1, "145.50000", {{FieldCode::Name, "CALL"}, {FieldCode::Scan, "0"}}},
    {2, "146.52000", {{FieldCode::TxTone, "88.5"}, {FieldCode::Name, "SIMPLEX"}}},
    {3,
     "438.50000",
     {{FieldCode::TxFreq, "431.10000"},
      {FieldCode::RxTone, "D023N"},
      {FieldCode::TxTone, "D023N"},
      {FieldCode::Name, "RPT70"}}},
    {4,
     "446.00625",
     {{FieldCode::Bandwidth, "0"}, {FieldCode::Power, "0"}, {FieldCode::Name, "PMR1"}}},
    {5, "162.55000", {{FieldCode::TxFreq, ""}, {FieldCode::Name, "WX1"}}},
};

const char DemoSerial[] = "SIM407NE00000001";

} // namespace

// Every power-table byte first holds its own address truncated to 8 bits. Each of the PowerBlocks
// rows then gets 40 plus its row number as its low value and 160 plus its row number as its high
// value. Row 2, for example, holds 42 at 2 * BlockSize + 10 and 162 at 2 * BlockSize + 12.
TSimMemory::TSimMemory() : ModelCode(QStringLiteral("QX47")), SoftwareCode(QStringLiteral("QX47")) {
    Bytes.fill(0xFF);
    for (int address = 0; address < PowerTableSize; ++address)
        PowerTable[size_t(address)] = uint8_t(address);
    for (int row = 0; row < PowerBlocks; ++row) {
        PowerTable[size_t(row * BlockSize + LowPowerOffset)] = uint8_t(40 + row);
        PowerTable[size_t(row * BlockSize + HighPowerOffset)] = uint8_t(160 + row);
    }
}

TSimMemory TSimMemory::Demo(TfMaindb& db) {
    // The start image is built before a new image is made, so that the channels below are written
    // into a freshly initialised image.
    db.BuildStartImage();
    db.NewImage();
    TALL all = db.All;
    for (const TDemoChannel& channel : DemoChannels) {
        NewChannel(all, channel.Number, QString::fromLatin1(channel.RxFreq));
        for (const TDemoField& field : channel.Fields) {
            QString text = QString::fromLatin1(field.Text);
            WriteChannelField(all, channel.Number, field.Code, text);
        }
    }
    std::copy(DemoSerial, DemoSerial + BlockSize, all.Image.begin() + Addr::Serial);

    TSimMemory memory;
    // Only the first UsedImageEnd bytes are taken from the image; the rest of the memory keeps the
    // 0xFF the constructor filled in.
    std::copy(all.Image.begin(), all.Image.begin() + UsedImageEnd, memory.Bytes.begin());
    memory.ModelCode = all.ModelCode;
    memory.SoftwareCode = all.SoftwareCode;
    return memory;
}

bool TSimMemory::Load(const QString& fileName, QString* error) {
    QFile file(fileName);
    if (!OpenRegularFile(file, error)) return false;
    const QByteArray bytes = file.read(DataFileSize);
    // A file shorter than DataFileSize is refused with a message that gives both sizes, and the
    // memory is left unchanged.
    if (bytes.size() < DataFileSize) {
        *error = QStringLiteral("%1: %2 bytes, a data file has %3")
                     .arg(fileName)
                     .arg(bytes.size())
                     .arg(DataFileSize);
        return false;
    }
    const TFileHeaderCodes codes =
        ParseFileHeader(reinterpret_cast<const uint8_t*>(bytes.constData()));
    ModelCode = codes.ModelCode;
    SoftwareCode = codes.SoftwareCode;
    // The data after the file header is copied in from address BlockSize on, so the first block of
    // the memory stays 0xFF.
    Bytes.fill(0xFF);
    std::copy(bytes.begin() + FileHeaderSize, bytes.end(), Bytes.begin() + BlockSize);
    return true;
}

bool TSimMemory::Save(const QString& fileName, QString* error) const {
    TALL all;
    all.ModelCode = ModelCode;
    all.SoftwareCode = SoftwareCode;
    std::copy(Bytes.begin(), Bytes.end(), all.Image.begin());
    return SaveDataFile(all, fileName, error);
}
