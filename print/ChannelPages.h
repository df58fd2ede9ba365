#pragma once

#include "print/PrintTexts.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRect;
class TALL;
class TChannelModel;
class TPrintedSettings;

// The printed channel list: the present channels as the grid shows them (the texts of the channel
// model), under the model, the
// file name and the date, on numbered landscape pages, and optionally the settings text after
// them. The same pages go to a printer, a print preview or a PDF file.
class TChannelPages {
public:
    static constexpr int RowsPerPage = 32;
    static constexpr int SettingsColumns = 2; // the settings lines stand in two columns

    // channels: the list in the active language; fileName: the data file, empty when the image
    // is not saved; settings: the settings that follow the channels, or none.
    TChannelPages(const TALL& all, const TChannelModel& channels, const TPrintTexts& texts,
                  const QString& fileName, const QDateTime& date, const TPrintedSettings* settings);

    int PageCount() const;
    // Draws every page on the device, in landscape; false when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;
    // The pages as a PDF document, saved safely as fileName.
    bool SavePdf(const QString& fileName, QString* error) const;

private:
    TPrintTexts Texts;
    QString Heading;
    QStringList Captions;
    std::vector<int> Widths;
    std::vector<Qt::Alignment> Aligns;
    std::vector<QStringList> Rows;
    // A line of the settings: a window's heading, or a caption and its value; an empty line
    // before each heading but the first.
    struct TSettingsLine {
        QString Caption;
        QString Text;
        bool Heading = false;
    };
    std::vector<TSettingsLine> SettingsLines; // empty when the settings are not printed

    int ChannelPageCount() const;
    int SettingsPageCount() const;
    void DrawPage(QPainter& painter, const QRect& area, int page) const;
    void DrawChannels(QPainter& painter, const QRect& area, int lineHeight, int page) const;
    void DrawSettings(QPainter& painter, const QRect& area, int lineHeight, int page) const;
};
