/*
 * Carries the behaviour every editor window shares: a one-time setup on the first show, a loading
 * guard while the window fills its own controls, Escape to close, and reloads when the document
 * reports a change.
 */
#include "widgets/EditorWindow.h"

#include "core/Maindb.h"
#include "widgets/TranslateForm.h"

#include <QKeyEvent>
#include <QMdiSubWindow>

TfEditorWindow::TLoadingGuard::TLoadingGuard(TfEditorWindow& window)
    : Window(window), Was(window.IsLoading) {
    Window.IsLoading = true;
}

TfEditorWindow::TLoadingGuard::~TLoadingGuard() {
    Window.IsLoading = Was;
}

TfEditorWindow::TfEditorWindow(TfMaindb& db, const QString& formName, QWidget* parent)
    : QWidget(parent), Db(db) {
    setObjectName(formName);
    // Connected at once, but DocumentChanged ignores changes until the first show.
    connect(&db.Document, &TDocument::Changed, this, &TfEditorWindow::DocumentChanged);
}

void TfEditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Opened) return;
    Opened = true;
    // A frame opened while the others are maximised is maximised too and stays where it is.
    if (!Frame()->isMaximized()) Frame()->move(20, 20);
    // Covers the translation, Prepare and Load; Prepare runs after the translation because it
    // takes translated texts.
    TLoadingGuard loading(*this);
    TranslateForm(this, Db.Settings, false);
    Prepare();
    Load();
}

void TfEditorWindow::CloseWindow() {
    Frame()->close();
}

void TfEditorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* TfEditorWindow::Frame() {
    return qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
}

bool TfEditorWindow::Shows(const TImageChange&) const {
    return true;
}

void TfEditorWindow::Refresh(const TImageChange&) {
    TLoadingGuard loading(*this);
    Load();
}

// A window that has not been shown yet loads everything when it is.
void TfEditorWindow::DocumentChanged(const TImageChange& change) {
    if (Opened && Shows(change)) Refresh(change);
}
