#include "ui/help/HelpTopics.h"

#include "core/Maindb.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A readable page: about 100 characters a line and 40 lines, as far as the work area allows.
constexpr int PageColumns = 100;
constexpr int PageLines = 40;
constexpr int ContentsColumns = 28;
constexpr int WorkAreaMargin = 40;

} // namespace

// The guide's resource file lives in the static library zpui, so it is registered by hand.
static void InitGuideResource() {
    Q_INIT_RESOURCE(UserGuide);
}

TfHelpTopics::TfHelpTopics(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fHelpTopics"), parent) {
    InitGuideResource();
    setWindowTitle(QStringLiteral("Help Topics"));
    lContents = new QLabel(QStringLiteral("&Contents"), this);
    lContents->setObjectName(QStringLiteral("lContents"));
    lbContents = new QListWidget(this);
    lbContents->setObjectName(QStringLiteral("lbContents"));
    lContents->setBuddy(lbContents);
    HelpText = new QTextBrowser(this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setOpenExternalLinks(true);

    auto* contents = new QWidget(this);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(lContents);
    contentsLayout->addWidget(lbContents);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents);
    splitter->addWidget(HelpText);
    splitter->setStretchFactor(1, 1);
    const int column = fontMetrics().averageCharWidth();
    splitter->setSizes({ContentsColumns * column, PageColumns * column});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(lbContents, &QListWidget::currentRowChanged, this, &TfHelpTopics::ShowHeading);
    connect(lbContents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowHeading(lbContents->row(item)); });
}

QString TfHelpTopics::GuideText(const QString& languageName) {
    InitGuideResource();
    QFile own(QStringLiteral(":/docs/UserGuide.%1.md").arg(languageName));
    QFile english(QStringLiteral(":/docs/UserGuide.md"));
    QFile& file = !languageName.isEmpty() && own.exists() ? own : english;
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The window opens at a readable size; the guide's text is named after the window and the list
// after its label, which a screen reader does not take from the buddy of a list.
void TfHelpTopics::Prepare() {
    HelpText->setAccessibleName(windowTitle());
    lbContents->setAccessibleName(QString(lContents->text()).remove(QLatin1Char('&')));
    const int column = fontMetrics().averageCharWidth();
    QSize size((ContentsColumns + PageColumns) * column, PageLines * fontMetrics().lineSpacing());
    if (QWidget* area = Frame()->parentWidget())
        size = size.boundedTo(area->size() - QSize(WorkAreaMargin, WorkAreaMargin));
    Frame()->resize(size);
}

void TfHelpTopics::Load() {
    HelpText->setMarkdown(GuideText(Db.Settings.LanguageName));
    lbContents->clear();
    for (QTextBlock block = HelpText->document()->firstBlock(); block.isValid();
         block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) continue;
        auto* item = new QListWidgetItem(QString(2 * (level - 1), QLatin1Char(' ')) + block.text(),
                                         lbContents);
        item->setData(Qt::UserRole, block.blockNumber());
    }
}

// The heading goes to the top of the text.
void TfHelpTopics::ShowHeading(int item) {
    if (item < 0) return;
    const QTextBlock block =
        HelpText->document()->findBlockByNumber(lbContents->item(item)->data(Qt::UserRole).toInt());
    HelpText->setTextCursor(QTextCursor(block));
    const QRectF place = HelpText->document()->documentLayout()->blockBoundingRect(block);
    HelpText->verticalScrollBar()->setValue(int(place.top()));
}

bool TfHelpTopics::Shows(const TImageChange&) const {
    return false;
}
