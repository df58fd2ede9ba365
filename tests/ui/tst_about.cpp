/*
 * Tests the about box against files written into a fresh temporary folder. Each test writes the
 * settings or language files it needs, builds a TfMaindb on that folder, shows a TfFrmAbout over
 * it and then checks the box's size, caption, picture and labels. The labels are found by the
 * names lStr1 to lStr9. No state is carried from one test to the next, because each test makes its
 * own folder, database and box.
 */
#include "core/Maindb.h"
#include "ui/about/FrmAbout.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The about box: its lines come from the language file on every showing, its height follows
// the last non-blank line, its caption is the product's name, and any click closes it.
class TstAbout : public QObject {
    Q_OBJECT

    static void WriteFile(const QTemporaryDir& folder, const QString& name,
                          const QByteArray& bytes) {
        // The name is resolved inside the temporary folder. A failed open makes QVERIFY record the
        // failure and return from this helper only, so the calling test carries on without the
        // file.
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Finds a line's label by object name: number 5 looks up lStr5. If no such label exists, the
    // result is null.
    static QLabel* Line(QWidget& box, int number) {
        return box.findChild<QLabel*>(QStringLiteral("lStr%1").arg(number));
    }

private slots:
    void heightEndsBelowTheLastLine_data() {
        // The section is the body written under [fFrmAbout] in Chinese.Ini. lastLine is the label
        // whose bottom should set the box's height.
        QTest::addColumn<QByteArray>("section"); // empty: no language file
        QTest::addColumn<int>("lastLine");
        QTest::newRow("lines 6 to 9 empty")
            << QByteArray("lStr1.Caption=ZP-407NE\nlStr5.Caption=V1.0\nlStr6.Caption=\n"
                          "lStr7.Caption=\nlStr8.Caption=\nlStr9.Caption=\n")
            << 5;
        QTest::newRow("only line 8 written")
            << QByteArray("lStr6.Caption=   \nlStr7.Caption=\nlStr8.Caption=Tel 123\n"
                          "lStr9.Caption=\n")
            << 8;
        QTest::newRow("no language file: the built-in lines") << QByteArray() << 9;
    }
    void heightEndsBelowTheLastLine() {
        QFETCH(QByteArray, section);
        QFETCH(int, lastLine);
        QTemporaryDir folder;
        // Language_ID=1 picks the second language, which the check below expects to be named
        // Chinese. The language file itself is written only when the row gives a section.
        WriteFile(folder, QStringLiteral("SysInfo.Ini"), "[SysInfo]\nLanguage_ID=1\n");
        if (!section.isEmpty())
            WriteFile(folder, QStringLiteral("Chinese.Ini"), "[fFrmAbout]\n" + section);
        TfMaindb db(folder.path() + QLatin1Char('/'));
        QCOMPARE(db.Settings.LanguageName, QStringLiteral("Chinese"));
        TfFrmAbout box(db);
        box.show();
        const QLabel* last = Line(box, lastLine);
        QCOMPARE(box.height(), last->y() + last->height() + 55);
        if (lastLine == 5) QCOMPARE(box.height(), 118 + last->height() + 55);
        QCOMPARE(box.width(), 442);
    }

    // Even with the first language the box reads its language file, on every showing.
    void linesTranslatedButCaptionIsTheProductName() {
        QTemporaryDir folder;
        WriteFile(folder, QStringLiteral("English.Ini"),
                  "[fFrmAbout]\nfFrmAbout.Caption=About\nlStr1.Caption=Two-way radio\n");
        TfMaindb db(folder.path() + QLatin1Char('/'));
        QCOMPARE(db.Settings.LanguageIndex, 0);
        TfFrmAbout box(db);
        box.show();
        QCOMPARE(box.windowTitle(), QStringLiteral("ZP-407NE"));
        QCOMPARE(Line(box, 1)->text(), QStringLiteral("Two-way radio"));
        QCOMPARE(Line(box, 2)->text(), QStringLiteral("2"));
        QVERIFY(!box.findChild<QLabel*>(QStringLiteral("ImApp"))->pixmap().isNull());

        box.hide();
        WriteFile(folder, QStringLiteral("English.Ini"), "[fFrmAbout]\nlStr2.Caption=Second\n");
        box.show();
        QCOMPARE(Line(box, 2)->text(), QStringLiteral("Second"));
    }

    // A line longer than the designed box widens it: every line shows whole.
    void longLinesShowWhole() {
        // One long line is Latin text and the other is multi-byte UTF-8. Each one's advance must
        // fit its label's contents, every label must end inside the box, and the box must grow
        // past 442.
        QTemporaryDir folder;
        WriteFile(folder, QStringLiteral("English.Ini"),
                  "[fFrmAbout]\nlStr4.Caption=Copyright (C) 2026 the ZP-407NE programming software "
                  "developers and friends\nlStr9.Caption=\xe7\x89\x88\xe6\x9d\x83\xe6\x89\x80"
                  "\xe6\x9c\x89 (C) 2026 ZP-407NE \xe5\x86\x99\xe9\xa2\x91\xe8\xbd\xaf"
                  "\xe4\xbb\xb6\xe5\xbc\x80\xe5\x8f\x91\xe8\x80\x85\n");
        TfMaindb db(folder.path() + QLatin1Char('/'));
        TfFrmAbout box(db);
        box.show();
        for (int number = 1; number <= 9; ++number) {
            const QLabel* line = Line(box, number);
            const int text = line->fontMetrics().horizontalAdvance(line->text());
            QVERIFY2(text <= line->contentsRect().width(), qPrintable(line->text()));
            QVERIFY(line->geometry().right() < box.width());
        }
        QVERIFY(box.width() > 442);
    }

    void anyMousePressCloses_data() {
        // An empty target presses on the form itself at (10, 200). Otherwise the press lands at
        // (2, 2) inside the named label. The button is stored as an int and cast back when
        // pressed.
        QTest::addColumn<QString>("target"); // empty: the form itself
        QTest::addColumn<int>("button");
        QTest::newRow("left on a label") << QStringLiteral("lStr3") << int(Qt::LeftButton);
        QTest::newRow("right on a label") << QStringLiteral("lStr9") << int(Qt::RightButton);
        QTest::newRow("left on the form") << QString() << int(Qt::LeftButton);
    }
    void anyMousePressCloses() {
        QFETCH(QString, target);
        QFETCH(int, button);
        QTemporaryDir folder;
        TfMaindb db(folder.path() + QLatin1Char('/'));
        TfFrmAbout box(db);
        box.show();
        QWidget* widget = target.isEmpty() ? &box : box.findChild<QWidget*>(target);
        const QPoint where = target.isEmpty() ? QPoint(10, 200) : QPoint(2, 2);
        QTest::mousePress(widget, Qt::MouseButton(button), {}, where);
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(TstAbout)
#include "tst_about.moc"
