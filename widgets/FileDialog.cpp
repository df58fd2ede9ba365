/*
 * Wraps Qt's open and save dialogs with a queue of file names shared by the whole program: while
 * it holds names, each Get call returns and removes the front one without showing a dialog, and
 * Reset empties it.
 */
#include "widgets/FileDialog.h"

#include <QFileDialog>

std::deque<QString>& TFileDialog::Queued() {
    // A function-local static, built on first use.
    static std::deque<QString> queued;
    return queued;
}

void TFileDialog::QueueFileName(const QString& fileName) {
    Queued().push_back(fileName);
}

void TFileDialog::Reset() {
    Queued().clear();
}

QString TFileDialog::GetOpenFileName(QWidget* parent, const QString& filter,
                                     const QString& folder) {
    if (!Queued().empty()) {
        const QString name = Queued().front();
        Queued().pop_front();
        return name;
    }
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString TFileDialog::GetSaveFileName(QWidget* parent, const QString& filter,
                                     const QString& defaultSuffix) {
    if (!Queued().empty()) {
        const QString name = Queued().front();
        Queued().pop_front();
        return name;
    }
    // The overwrite question is the program's own ("FileExists"), not the dialog's.
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog gives an empty name, which ExportPdf takes as a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
