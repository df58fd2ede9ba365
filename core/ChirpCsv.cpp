/*
 * Converts channel records to and from CSV text in CHIRP's column layout. Export writes a header
 * from Columns() and then one line per present channel, turning the transmit frequency into Duplex
 * and Offset and the two tones into CHIRP's tone columns. Read and ReadRows split the text into
 * records and map the columns by a header, or by standard order for pasted rows. They then pass
 * each row to TRowReader, which checks location, frequencies, tones, choices and texts in that
 * order and either refuses the row with a note or keeps its fields, noting any value that a
 * scratch write stores differently. Nothing reaches the image until Store, which writes each kept
 * row and normalizes it; Overwritten and Summary report on an import before that.
 */
#include "core/ChirpCsv.h"

#include "core/All.h"
#include "core/Channel.h"
#include "core/ChannelLists.h"
#include "core/ChannelRecord.h"
#include "core/ChannelRow.h"
#include "core/CharRules.h"
#include "core/Codecs.h"
#include "core/CsvText.h"
#include "core/Language.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

// The column numbers, in the order of Columns().
enum TColumn : int {
    // Each value indexes Columns(), from Location at 0 to VoiceMode at 27; ColumnCount (28) sizes
    // a row, so the two lists must stay in the same order.
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    UrCall,
    Rpt1Call,
    Rpt2Call,
    DvCode,
    BusyLock,
    Vox,
    Epilogue,
    PttId,
    Dtmf,
    IdCode,
    VoiceMode,
    ColumnCount
};

// CHIRP's values of the tone columns that a mode does not use.
const QString DefaultCtcss = QStringLiteral("88.5");
const QString DefaultDcs = QStringLiteral("023");
const QString DefaultCross = QStringLiteral("Tone->Tone");
// Offsets up to this distance are written as + or -, larger ones as a split.
constexpr int64_t MaxShiftCounts = 70 * 100000;
// Watts from which a power counts as High.
constexpr double HighWatts = 3.0;

// Our own columns with a list of choices, and the field each one writes.
struct TOwnColumn {
    int Column;
    int Code;
};
// Import and export both loop over this table, so each pair works in both directions; the DTMF
// column carries the Ani field.
constexpr TOwnColumn OwnColumns[] = {
    {BusyLock, FieldCode::BusyLock}, {Vox, FieldCode::Vox},  {Epilogue, FieldCode::Epilogue},
    {PttId, FieldCode::PttId},       {Dtmf, FieldCode::Ani}, {VoiceMode, FieldCode::VoiceMode},
};

// The channel edit window's voice mode items; the grid has no voice mode column.
const QStringList& VoiceModes() {
    // Built once on first use: the edit window's list with Both appended.
    static const QStringList items = ChannelLists::VoiceModes() << QStringLiteral("Both");
    return items;
}

// The items come from a TChannelRow that is never translated, so CSV values use the designed texts
// in any language. Every code this file passes, other than VoiceMode, has a box, which BoxFor must
// find.
const QStringList& Choices(int code) {
    static const TChannelRow row;
    return code == FieldCode::VoiceMode ? VoiceModes() : row.BoxFor(code)->Items;
}

// A value as a note quotes it: on one line, and cut short when long.
QString Cut(QString value) {
    // A 50-character value keeps its first 40 characters plus an ellipsis.
    constexpr int Longest = 40;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.size() > Longest ? value.left(Longest) + QChar(0x2026) : value;
}

// Frequencies are counted in 10 Hz units, 100000 per MHz, so 145.6 MHz gives 14560000 and
// MaxShiftCounts is 70 MHz. Rounding lets 145.59999999 and 145.6 compare equal.
int64_t Counts(double mhz) {
    return std::llround(mhz * 100000.0);
}

// Six decimals, so 0.6 becomes 0.600000.
QString Mhz6(double mhz) {
    return QString::number(mhz, 'f', 6);
}

bool IsDcs(const QString& tone) {
    return tone.startsWith(QLatin1Char('D'));
}

QString DcsDigits(const QString& tone) {
    return tone.mid(1, 3);
}

// R only for a DCS tone ending in I, such as D023I; CTCSS and empty tones count as N.
QChar Polarity(const QString& tone) {
    return IsDcs(tone) && tone.endsWith(QLatin1Char('I')) ? QLatin1Char('R') : QLatin1Char('N');
}

// Empty for no tone, so an encode-only DCS tone gives the cross mode DTCS->.
QString ToneKind(const QString& tone) {
    return tone.isEmpty() ? QString()
           : IsDcs(tone)  ? QStringLiteral("DTCS")
                          : QStringLiteral("Tone");
}

// The tone columns (Tone to CrossMode) of an encode and a decode tone.
void PutTones(const QString& encode, const QString& decode, QStringList& f) {
    // The defaults come first, so every column a mode leaves unused still carries CHIRP's default
    // value.
    f[RToneFreq] = f[CToneFreq] = DefaultCtcss;
    f[DtcsCode] = f[RxDtcsCode] = DefaultDcs;
    // Written for every mode: RN, for example, is an inverted encode code with a normal decode
    // code.
    f[DtcsPolarity] = QString(Polarity(encode)) + Polarity(decode);
    f[CrossMode] = DefaultCross;
    if (encode.isEmpty() && decode.isEmpty()) return;
    // A CTCSS encode tone with no decode tone. Encode cannot be empty here, because the case with
    // both tones empty has already returned.
    if (!IsDcs(encode) && decode.isEmpty()) {
        f[Tone] = QStringLiteral("Tone");
        f[RToneFreq] = encode;
    } else if (!IsDcs(encode) && encode == decode) {
        // The same CTCSS tone both ways is TSQL, stored in cToneFreq only.
        f[Tone] = QStringLiteral("TSQL");
        f[CToneFreq] = decode;
    } else if (IsDcs(encode) && IsDcs(decode) && DcsDigits(encode) == DcsDigits(decode)) {
        // The same DCS digits both ways is DTCS even when the polarities differ: D023N and D023I
        // give code 023 with polarity NR.
        f[Tone] = QStringLiteral("DTCS");
        f[DtcsCode] = DcsDigits(encode);
    } else {
        // Everything else is Cross. No encode tone with decode D023N gives ->DTCS with RxDtcsCode
        // 023, and 88.5 with 100.0 gives Tone->Tone.
        f[Tone] = QStringLiteral("Cross");
        f[CrossMode] = ToneKind(encode) + QStringLiteral("->") + ToneKind(decode);
        if (IsDcs(encode))
            f[DtcsCode] = DcsDigits(encode);
        else if (!encode.isEmpty())
            f[RToneFreq] = encode;
        if (IsDcs(decode))
            f[RxDtcsCode] = DcsDigits(decode);
        else if (!decode.isEmpty())
            f[CToneFreq] = decode;
    }
}

QStringList ChannelFields(const TChannel& channel, int k) {
    QStringList f;
    for (int i = 0; i < ColumnCount; ++i)
        f << QString();
    f[Location] = QString::number(k);
    f[Name] = channel.Name;
    f[Frequency] = Mhz6(channel.RxFreq);
    // The shift in counts, used only when a transmit frequency exists.
    const int64_t shift = Counts(channel.TxFreq) - Counts(channel.RxFreq);
    f[Offset] = Mhz6(0.0);
    if (channel.TxFreq < 0) {
        f[Duplex] = QStringLiteral("off");
    } else if (shift != 0 && std::abs(shift) <= MaxShiftCounts) {
        // A shift within 70 MHz is + or -: 145.000 to 145.600 gives + with offset 0.600000. Equal
        // frequencies leave Duplex empty and Offset at 0.
        f[Duplex] = shift > 0 ? QStringLiteral("+") : QStringLiteral("-");
        f[Offset] = Mhz6(std::abs(shift) / 100000.0);
    } else if (shift != 0) {
        // 145.000 to 435.000 shifts by 290 MHz, so it is written as split with Offset 435.000000.
        f[Duplex] = QStringLiteral("split");
        f[Offset] = Mhz6(channel.TxFreq);
    }
    // TxTone is the encode side and RxTone the decode side.
    PutTones(channel.TxTone, channel.RxTone, f);
    f[Mode] = channel.Bandwidth ? QStringLiteral("FM") : QStringLiteral("NFM");
    // The step is fixed. Power is written as 5.0W or 1.0W, which PowerValue reads back as High and
    // Low through HighWatts.
    f[TStep] = QStringLiteral("5.00");
    f[Skip] = channel.ScanDel ? QStringLiteral("S") : QString();
    f[Power] = channel.Power ? QStringLiteral("5.0W") : QStringLiteral("1.0W");
    for (const TOwnColumn& own : OwnColumns)
        f[own.Column] = Choices(own.Code).value(ChannelFieldValue(channel, own.Code));
    f[IdCode] = channel.IdCode;
    return f;
}

// The column whose value a note about a field's stored text names.
int NoteColumn(const TChirpCsv::TField& field) {
    // Only fields with a non-null given value reach a note: the frequencies, tones tied to a
    // column, the name, and the ID code, which the default case covers.
    if (field.Column >= 0) return field.Column;
    switch (field.Code) {
    case FieldCode::RxFreq:
        return Frequency;
    case FieldCode::TxFreq:
        return Offset;
    case FieldCode::Name:
        return Name;
    default:
        return IdCode;
    }
}

// Whether the stored text says the same as the given one: frequencies as numbers, a name
// without its trailing blanks.
bool SameValue(int code, const QString& given, const QString& stored) {
    // Choice fields and absent tones are added this way, so they never cause a note.
    if (given.isNull()) return true; // a value the row does not give as such
    if (code == FieldCode::RxFreq || code == FieldCode::TxFreq)
        return given.isEmpty() || Counts(given.toDouble()) == Counts(stored.toDouble());
    bool numbers[2] = {};
    const double hz[2] = {given.toDouble(&numbers[0]), stored.toDouble(&numbers[1])};
    // Numeric tones match to 0.1 Hz, so 88.5 and 88.50 are equal. DCS tones such as D023N fall
    // through to the text compare, where a name also loses its trailing blanks.
    if ((code == FieldCode::RxTone || code == FieldCode::TxTone) && numbers[0] && numbers[1])
        return std::llround(hz[0] * 10) == std::llround(hz[1] * 10);
    QString trimmed = given;
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    return trimmed == stored;
}

// Writes a checked row into its channel: a new channel with the default settings, then each
// field; written sees each field with the text the writer stored.
void WriteRow(TALL& all, const TChirpCsv::TRow& row,
              const std::function<void(const TChirpCsv::TField&, const QString&)>& written) {
    // The first field is always RxFreq, because CheckLocation adds no field and CheckFrequencies
    // adds RxFreq first; the new channel therefore starts on the row's receive frequency.
    NewChannel(all, row.Location, row.Fields.front().Text);
    for (const TChirpCsv::TField& field : row.Fields) {
        QString stored = field.Text;
        // WriteChannelField replaces stored with the form it actually stored.
        WriteChannelField(all, row.Location, field.Code, stored);
        written(field, stored);
    }
}

// Checks the rows of one text and turns the ones that can be taken into fields to write.
class TRowReader {
public:
    TRowReader(const TALL& all, const TLanguage& texts) : All(all), Texts(texts) {}

    TChirpCsv::TImport Import;

    // Maps the columns by a header's names; false when it names no Frequency column.
    bool TakeHeader(const QStringList& names) {
        // Names match trimmed and case-blind; the first column with a given name wins, and later
        // repeats are ignored.
        for (int i = 0; i < names.size(); ++i) {
            const int column = ColumnOf(names[i]);
            if (column >= 0 && !Map.contains(column)) Map.insert(column, i);
        }
        // Without a Frequency column the whole map is dropped, so the header counts as absent.
        if (!Map.contains(Frequency)) Map.clear();
        return !Map.isEmpty();
    }

    // Field i is column i, for pasted rows that come without a header.
    void TakeStandardOrder() {
        for (int i = 0; i < ColumnCount; ++i)
            Map.insert(i, i);
    }

    bool HasColumn(int column) const { return Map.contains(column); }

    static bool IsComment(const TCsvText::TRecord& record) {
        return record.Fields.value(0).startsWith(QLatin1Char('#'));
    }

    // Checks one row for channel location (from the Location column when it is 0); a refused row
    // gets a note with its reason, a taken one joins the rows.
    void TakeRow(const TCsvText::TRecord& record, int location) {
        // Value reads through Record, so the pointer is valid only during this call.
        Record = &record;
        Row = {record.Line, location, {}};
        // A '#' row is refused as a comment only when its Location value is not a channel number
        // in range; otherwise it is checked like any other row.
        if (IsComment(record) && !UsableLocation()) {
            Import.Notes.push_back({record.Line, location, Texts.CsvComment, true});
            return;
        }
        const QString reason = Check();
        if (!reason.isEmpty()) {
            Import.Notes.push_back({record.Line, Row.Location, reason, true});
            return;
        }
        Import.Rows.push_back(Row);
        // The values the writers store otherwise than given, found on a scratch copy.
        TALL scratch = All;
        // The row is written to a copy of the image, so the document is left as it is; Store does
        // the real write.
        WriteRow(scratch, Row, [&](const TChirpCsv::TField& field, const QString& written) {
            // The ID code writer keeps a text longer than the digits it stores.
            TChannel channel;
            // Reads back the ID code held in the record rather than the writer's text.
            const QString stored =
                field.Code == FieldCode::IdCode && ReadChannel(scratch, Row.Location, channel)
                    ? channel.IdCode
                    : written;
            if (SameValue(field.Code, field.Given, stored)) return;
            const QString column = TChirpCsv::Columns()[NoteColumn(field)];
            const TChirpCsv::TNote note{Row.Line, Row.Location,
                                        Texts.CsvChanged.arg(column, Cut(field.Given), Cut(stored)),
                                        false};
            // DTCS takes both codes from one column: one note tells of both.
            if (Import.Notes.empty() || Import.Notes.back().Text != note.Text ||
                Import.Notes.back().Line != note.Line)
                Import.Notes.push_back(note);
        });
    }

private:
    const TALL& All;
    const TLanguage& Texts;
    QHash<int, int> Map; // column -> field index of the rows
    // Locations of earlier rows. A location stays taken once its row passes the location check,
    // even when a later check refuses that row.
    std::set<int> Taken;
    const TCsvText::TRecord* Record = nullptr;
    TChirpCsv::TRow Row;

    static int ColumnOf(const QString& name) {
        const QStringList& columns = TChirpCsv::Columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    QString Value(int column) const {
        // Returns the trimmed value, or an empty string for an unmapped column or a short row.
        return Map.contains(column) ? Record->Fields.value(Map.value(column)).trimmed() : QString();
    }

    QString Cannot(int column) const {
        return Texts.CsvValue.arg(TChirpCsv::Columns()[column], Cut(Value(column)));
    }

    // A column of -1 marks a field that is not tied to one column; NoteColumn then picks a column
    // by code.
    void Add(int code, const QString& text, const QString& given, int column = -1) {
        Row.Fields.push_back({code, text, given, column});
    }

    // The reason the row cannot be taken; empty when it can.
    QString Check() {
        // The steps run in order and stop at the first reason; any fields added before a refusal
        // are dropped along with the row.
        QString reason;
        for (auto step :
             {&TRowReader::CheckLocation, &TRowReader::CheckFrequencies, &TRowReader::CheckTones,
              &TRowReader::CheckChoices, &TRowReader::CheckTexts}) {
            reason = (this->*step)();
            if (!reason.isEmpty()) break;
        }
        return reason;
    }

    bool UsableLocation() const {
        bool number = false;
        const int k = Value(Location).toInt(&number);
        return number && k >= 1 && k <= All.ChannelCount;
    }

    QString CheckLocation() {
        // A location of 0 means the Location column decides. A non-number becomes 0, so the
        // message quotes the raw text (abc, say), while 200 with 128 channels is quoted as 200.
        if (Row.Location == 0) {
            bool number = false;
            Row.Location = Value(Location).toInt(&number);
            if (!number) Row.Location = 0;
        }
        if (Row.Location < 1 || Row.Location > All.ChannelCount)
            return Texts.CsvLocation
                .arg(Row.Location ? QString::number(Row.Location) : Cut(Value(Location)))
                .arg(All.ChannelCount);
        if (!Taken.insert(Row.Location).second) return Texts.CsvDuplicate.arg(Row.Location);
        return QString();
    }

    // A frequency of the row in the form the grid writes; a null string when it lies outside
    // every enabled band.
    QString BandFrequency(double mhz) const {
        // A zero or negative frequency counts as outside, and so does any frequency for which
        // CheckFrequency returns a non-zero result.
        return mhz <= 0 || CheckFrequency(All.Bands, QString(), mhz) ? QString() : FormatMHz(mhz);
    }

    QString CheckFrequencies() {
        bool number = false;
        const double rx = ParseNumber(Value(Frequency), &number);
        const QString rxText = number ? BandFrequency(rx) : QString();
        // A receive frequency that is not a number, or that lies outside the bands, refuses the
        // row.
        if (rxText.isNull())
            return Texts.CsvFrequency.arg(TChirpCsv::Columns()[Frequency], Cut(Value(Frequency)));
        Add(FieldCode::RxFreq, rxText, Value(Frequency));
        const QString duplex = Value(Duplex).toLower();
        double offset = 0.0;
        // An empty Offset counts as 0.
        if (!Value(Offset).isEmpty()) {
            offset = ParseNumber(Value(Offset), &number);
            if (!number) return Cannot(Offset);
        }
        double tx = rx;
        // off stores an empty transmit text and ends the check without using the offset.
        if (duplex == QLatin1String("off")) {
            Add(FieldCode::TxFreq, QString(), QString());
            return QString();
        }
        // From rx 145.0 and offset 0.6, + gives 145.6 and - gives 144.4. split takes Offset as the
        // transmit frequency itself, and an empty Duplex keeps tx equal to rx.
        if (duplex == QLatin1String("+"))
            tx = rx + offset;
        else if (duplex == QLatin1String("-"))
            tx = rx - offset;
        else if (duplex == QLatin1String("split"))
            tx = offset;
        else if (!duplex.isEmpty())
            return Cannot(Duplex);
        const QString txText = BandFrequency(tx);
        // The note names the Offset column and quotes the computed transmit frequency.
        if (txText.isNull()) return Texts.CsvFrequency.arg(TChirpCsv::Columns()[Offset], Mhz6(tx));
        // Simplex gives a null given value, so no note compares it.
        Add(FieldCode::TxFreq, txText, duplex.isEmpty() ? QString() : Mhz6(tx));
        return QString();
    }

    // The tone a CHIRP tone column gives, as the grid takes a typed tone, and the column's
    // value in the same form; a null tone when the column holds no tone: a CTCSS frequency must
    // be a number, a DCS code one to three digits.
    std::pair<QString, QString> GridTone(int column, QChar polarity) const {
        QString given = Value(column);
        if (column == DtcsCode || column == RxDtcsCode) {
            // An empty code is 023 and 23 is padded to 023, while 1234 or 2a refuse. Polarity R
            // becomes the suffix I, so 23 with R gives D023I.
            const QString digits = given.isEmpty() ? DefaultDcs : given.rightJustified(3, '0');
            if (digits.size() != 3 ||
                !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
                return {};
            const QChar suffix = polarity == QLatin1Char('R') ? QLatin1Char('I') : QLatin1Char('N');
            given = QLatin1Char('D') + digits + suffix;
        } else {
            // An empty CTCSS column defaults to 88.5; a value that is not a number, or is
            // negative, refuses.
            if (given.isEmpty()) given = DefaultCtcss;
            bool number = false;
            if (ParseNumber(given, &number) < 0 || !number) return {};
        }
        return {NormalizeTone(given), given};
    }

    QString CheckTones() {
        const QString mode = Value(Tone).toLower();
        QString polarity = Value(DtcsPolarity).toUpper();
        // Empty means NN. Only exactly two letters, each N or R, are allowed, so NX or NNN
        // refuses.
        if (polarity.isEmpty()) polarity = QStringLiteral("NN");
        if (polarity.size() != 2 ||
            polarity.count(QLatin1Char('N')) + polarity.count(QLatin1Char('R')) != 2)
            return Cannot(DtcsPolarity);
        QString kinds; // the encode and the decode kind ("tone", "dtcs" or none) joined by "->"
        // The mode becomes encode->decode kinds: Tone gives tone->, TSQL gives tone->tone and DTCS
        // gives dtcs->dtcs. Cross takes the CrossMode text (Tone->Tone by default), and no mode
        // gives -> for no tones.
        if (mode == QLatin1String("tone"))
            kinds = QStringLiteral("tone->");
        else if (mode == QLatin1String("tsql"))
            kinds = QStringLiteral("tone->tone");
        else if (mode == QLatin1String("dtcs"))
            kinds = QStringLiteral("dtcs->dtcs");
        else if (mode == QLatin1String("cross"))
            kinds = (Value(CrossMode).isEmpty() ? DefaultCross : Value(CrossMode)).toLower();
        else if (!mode.isEmpty())
            return Cannot(Tone);
        else
            kinds = QStringLiteral("->");
        // tone-> splits into tone and an empty decode side.
        const QStringList parts = kinds.split(QStringLiteral("->"));
        // TSQL takes both tones from cToneFreq, DTCS both codes from DtcsCode.
        const bool tsql = mode == QLatin1String("tsql");
        const bool dtcs = mode == QLatin1String("dtcs");
        // Side 0 is the encode (TxTone) and side 1 the decode (RxTone), and polarity letter i
        // belongs to side i. TSQL reads both tones from cToneFreq.
        const struct {
            int code, ctcss, dcs;
        } sides[] = {{FieldCode::TxTone, tsql ? CToneFreq : RToneFreq, DtcsCode},
                     {FieldCode::RxTone, CToneFreq, dtcs ? DtcsCode : RxDtcsCode}};
        // A CrossMode without exactly one arrow, such as Tone, refuses.
        if (parts.size() != 2) return Cannot(CrossMode);
        for (int i = 0; i < 2; ++i) {
            const QString& kind = parts[i];
            if (kind.isEmpty()) {
                Add(sides[i].code, QString(), QString());
                continue;
            }
            if (kind != QLatin1String("tone") && kind != QLatin1String("dtcs"))
                return Cannot(CrossMode);
            const int column = kind == QLatin1String("tone") ? sides[i].ctcss : sides[i].dcs;
            const auto [tone, given] = GridTone(column, polarity.at(i));
            // The note quotes the column's raw value.
            if (tone.isNull()) return Texts.CsvTone.arg(Cut(Value(column)));
            Add(sides[i].code, tone, given, column);
        }
        return QString();
    }

    // The item index of a choice value (case-blind); -1 when the list lacks it.
    static int ChoiceIndex(const QStringList& items, const QString& value) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].compare(value, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    // Power as High/Low or as watts; -1 when it is neither.
    int PowerValue() const {
        // Empty means High (1), and Low or High match the designed items case-blind. Anything else
        // is read as watts with an optional W: 5.0W gives 1, 1W gives 0, and abc gives -1.
        const QString value = Value(Power);
        if (value.isEmpty()) return 1;
        const int item = ChoiceIndex(Choices(FieldCode::Power), value);
        if (item >= 0) return item;
        QString watts = value;
        if (watts.endsWith(QLatin1Char('W'), Qt::CaseInsensitive)) watts.chop(1);
        bool number = false;
        const double w = watts.toDouble(&number);
        return number ? (w >= HighWatts ? 1 : 0) : -1;
    }

    QString CheckChoices() {
        // An empty Mode means FM, stored as wide (1); NFM is stored as narrow (0).
        const QString mode = Value(Mode).toUpper();
        if (!mode.isEmpty() && mode != QLatin1String("FM") && mode != QLatin1String("NFM"))
            return Cannot(Mode);
        Add(FieldCode::Bandwidth,
            mode == QLatin1String("NFM") ? QStringLiteral("0") : QStringLiteral("1"), QString());
        // S means skip, stored as 1, which is the Del item.
        const QString skip = Value(Skip).toUpper();
        if (!skip.isEmpty() && skip != QLatin1String("S")) return Cannot(Skip);
        Add(FieldCode::Scan, skip.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), QString());
        const int power = PowerValue();
        if (power < 0) return Cannot(Power);
        Add(FieldCode::Power, QString::number(power), QString());
        for (const TOwnColumn& own : OwnColumns) {
            if (Value(own.Column).isEmpty()) continue; // a new channel's default
            const int item = ChoiceIndex(Choices(own.Code), Value(own.Column));
            if (item < 0) return Cannot(own.Column);
            Add(own.Code, QString::number(item), QString());
        }
        return QString();
    }

    QString CheckTexts() {
        // The raw, untrimmed Name field, empty when the column is unmapped (value(-1)). It is
        // filtered by the name rules, while the given value keeps the raw text for the note check.
        const QString name = Record->Fields.value(Map.value(Name, -1));
        Add(FieldCode::Name, TCharRules::Filter(TCharRules::TKind::Name, name), name);
        // An ID code is written only when one is given, so an empty column keeps the value that
        // NewChannel set.
        if (!Value(IdCode).isEmpty())
            Add(FieldCode::IdCode, TCharRules::Filter(TCharRules::TKind::IdCode, Value(IdCode)),
                Value(IdCode));
        return QString();
    }
};

} // namespace

const QStringList& TChirpCsv::Columns() {
    // The order must match TColumn.
    static const QStringList columns{
        "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
        "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
        "Mode",      "TStep",     "Skip",      "Power",        "Comment",    "URCALL",
        "RPT1CALL",  "RPT2CALL",  "DVCODE",    "BusyLock",     "Vox",        "Epilogue",
        "PTTID",     "DTMF",      "IDCode",    "VoiceMode"};
    return columns;
}

// Lines end in CRLF. Numbers outside 1 to ChannelCount and empty channels are skipped, and channel
// is left holding the last channel read.
QString TChirpCsv::Export(const TALL& all, TChannel& channel, const std::vector<int>& channels,
                          QChar separator) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = TCsvText::JoinLine(Columns(), separator) + lineEnd;
    for (int k : channels) {
        if (k >= 1 && k <= all.ChannelCount && ReadChannel(all, k, channel))
            text += TCsvText::JoinLine(ChannelFields(channel, k), separator) + lineEnd;
    }
    return text;
}

TChirpCsv::TImport TChirpCsv::Read(const TALL& all, const TLanguage& texts, const QString& text) {
    // Comma-separated only. '#' records before the header are skipped, and a header lacking
    // Frequency or Location sets Failure with no rows. Each row takes its location from its
    // Location column.
    const std::vector<TCsvText::TRecord> records = TCsvText::Records(text, QLatin1Char(','));
    TRowReader reader(all, texts);
    size_t header = 0;
    while (header < records.size() && TRowReader::IsComment(records[header]))
        ++header;
    if (header == records.size() || !reader.TakeHeader(records[header].Fields) ||
        !reader.HasColumn(Location)) {
        reader.Import.Failure = texts.CsvColumns;
        return reader.Import;
    }
    for (size_t i = header + 1; i < records.size(); ++i)
        reader.TakeRow(records[i], 0);
    return reader.Import;
}

TChirpCsv::TImport TChirpCsv::ReadRows(const TALL& all, const TLanguage& texts, const QString& text,
                                       int first) {
    // Any tab in the text makes it tab-separated, as pasted grid rows are.
    const QChar separator = text.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
    const std::vector<TCsvText::TRecord> records = TCsvText::Records(text, separator);
    TRowReader reader(all, texts);
    size_t i = 0;
    // Without a header the fields are taken in standard order. Rows go to consecutive channels
    // from first, and each record uses up a number even when it is refused.
    if (!records.empty() && reader.TakeHeader(records.front().Fields))
        i = 1;
    else
        reader.TakeStandardOrder();
    for (int k = first; i < records.size(); ++i, ++k)
        reader.TakeRow(records[i], k);
    return reader.Import;
}

void TChirpCsv::Store(TALL& all, const std::vector<TRow>& rows) {
    for (const TRow& row : rows) {
        // Each row is written and then normalized, as every imported channel must be.
        WriteRow(all, row, [](const TField&, const QString&) {});
        NormalizeChannel(all, row.Location);
    }
}

std::vector<int> TChirpCsv::Overwritten(const TALL& all, const TImport& import) {
    std::vector<int> channels;
    // Only rows whose channel is already present, judged by the present map, are listed.
    for (const TRow& row : import.Rows)
        if (TestMapBit(all, Addr::PresentMap, row.Location)) channels.push_back(row.Location);
    return channels;
}

QString TChirpCsv::Summary(const TLanguage& texts, const TImport& import, bool byChannel) {
    if (!import.Failure.isEmpty()) return import.Failure;
    const int refused = int(std::count_if(import.Notes.begin(), import.Notes.end(),
                                          [](const TNote& note) { return note.Refused; }));
    // With 10 rows taken and 2 refused, the first line reports 10 of 12. At most ListedNotes notes
    // follow, with the rest counted by CsvMore, and byChannel places each note by channel rather
    // than by line.
    QStringList lines{texts.CsvResult.arg(import.Rows.size()).arg(import.Rows.size() + refused)};
    const size_t listed = std::min(import.Notes.size(), size_t(ListedNotes));
    for (size_t i = 0; i < listed; ++i) {
        const TNote& note = import.Notes[i];
        const QString where =
            byChannel ? texts.Channel + QLatin1Char(' ') + QString::number(note.Location)
                      : texts.CsvLine.arg(note.Line);
        lines << where + QStringLiteral(": ") + note.Text;
    }
    if (listed < import.Notes.size()) lines << texts.CsvMore.arg(import.Notes.size() - listed);
    return lines.join(QLatin1Char('\n'));
}
