/*
 * Shows a modal message box of one of three kinds and maps the pressed button to a MessageResult.
 * While answers are queued in the seam, no dialog opens: each call records what it would have
 * shown and takes the next queued answer in order. Both seam lists are process-wide statics that
 * persist until Reset or TakeShown empties them.
 */
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

int ShowMessageBox(const QString& caption, const QString& text, int kind) {
    // An unknown kind shows nothing and counts as Ok.
    if (kind != MessageKind::Information && kind != MessageKind::YesNo &&
        kind != MessageKind::RetryCancel)
        return MessageResult::Ok;
    if (TMessageBoxSeam::Active()) return TMessageBoxSeam::TakeAnswer({caption, text, kind});

    // The active window may be null, and the dialog then has no parent.
    QWidget* parent = QApplication::activeWindow();
    switch (kind) {
    case MessageKind::YesNo:
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes
                   ? MessageResult::Yes
                   : MessageResult::No;
    case MessageKind::RetryCancel:
        return QMessageBox::question(parent, caption, text,
                                     QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry
                   ? MessageResult::Retry
                   : MessageResult::Cancel;
    default:
        QMessageBox::information(parent, caption, text);
        return MessageResult::Ok;
    }
}

std::deque<int>& TMessageBoxSeam::Answers() {
    static std::deque<int> answers;
    return answers;
}

std::vector<TMessageBoxSeam::TShown>& TMessageBoxSeam::Shown() {
    static std::vector<TShown> shown;
    return shown;
}

void TMessageBoxSeam::QueueAnswer(int result) {
    Answers().push_back(result);
}

bool TMessageBoxSeam::Active() {
    return !Answers().empty();
}

int TMessageBoxSeam::TakeAnswer(const TShown& shown) {
    Shown().push_back(shown);
    // ShowMessageBox calls this only after Active(), so the queue is never empty here.
    const int answer = Answers().front();
    Answers().pop_front();
    return answer;
}

std::vector<TMessageBoxSeam::TShown> TMessageBoxSeam::TakeShown() {
    std::vector<TShown> shown;
    // Swapping hands the records over and leaves the list empty in one step.
    shown.swap(Shown());
    return shown;
}

void TMessageBoxSeam::Reset() {
    Answers().clear();
    Shown().clear();
}
