/*
 * Base for the function windows: it holds the option controls and a Close button, and routes each
 * user edit through the document as one Options change. It ignores the document's notices of its
 * own edits and of changes scoped to channels only.
 */
#include "ui/functions/FunctionWindow.h"

#include "core/Maindb.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPushButton>
#include <QScopedValueRollback>

TfFunctionWindow::TfFunctionWindow(TfMaindb& db, const QString& formName, const QString& unit,
                                   const QString& caption, QWidget* parent)
    : TfEditorWindow(db, formName, parent), Options(unit, this) {
    setWindowTitle(caption);
    btnCancel = new QPushButton(QStringLiteral("&Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TfEditorWindow::CloseWindow);
}

// The controls go after the window: a box that loses the focus then must not save into it.
TfFunctionWindow::~TfFunctionWindow() {
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TfFunctionWindow::Deactivate() {
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        QWidget* editor = view->indexWidget(view->currentIndex()); // an open cell's editor
        if (!editor) continue;
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
        // Commit comes before close, so the typed text reaches the model before the editor goes
        // away.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
}

void TfFunctionWindow::Edit(const std::function<void(TALL&)>& edit) {
    if (Loading()) return;
    // Editing stays true only while the edit runs, so Shows turns down the notice this edit raises
    // and the boxes keep the user's text.
    const QScopedValueRollback<bool> editing(Editing, true);
    Db.Document.Edit(TImageChange::Options(), edit);
}

void TfFunctionWindow::SaveOnChange() {
    Options.OnChange(this, [this] { Edit([this](TALL& all) { Options.Save(all); }); });
}

void TfFunctionWindow::Load() {
    Options.Load(Db.All);
}

bool TfFunctionWindow::Shows(const TImageChange& change) const {
    return !Editing && change.Scope != TImageChange::TScope::Channels;
}
