/*
 * Lays out the printed channel list. The constructor copies everything it needs from the channel
 * model and the settings, so painting later uses neither. Paint draws each page through DrawPage.
 * DrawPage draws the title, heading and page number and hands the body to DrawChannels for the
 * first pages and to DrawSettings for the rest. SavePdf paints into a memory buffer through
 * QPdfWriter and saves that buffer as the file.
 */
#include "print/ChannelPages.h"

#include "core/All.h"
#include "core/ChannelModel.h"
#include "core/FileAccess.h"
#include "print/PrintedSettings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// A page's lines: title, heading, two for the column captions, the rows, a gap, the page number.
constexpr int HeadLines = 4;
// 32 rows plus 4 head lines plus the gap and the page number give 38 lines; the page's height is
// split evenly among them.
constexpr int LinesPerPage = TChannelPages::RowsPerPage + HeadLines + 2;
constexpr int PdfResolution = 300;

// Rounds up: 33 lines at 32 a page take 2 pages, and 0 lines take 0.
int PagesFor(int lines, int perPage) {
    return (lines + perPage - 1) / perPage;
}

void DrawCell(QPainter& painter, const QRect& cell, Qt::Alignment alignment, const QString& text) {
    // Text is inset on both sides by a sixth of the cell's height; text too wide is cut with an
    // ellipsis rather than running into the next cell.
    const QRect inner = cell.adjusted(cell.height() / 6, 0, -cell.height() / 6, 0);
    painter.drawText(inner, int(alignment),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}

} // namespace

TChannelPages::TChannelPages(const TALL& all, const TChannelModel& channels,
                             const TPrintTexts& texts, const QString& fileName,
                             const QDateTime& date, const TPrintedSettings* settings)
    : Texts(texts) {
    const QString file = fileName.isEmpty() ? texts.Untitled : QFileInfo(fileName).fileName();
    Heading = QStringLiteral("%1: %2    %3: %4    %5: %6")
                  .arg(texts.Model, all.ModelName, texts.File, file, texts.Date,
                       date.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    for (int column = 0; column < channels.columnCount(); ++column) {
        Captions << channels.headerData(column, Qt::Horizontal).toString();
        Widths.push_back(
            channels.headerData(column, Qt::Horizontal, TChannelModel::WidthRole).toInt());
        // The alignment comes from row 0's data; without any rows every column is centred.
        const QModelIndex first = channels.index(0, column);
        Aligns.push_back(first.isValid() ? Qt::Alignment(first.data(Qt::TextAlignmentRole).toInt())
                                         : Qt::AlignCenter);
    }
    for (int row = 0; row < channels.rowCount(); ++row) {
        // Absent channels are skipped, so Rows holds only present ones and the page count follows
        // them.
        if (!channels.Present(row)) continue;
        QStringList texts;
        for (int column = 0; column < channels.columnCount(); ++column)
            texts << channels.index(row, column).data().toString();
        Rows.push_back(texts);
    }
    if (!settings) return;
    for (const TPrintedSettings::TSection& section : settings->Sections) {
        // An empty line separates sections; the heading line has no value and is drawn bold.
        if (!SettingsLines.empty()) SettingsLines.push_back({});
        SettingsLines.push_back({section.Heading, QString(), true});
        for (const TPrintedSettings::TLine& line : section.Lines)
            SettingsLines.push_back({line.Caption, line.Text});
    }
}

int TChannelPages::ChannelPageCount() const {
    // No rows still give one channel page, so the heading prints without channels; 70 rows give 3
    // pages.
    return std::max(1, PagesFor(int(Rows.size()), RowsPerPage)); // the heading even without rows
}

int TChannelPages::SettingsPageCount() const {
    // Settings fill two columns of 32, so a page holds 64 lines; 65 lines take 2 pages, and none
    // take 0.
    return PagesFor(int(SettingsLines.size()), RowsPerPage * SettingsColumns);
}

int TChannelPages::PageCount() const {
    return ChannelPageCount() + SettingsPageCount();
}

bool TChannelPages::Paint(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect area(0, 0, device.width(), device.height());
    for (int page = 0; page < PageCount(); ++page) {
        // The device starts on its first page, so newPage is called only between pages.
        if (page > 0) device.newPage();
        DrawPage(painter, area, page);
    }
    return painter.end();
}

void TChannelPages::DrawPage(QPainter& painter, const QRect& area, int page) const {
    // A page 3800 units high gives lines of 100 units and a 60-pixel font; the max keeps the font
    // at least 1 pixel on a tiny device.
    const int lineHeight = area.height() / LinesPerPage;
    QFont font = painter.font();
    font.setPixelSize(std::max(1, lineHeight * 3 / 5));
    // No ligatures: the PDF's text is searched and copied as typed ("Off", not "O\uFB00").
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(true);
    painter.setFont(font);
    const auto line = [&](int n, int count) {
        return QRect(area.left(), area.top() + n * lineHeight, area.width(), count * lineHeight);
    };
    // Pages after the channel pages are settings pages; their index among those is page -
    // ChannelPageCount().
    const bool settings = page >= ChannelPageCount();
    painter.drawText(line(0, 1), Qt::AlignLeft | Qt::AlignVCenter,
                     settings ? Texts.Settings : Texts.Title);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(line(1, 1), Qt::AlignLeft | Qt::AlignVCenter, Heading);
    painter.drawText(line(LinesPerPage - 1, 1), Qt::AlignCenter,
                     Texts.Page.arg(page + 1).arg(PageCount()));
    const QRect body = line(2, LinesPerPage - 4);
    if (settings)
        DrawSettings(painter, body, lineHeight, page - ChannelPageCount());
    else
        DrawChannels(painter, body, lineHeight, page);
}

// The column captions on two lines, then the page's rows; the columns keep the grid's
// proportions across the page's width.
void TChannelPages::DrawChannels(QPainter& painter, const QRect& area, int lineHeight,
                                 int page) const {
    int total = 0;
    for (int width : Widths)
        total += width;
    std::vector<int> edges{area.left()};
    for (int width : Widths)
        edges.push_back(edges.back() + int(qint64(area.width()) * width / std::max(1, total)));
    const auto cell = [&](int column, int top, int height) {
        return QRect(edges[size_t(column)], top, edges[size_t(column) + 1] - edges[size_t(column)],
                     height);
    };
    for (int c = 0; c < Captions.size(); ++c) {
        painter.drawRect(cell(c, area.top(), 2 * lineHeight));
        painter.drawText(cell(c, area.top(), 2 * lineHeight), Qt::AlignCenter | Qt::TextWordWrap,
                         Captions[c]);
    }
    const int first = page * RowsPerPage;
    const int last = std::min(int(Rows.size()), first + RowsPerPage);
    for (int r = first; r < last; ++r) {
        const int top = area.top() + (2 + r - first) * lineHeight;
        const QStringList& texts = Rows[size_t(r)];
        // A row with fewer texts than captions leaves its last cells undrawn.
        for (int c = 0; c < Captions.size() && c < texts.size(); ++c) {
            painter.drawRect(cell(c, top, lineHeight));
            DrawCell(painter, cell(c, top, lineHeight), Aligns[size_t(c)], texts[c]);
        }
    }
}

// The lines stand in columns, each line's caption in the column's left part and its value
// beside it; headings in bold across the column.
void TChannelPages::DrawSettings(QPainter& painter, const QRect& area, int lineHeight,
                                 int page) const {
    const int perPage = RowsPerPage * SettingsColumns;
    const int columnWidth = area.width() / SettingsColumns;
    // The caption takes 11/20 of a column and the value the rest; a heading's caption spans the
    // whole column.
    const int captionWidth = columnWidth * 11 / 20;
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont plain = painter.font();
    for (int i = 0; i < perPage && page * perPage + i < int(SettingsLines.size()); ++i) {
        const TSettingsLine& line = SettingsLines[size_t(page * perPage + i)];
        // Lines fill the first column's 32 rows before the second: line i goes to column i / 32,
        // row i % 32, two lines below the body's top.
        const QRect cell(area.left() + (i / RowsPerPage) * columnWidth,
                         area.top() + (2 + i % RowsPerPage) * lineHeight, columnWidth, lineHeight);
        painter.setFont(line.Heading ? bold : plain);
        const QRect caption =
            line.Heading ? cell : cell.adjusted(0, 0, captionWidth - cell.width(), 0);
        DrawCell(painter, caption, Qt::AlignLeft | Qt::AlignVCenter, line.Caption);
        DrawCell(painter, cell.adjusted(captionWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 line.Text);
    }
    // The plain font is restored, since the loop may end on a bold heading.
    painter.setFont(plain);
}

bool TChannelPages::SavePdf(const QString& fileName, QString* error) const {
    // The PDF is built in memory and saved only when painting succeeded, so a failed drawing never
    // reaches the file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // A4 landscape at 300 dots per inch.
        writer.setResolution(PdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(Texts.Title);
        if (!Paint(writer)) {
            *error = FileErrorText(fileName, QStringLiteral("the pages could not be drawn"));
            return false;
        }
    }
    return SaveFileSafely(fileName, buffer.data(), error);
}
