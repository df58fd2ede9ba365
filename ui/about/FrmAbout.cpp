/*
 * Runs the about dialog: a fixed-size window with an application icon and nine text labels at
 * fixed positions. On each show the program itself starts, it translates the form, then sets the
 * icon and title. It widens the window for long lines, sets the height from the last non-blank
 * line, and centres the window on its owner's window.
 */
#include "ui/about/FrmAbout.h"

#include "core/Maindb.h"
#include "widgets/TranslateForm.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int ClientWidth = 442;
constexpr int ClientHeight = 244;
constexpr int LineLeft = 97;
constexpr int LineTops[] = {15, 40, 66, 92, 118, 143, 169, 195, 221};
constexpr int FirstOptionalLine = 5; // lines 6 to 9 may be left empty
constexpr int BottomMargin = 55;
constexpr int IconSize = 32;
constexpr int RightMargin = 20;

} // namespace

TfFrmAbout::TfFrmAbout(TfMaindb& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Db(db) {
    setObjectName(QStringLiteral("fFrmAbout"));
    setFixedSize(ClientWidth, ClientHeight);

    ImApp = new QLabel(this);
    ImApp->setObjectName(QStringLiteral("ImApp"));
    ImApp->setGeometry(35, 33, IconSize, IconSize);
    // Each label starts out showing its own number, and its object name ends in that number, from
    // lStr1 to lStr9.
    for (int i = 0; i < int(Lines.size()); ++i) {
        QLabel* line = new QLabel(QString::number(i + 1), this);
        line->setObjectName(QStringLiteral("lStr") + QString::number(i + 1));
        line->move(LineLeft, LineTops[i]);
        Lines[i] = line;
    }
}

void TfFrmAbout::showEvent(QShowEvent* event) {
    // Shows that the window system generates, such as a restore from minimised, skip the refit.
    // Every show started by the program translates and lays out the window again.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfFrmAbout::FormShow() {
    TranslateForm(this, Db.Settings, true);
    // After the translation, which may rewrite every label's text and so drop a picture.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    ImApp->setPixmap(icon.pixmap(IconSize, IconSize));
    setWindowTitle(Db.Settings.DisplayName);
    // The size is fitted before the window is centred, so the centring uses the final frame.
    FitWidth();
    FitHeight();
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
}

// Every line shows whole: the box grows beyond its designed width for a long line.
void TfFrmAbout::FitWidth() {
    int width = ClientWidth;
    for (QLabel* line : Lines) {
        // Each label is at least 442 - 97 - 20 = 325 pixels wide. A label whose size hint is 400
        // widens the window to 97 + 400 + 20 = 517.
        line->resize(std::max(line->sizeHint().width(), ClientWidth - LineLeft - RightMargin),
                     line->sizeHint().height());
        width = std::max(width, LineLeft + line->width() + RightMargin);
    }
    setFixedWidth(width);
}

void TfFrmAbout::FitHeight() {
    int height = Lines[FirstOptionalLine - 1]->geometry().bottom() + 1 + BottomMargin;
    for (int i = FirstOptionalLine; i < int(Lines.size()); ++i)
        if (!Lines[i]->text().trimmed().isEmpty())
            height = Lines[i]->geometry().bottom() + 1 + BottomMargin;
    setFixedHeight(height);
}

void TfFrmAbout::mousePressEvent(QMouseEvent* event) {
    // The press is passed to the dialog first; then the dialog closes as rejected.
    QDialog::mousePressEvent(event);
    reject();
}
