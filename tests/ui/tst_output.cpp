#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/FmChannels.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "tests/support/Accessibility.h"
#include "tests/support/StateFixture.h"
#include "ui/help/HelpTopics.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"
#include "widgets/ModalDialog.h"

#include <QAction>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

// The main window's output: Help Topics opens the guide kept in the repository, rendered as
// Markdown, in one window; Print Preview and Export PDF draw the channel pages.
class TstOutput : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TfMaindb> Db;
    std::unique_ptr<TfMainFrm> Frm;

    // A program on a fresh folder, its window shown, with channels 1 to present channels; in
    // Chinese with the shipped language file.
    void Start(int channels, bool chinese = false) {
        Folder = std::make_unique<QTemporaryDir>();
        if (chinese) {
            QFile::copy(QStringLiteral(ZP_LANGUAGE_FILES "/Chinese.Ini"),
                        Folder->filePath(QStringLiteral("Chinese.Ini")));
            TIniFile settings(Folder->filePath(QStringLiteral("SysInfo.Ini")));
            settings.WriteString(QStringLiteral("SysInfo"), QStringLiteral("Language_ID"),
                                 QStringLiteral("1"));
            settings.UpdateFile();
        }
        Db = std::make_unique<TfMaindb>(Folder->path() + QLatin1Char('/'));
        Frm = std::make_unique<TfMainFrm>(*Db);
        Frm->resize(1400, 900);
        Frm->show();
        QCoreApplication::processEvents();
        ReplaceState(*Db, [channels](TALL& all) {
            for (int k = 1; k <= channels; ++k)
                NewChannel(all, k, QStringLiteral("145.00000"));
        });
    }

    static QString RepositoryGuide(bool chinese = false) {
        QFile file(chinese ? QStringLiteral(ZP_USER_GUIDE_CHINESE) : QStringLiteral(ZP_USER_GUIDE));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The commands of the command-line tool: those its usage text names, or those the rows of
    // the guide's command table start with.
    static QSet<QString> CliCommands(const QString& text, const QString& linePattern) {
        QSet<QString> commands;
        const QRegularExpression line(linePattern, QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(text); match.hasNext();)
            commands.insert(match.next().captured(1));
        return commands;
    }

    TfHelpTopics* OpenHelp() {
        Frm->findChild<QAction*>(QStringLiteral("nHelpTopics"))->trigger();
        QCoreApplication::processEvents();
        return Frm->findChild<TfHelpTopics*>();
    }

    // The pages of a PDF file as pdftotext reads them, one string a page.
    static QStringList PdfPages(const QString& fileName) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
        pages.removeLast(); // every page ends in a form feed
        return pages;
    }

private slots:
    void cleanup() {
        TModalDialog::Reset();
        TFileDialog::Reset();
        TMessageBoxSeam::Reset();
        Frm.reset();
        Db.reset();
        Folder.reset();
    }

    void guideOpensInOneWindow() {
        Start(0);
        TfMainFrm& frm = *Frm;

        const QString guide = RepositoryGuide();
        QVERIFY(guide.startsWith(QLatin1String("# ")));
        QCOMPARE(TfHelpTopics::GuideText(), guide);

        QAction* item = frm.findChild<QAction*>(QStringLiteral("nHelpTopics"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
        item->trigger();
        frm.findChild<QAction*>(QStringLiteral("tbHelp"))->trigger();
        const QList<TfHelpTopics*> windows = frm.findChildren<TfHelpTopics*>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());

        const QTextBrowser* browser = windows[0]->findChild<QTextBrowser*>();
        const QTextBlock first = browser->document()->firstBlock();
        QCOMPARE(first.blockFormat().headingLevel(), 1);
        QCOMPARE(first.text(), guide.section(QLatin1Char('\n'), 0, 0).mid(2));
        // Rendered, not shown as source: no heading marks or table pipes remain.
        QVERIFY(!browser->toPlainText().contains(QLatin1String("## ")));
        QVERIFY(!browser->toPlainText().contains(QLatin1String("|---")));
    }

    void previewShowsThePages_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("settingsAnswer");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 5 << int(MessageResult::No) << 1;
        QTest::newRow("two pages of channels") << 33 << int(MessageResult::No) << 2;
        QTest::newRow("with the settings") << 5 << int(MessageResult::Yes) << 3;
    }
    void previewShowsThePages() {
        QFETCH(int, channels);
        QFETCH(int, settingsAnswer);
        QFETCH(int, pages);
        Start(channels);
        int shown = -1;
        bool landscape = false;
        TModalDialog::QueueDriver([&](QDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            shown = preview->pageCount();
            landscape = preview->orientation() == QPageLayout::Landscape;
        });
        TMessageBoxSeam::QueueAnswer(settingsAnswer);
        Frm->RunCommand(Command::PrintPreview);
        QCOMPARE(shown, pages);
        QVERIFY(landscape);
    }

    // Export PDF writes the file the dialog names, asking before it replaces one.
    void exportPdf() {
        Start(5);
        const QString name = Folder->filePath(QStringLiteral("list.pdf"));
        TFileDialog::QueueFileName(name);
        TMessageBoxSeam::QueueAnswer(MessageResult::No); // no settings
        Frm->RunCommand(Command::ExportPdf);
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        file.close();

        QVERIFY(QFile::resize(name, 0));
        TFileDialog::QueueFileName(name);
        TMessageBoxSeam::QueueAnswer(MessageResult::No); // do not replace it
        Frm->RunCommand(Command::ExportPdf);
        QCOMPARE(QFileInfo(name).size(), 0);
    }

    void guideHasContents_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }

    // Help Topics opens at a readable size, in the language's own guide, with the guide's
    // headings as its contents: a click on one brings that part to the top of the text.
    void guideHasContents() {
        QFETCH(bool, chinese);
        Start(0, chinese);
        TfHelpTopics* window = OpenHelp();
        QVERIFY(window);
        const QWidget* frame = window->parentWidget();
        QVERIFY2(frame->width() >= 100 * window->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(frame->width())));
        QVERIFY(frame->height() >= 30 * window->fontMetrics().lineSpacing());

        const QString guide = RepositoryGuide(chinese);
        QVERIFY(!guide.isEmpty());
        QStringList headings;
        for (const QString& line : guide.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('#'))) headings << line.section(QLatin1Char(' '), 1);
        auto* contents = window->findChild<QListWidget*>();
        QStringList listed;
        for (int i = 0; i < contents->count(); ++i)
            listed << contents->item(i)->text().trimmed();
        QCOMPARE(listed, headings);

        const auto* browser = window->findChild<QTextBrowser*>();
        QCOMPARE(browser->document()->firstBlock().text(), headings.first());
        for (int heading : {4, 2}) {
            QListWidgetItem* item = contents->item(heading);
            QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                              contents->visualItemRect(item).center());
            QCOMPARE(browser->cursorForPosition(QPoint(4, 4)).block().text(), headings[heading]);
        }
        QVERIFY2(Accessibility::UnnamedControls(window).isEmpty(),
                 qPrintable(Accessibility::UnnamedControls(window).join(", ")));
        QVERIFY(Accessibility::DuplicateMnemonics(window).isEmpty());
    }

    // The guides' command tables list what zp407ne-cli --help lists, no more and no less.
    void guideListsEveryCliCommand() {
        QProcess cli;
        cli.start(QStringLiteral(ZP_CLI), {QStringLiteral("--help")});
        QVERIFY(cli.waitForFinished(30000));
        const QSet<QString> usage = CliCommands(QString::fromUtf8(cli.readAllStandardOutput()),
                                                QStringLiteral("^  zp407ne-cli ([a-z-]+)"));
        QVERIFY(usage.size() >= 12);
        for (bool chinese : {false, true})
            QCOMPARE(CliCommands(RepositoryGuide(chinese),
                                 QStringLiteral("^\\| `zp407ne-cli ([a-z-]+)")),
                     usage);
    }

    void printedSettingsReadAsTheWindows_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("English") << false
                                 << QStringList{"Optional Function", "Channel Edit – Freq_Down",
                                                "Busy Lock\\s+Off",  "Beep\\s+On",
                                                "Voice\\s+English",  "No\\. 3\\s+95\\.00000"};
        QTest::newRow("Chinese") << true
                                 << QStringList{"可选功能", "频率信道 – 下频率", "遇忙禁发\\s+关",
                                                "按键音\\s+开", "序号 3\\s+95\\.00000"};
    }

    // The settings after the channels read as the windows show them: the windows' captions as
    // headings, On/Off and list items as the controls show them, no empty FM channel, in the
    // language of the program.
    void printedSettingsReadAsTheWindows() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, shown);
        Start(1, chinese);
        ReplaceState(*Db, [](TALL& all) {
            OptionByte(all, 5) = 0x03; // beep and English voice prompts on
            QString stored;
            WriteFmChannel(all, 3, QStringLiteral("95"), stored);
        });
        const QString name = Folder->filePath(QStringLiteral("settings.pdf"));
        TFileDialog::QueueFileName(name);
        TMessageBoxSeam::QueueAnswer(MessageResult::Yes); // with the settings
        Frm->RunCommand(Command::ExportPdf);
        const QString text = PdfPages(name).mid(1).join(QLatin1Char('\n'));
        QVERIFY(!text.isEmpty());
        for (const QString& pattern : shown)
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(pattern + "\n" + text));
        // Nothing of the settings file's form: no sections in brackets, no "key=value", no
        // empty FM channel.
        QVERIFY2(!text.contains(
                     QRegularExpression(QStringLiteral("\\[Freq_Down\\]|=|No\\. 1\\b|序号 1\\b"))),
                 qPrintable(text));
    }
};

QTEST_MAIN(TstOutput)
#include "tst_output.moc"
