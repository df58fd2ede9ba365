/*
 * Tests TranslateForm, which rewrites a widget tree's texts from the chosen language's INI file,
 * along with the TfSetLanguage dialog that picks the language, TQtTranslations::Load for Qt's own
 * texts, and the shipped language files. Before each test, init points fresh settings at a new
 * temporary folder, selects Deutsch as the second language, writes GermanFile as Deutsch.Ini and
 * builds a form with one control of each translated kind; cleanup destroys both afterwards.
 * Controls are found by object name, the same name the file's keys begin with, under a section
 * named after the form. Tests that need other files overwrite them with WriteFile before acting.
 */
#include "core/IniFile.h"
#include "core/Settings.h"
#include "ui/setup/SetLanguage.h"
#include "widgets/QtTranslations.h"
#include "widgets/TranslateForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Window translation from the language file, and the language dialog.
class TstTranslate : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after every test function, so each test starts from the
    // German file and an untranslated form.
    void init();
    void cleanup();

    void translatesOnlyWhenAsked_data();
    void translatesOnlyWhenAsked();
    void translatesEveryKind();
    void listTags();
    void comboBoxKeepsSelection();
    void fileEncodings_data();
    void fileEncodings();

    void dialogShowsDefaultLists_data();
    void dialogShowsDefaultLists();
    void dialogChoice_data();
    void dialogChoice();
    void dialogShownNameWithoutFile();
    void dialogCaptionsFromShownNames();

    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();
    void windowsNamedAfterTheirCommands_data();
    void windowsNamedAfterTheirCommands();

private:
    // Held by pointer so that init can make a new temporary folder for each test and cleanup can
    // remove it.
    std::unique_ptr<QTemporaryDir> Dir;
    TSettings Settings;
    // Owns the test form; every control is a child of it and is deleted with it.
    std::unique_ptr<QWidget> Form;

    void WriteFile(const QString& name, const QByteArray& bytes);
    void BuildForm();
    // Null when no child of that type has the name.
    template <class T> T* Find(const QString& name) const { return Form->findChild<T*>(name); }
    // The dialog's language radio buttons are named cxLang0, cxLang1 and so on, in list order.
    QRadioButton* Radio(const TfSetLanguage& dialog, int i) const {
        return dialog.findChild<QRadioButton*>(QStringLiteral("cxLang%1").arg(i));
    }
};

// A window with one control of each translated kind; Deutsch.Ini translates most of them.
const QByteArray GermanFile = "[fOther]\n"
                              "lName.Caption=wrong section\n"
                              "[fTest]\n"
                              "fTest.Caption=Testformular\n"
                              "lName.Caption=Name DE\n"
                              "btnOk.Caption=\n"
                              "cxBeep.Caption=Piepton\n"
                              "cxWide.Caption=Breit\n"
                              "cxBox.Caption=Kasten\n"
                              "tsTwo.Caption=Zwei\n"
                              "cxAll.0=Aus\n"
                              "cxAll.1=Ein\n"
                              "cxFirst.0=Aus\n"
                              "cxFirst.1=eins\n"
                              "cxNone.0=X\n"
                              "lbAll.0=A\n"
                              "lbAll.1=B\n"
                              "lbNone.0=Y\n"
                              "vlInfo.1=Wert 1\n"
                              "vlInfo.2=Wert 2\n"
                              "N1.Caption=&Datei\n"
                              "nNew.Caption=&Neu\n"
                              "nNew.Hint=Neue Datei\n"
                              "tbPlain.Caption=Schlicht\n"
                              "tbPlain.Hint=Schlichter Hinweis\n";

void TstTranslate::init() {
    Dir = std::make_unique<QTemporaryDir>();
    // Reset to defaults so that a value set by an earlier test, such as LanguageIndex, does not
    // carry over.
    Settings = TSettings();
    // Portable places under the temporary folder, so the language files written below are the ones
    // the tests read.
    Settings.Places = TFilePlaces::Portable(Dir->path() + QLatin1Char('/'));
    // Index 1, the second language, is translated without forcing, as translatesOnlyWhenAsked
    // checks.
    Settings.LanguageIndex = 1;
    Settings.LanguageName = QStringLiteral("Deutsch");
    Settings.LanguageMenuVisible = true;
    WriteFile("Deutsch.Ini", GermanFile);
    BuildForm();
}

void TstTranslate::cleanup() {
    // The form goes first, then the folder together with every file written into it.
    Form.reset();
    Dir.reset();
}

void TstTranslate::WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(Dir->filePath(name));
    // Truncate replaces any earlier contents, so a test can swap the German file for its own; a
    // failing check here returns only from this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns its argument, so a control can be built, named and kept in one expression; the name is
// what keys such as lName.Caption refer to.
template <class T> T* Named(const QString& name, T* component) {
    component->setObjectName(name);
    return component;
}

QComboBox* Combo(const QString& name, int tag, const QStringList& items, QWidget* parent) {
    auto* combo = Named(name, new QComboBox(parent));
    // The tag decides which items are translated: listTags shows tag 0 translating every item that
    // has a key, -3 only the first item, and -2 none.
    combo->setProperty("tag", tag);
    combo->addItems(items);
    return combo;
}

QListWidget* List(const QString& name, int tag, const QStringList& items, QWidget* parent) {
    auto* list = Named(name, new QListWidget(parent));
    // Lists read the tag as combo boxes do: 0 translates by key, and -2 keeps every item.
    list->setProperty("tag", tag);
    list->addItems(items);
    return list;
}

void TstTranslate::BuildForm() {
    Form = std::make_unique<QWidget>();
    QWidget* form = Form.get();
    // The object name selects the [fTest] section, so the lName key under [fOther] must not apply.
    form->setObjectName("fTest");
    form->setWindowTitle("Test form");
    Named("lName", new QLabel("Name", form));
    Named("btnOk", new QPushButton("&Ok", form));
    Named("cxBeep", new QCheckBox("Beep", form));
    Named("cxWide", new QRadioButton("Wide", form));
    Named("cxBox", new QGroupBox("Box", form));
    // Tab pages are translated by their own object names, tsOne and tsTwo, not by the tab widget's
    // name.
    auto* tabs = Named("pcPages", new QTabWidget(form));
    tabs->addTab(Named("tsOne", new QWidget), "One");
    tabs->addTab(Named("tsTwo", new QWidget), "Two");
    Combo("cxAll", 0, {"Off", "On", "Auto"}, form);
    Combo("cxFirst", -3, {"Off", "1", "2"}, form);
    Combo("cxNone", -2, {"COM1", "COM2"}, form);
    List("lbAll", 0, {"a", "b"}, form);
    List("lbNone", -2, {"x"}, form);

    // A value list: keys vlInfo.1 and vlInfo.2, counted from 1, fill column 1 of rows 0 and 1; row
    // 1 starts with no item, and row 2 has no key, so it keeps v3.
    auto* values = Named("vlInfo", new QTableWidget(3, 2, form));
    values->setProperty("valueList", true);
    values->setItem(0, 1, new QTableWidgetItem("v1"));
    values->setItem(2, 1, new QTableWidgetItem("v3"));

    auto* menu = Named("N1", new QMenu("&File", form));
    auto* action = Named("nNew", menu->addAction("&New"));
    action->setStatusTip("New file");
    auto* plain = Named("tbPlain", new QToolButton(form));
    plain->setText("Plain");
    plain->setToolTip("Plain hint");
    // tbNew has no key of its own and shows the translated action's text without the ampersand.
    auto* shared = Named("tbNew", new QToolButton(form));
    shared->setDefaultAction(action);
}

void TstTranslate::translatesOnlyWhenAsked_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("translated");
    // TranslateForm returns whether it translated: the first language only when forced, the second
    // always.
    QTest::newRow("first language keeps the built-in texts") << 0 << false << false;
    QTest::newRow("first language, forced") << 0 << true << true;
    QTest::newRow("second language") << 1 << false << true;
}

void TstTranslate::translatesOnlyWhenAsked() {
    QFETCH(int, index);
    QFETCH(bool, force);
    QFETCH(bool, translated);
    Settings.LanguageIndex = index;
    QCOMPARE(TranslateForm(Form.get(), Settings, force), translated);
    QCOMPARE(Form->windowTitle(), translated ? "Testformular" : "Test form");
    QCOMPARE(Find<QLabel>("lName")->text(), translated ? "Name DE" : "Name");
}

void TstTranslate::translatesEveryKind() {
    QVERIFY(TranslateForm(Form.get(), Settings, false));
    QCOMPARE(Form->windowTitle(), QString("Testformular"));
    QCOMPARE(Find<QLabel>("lName")->text(), QString("Name DE"));
    QCOMPARE(Find<QPushButton>("btnOk")->text(), QString("")); // present but empty
    QCOMPARE(Find<QCheckBox>("cxBeep")->text(), QString("Piepton"));
    QCOMPARE(Find<QRadioButton>("cxWide")->text(), QString("Breit"));
    QCOMPARE(Find<QGroupBox>("cxBox")->title(), QString("Kasten"));

    const auto* tabs = Find<QTabWidget>("pcPages");
    QCOMPARE(tabs->tabText(0), QString("One")); // no key
    QCOMPARE(tabs->tabText(1), QString("Zwei"));

    const auto* values = Find<QTableWidget>("vlInfo");
    QCOMPARE(values->item(0, 1)->text(), QString("Wert 1"));
    // Row 1 had no item before translation, so translation has to create one.
    QVERIFY(values->item(1, 1));
    QCOMPARE(values->item(1, 1)->text(), QString("Wert 2"));
    QCOMPARE(values->item(2, 1)->text(), QString("v3"));
    QVERIFY(!values->item(0, 0)); // the key column stays

    QCOMPARE(Find<QMenu>("N1")->title(), QString("&Datei"));
    const auto* action = Find<QAction>("nNew");
    QCOMPARE(action->text(), QString("&Neu"));
    QCOMPARE(action->statusTip(), QString("Neue Datei"));
    // The Hint key sets the tool tip as well as the status tip.
    QCOMPARE(action->toolTip(), QString("Neue Datei"));
    QCOMPARE(Find<QToolButton>("tbNew")->text(), QString("Neu")); // shows the action
    QCOMPARE(Find<QToolButton>("tbPlain")->text(), QString("Schlicht"));
    QCOMPARE(Find<QToolButton>("tbPlain")->toolTip(), QString("Schlichter Hinweis"));
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void TstTranslate::listTags() {
    QVERIFY(TranslateForm(Form.get(), Settings, false));
    // cxAll.2 is missing, so Auto stays; cxFirst.1 exists, yet only the first item is translated;
    // cxNone.0 exists, yet nothing is.
    QCOMPARE(Items(Find<QComboBox>("cxAll")), QStringList({"Aus", "Ein", "Auto"}));
    QCOMPARE(Items(Find<QComboBox>("cxFirst")), QStringList({"Aus", "1", "2"}));
    QCOMPARE(Items(Find<QComboBox>("cxNone")), QStringList({"COM1", "COM2"}));
    QCOMPARE(Items(Find<QListWidget>("lbAll")), QStringList({"A", "B"}));
    QCOMPARE(Items(Find<QListWidget>("lbNone")), QStringList({"x"}));
}

void TstTranslate::comboBoxKeepsSelection() {
    auto* combo = Find<QComboBox>("cxAll");
    // Selected before the spies are made, so only the changes made by translation are counted.
    combo->setCurrentIndex(1);
    QSignalSpy indexChanges(combo, &QComboBox::currentIndexChanged);
    QSignalSpy textChanges(combo, &QComboBox::currentTextChanged);
    QVERIFY(TranslateForm(Form.get(), Settings, false));
    QCOMPARE(combo->currentIndex(), 1);
    // The current item's text is replaced in place and the index is kept.
    QCOMPARE(combo->currentText(), QString("Ein"));
    QCOMPARE(indexChanges.count(), 0); // no change handler takes it for the user's choice
    QCOMPARE(textChanges.count(), 0);
}

void TstTranslate::fileEncodings_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("caption");
    // A non-Latin caption, given as UTF-8 bytes so that the source file's own encoding does not
    // matter.
    const QString chinese = QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D\xE7\xA7\xB0");
    // These rows use CRLF line endings, unlike the Latin-1 row's LF.
    const QString text = "[fTest]\r\nlName.Caption=" + chinese + "\r\n";
    // The UTF-8 byte order mark, placed in front of the same text.
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8() << chinese;
    QTest::newRow("UTF-8 without BOM") << text.toUtf8() << chinese;
    QByteArray gb18030 = QStringEncoder("GB18030").encode(text);
    // The GB18030 bytes must differ from the UTF-8 ones, or that row would test nothing new.
    QVERIFY(gb18030 != text.toUtf8());
    QTest::newRow("GB18030") << gb18030 << chinese;
    // These bytes are not valid UTF-8, and the expected caption is the text as Latin-1 reads them.
    QTest::newRow("Latin-1") << QByteArray("[fTest]\nlName.Caption=Gr\xFC\xDF\x65\n")
                             << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F\x65");
}

void TstTranslate::fileEncodings() {
    QFETCH(QByteArray, file);
    QFETCH(QString, caption);
    // Replaces the German file from init with this row's bytes.
    WriteFile("Deutsch.Ini", file);
    QVERIFY(TranslateForm(Form.get(), Settings, false));
    QCOMPARE(Find<QLabel>("lName")->text(), caption);
}

void TstTranslate::dialogShowsDefaultLists_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("checked"); // -1: none
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 1;
    // An index past the visible buttons leaves every button unchecked.
    QTest::newRow("beyond the buttons") << 3 << -1;
}

void TstTranslate::dialogShowsDefaultLists() {
    QFETCH(int, index);
    QFETCH(int, checked);
    Settings.LanguageIndex = index;
    Settings.LanguageName = "English"; // no English.Ini: built-in texts
    TfSetLanguage dialog(Settings);
    QCOMPARE(dialog.objectName(), QString("fSetLanguage"));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Language File Setup"));
    // Without SysInfo.Ini two languages are listed, and the third button is hidden and empty.
    const QStringList captions = {"English", "Chinese", ""};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Radio(dialog, i)->isVisible(), i < 2);
        QCOMPARE(Radio(dialog, i)->text(), captions[i]);
        QCOMPARE(Radio(dialog, i)->isChecked(), i == checked);
    }
    // Showing the dialog by itself changes nothing.
    QVERIFY(!dialog.Changed());
}

void TstTranslate::dialogChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("changed");
    QTest::newRow("another language") << 1 << "btnOk" << true;
    QTest::newRow("the same language") << 0 << "btnOk" << false;
    QTest::newRow("cancelled") << 1 << "btnCancel" << false;
}

void TstTranslate::dialogChoice() {
    QFETCH(int, choice);
    QFETCH(QString, button);
    QFETCH(bool, changed);
    Settings.LanguageIndex = 0;
    Settings.LanguageName = "English";
    TfSetLanguage dialog(Settings);
    dialog.show();
    // Select a button, then press OK or Cancel; either one hides the dialog.
    Radio(dialog, choice)->click();
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Changed(), changed);
    // Only OK with a different language writes the index and the name back to Settings.
    QCOMPARE(Settings.LanguageIndex, changed ? 1 : 0);
    QCOMPARE(Settings.LanguageName, changed ? "Chinese" : "English");
}

void TstTranslate::dialogShownNameWithoutFile() {
    // The Language key lists two languages, but the display names for English list three, so
    // Deutsch appears only as a display name.
    WriteFile("SysInfo.Ini",
              "[SysInfo]\nLanguage=English|Chinese\nEnglish=English|Chinese|Deutsch\n");
    Settings.LanguageIndex = 0;
    Settings.LanguageName = "English";
    TfSetLanguage dialog(Settings);
    dialog.show();
    QRadioButton* third = Radio(dialog, 2);
    QVERIFY(third->isVisible());
    QCOMPARE(third->text(), QString("Deutsch"));
    // A name with no entry in the Language list is shown but cannot be chosen.
    QVERIFY(!third->isEnabled());
    third->setChecked(true); // even when chosen, OK keeps the language
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    QVERIFY(!dialog.Changed());
    QCOMPARE(Settings.LanguageIndex, 0);
    QCOMPARE(Settings.LanguageName, QString("English"));
}

void TstTranslate::dialogCaptionsFromShownNames() {
    // The display names for the current language, Deutsch, come from its own key in SysInfo.Ini.
    WriteFile("SysInfo.Ini", "[SysInfo]\nDeutsch=Englisch|Chinesisch\n");
    WriteFile("Deutsch.Ini", "[fSetLanguage]\n"
                             "fSetLanguage.Caption=Sprache einstellen\n"
                             "cxSels.Caption=Sprache\n"
                             "cxLang0.Caption=wrong\n"
                             "btnOk.Caption=&OK\n");
    // Settings still select Deutsch, at index 1, from init.
    TfSetLanguage dialog(Settings);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Sprache einstellen"));
    QCOMPARE(dialog.findChild<QGroupBox*>("cxSels")->title(), QString("Sprache"));
    QCOMPARE(dialog.findChild<QPushButton*>("btnOk")->text(), QString("&OK"));
    // Radio captions come from SysInfo.Ini, not from cxLang0.Caption in the language file.
    QCOMPARE(Radio(dialog, 0)->text(), QString("Englisch"));
    QCOMPARE(Radio(dialog, 1)->text(), QString("Chinesisch"));
    QVERIFY(Radio(dialog, 1)->isChecked());
}

// Qt's own texts (here a message box's buttons) follow the shipped language files, also when the
// language changes back.
void TstTranslate::qtTextsFollowTheLanguage_data() {
    QTest::addColumn<QStringList>("languages"); // chosen one after the other; the last counts
    QTest::addColumn<QString>("yes");
    QTest::newRow("Chinese") << QStringList{"Chinese"} << QStringLiteral("是(&Y)");
    QTest::newRow("back to English") << QStringList{"Chinese", "English"} << QStringLiteral("&Yes");
}
void TstTranslate::qtTextsFollowTheLanguage() {
    QFETCH(QStringList, languages);
    QFETCH(QString, yes);
    for (const QString& language : languages) {
        const QString file = language + QStringLiteral(".Ini");
        // QFile::copy does not overwrite an existing file, so any copy left by an earlier row or
        // loop pass is removed first.
        QFile::remove(Dir->filePath(file));
        // ZP_LANGUAGE_FILES is a string literal joined to the slash at compile time, naming the
        // folder of the shipped language files.
        QVERIFY(QFile::copy(QStringLiteral(ZP_LANGUAGE_FILES "/") + file, Dir->filePath(file)));
        Settings.LanguageName = language;
        // Loaded once per language in turn; the check below sees only the state after the last
        // load.
        TQtTranslations::Load(Settings);
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    // A message box built after loading shows its Yes button in the last language loaded.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
}

// The shipped files caption the batch and VFO windows after the menu commands that open them,
// as the channel edit window is, so no two windows look alike.
void TstTranslate::windowsNamedAfterTheirCommands_data() {
    QTest::addColumn<QString>("file");
    for (const char* file : {"English.Ini", "Chinese.Ini"})
        QTest::newRow(file) << QString::fromLatin1(file);
}
void TstTranslate::windowsNamedAfterTheirCommands() {
    QFETCH(QString, file);
    // Reads the shipped file directly, not a copy in the temporary folder.
    const TIniFile ini(QStringLiteral(ZP_LANGUAGE_FILES "/") + file);
    QSet<QString> captions;
    const std::pair<const char*, const char*> windows[] = {
        {"fBatch", "nBatch"}, {"fFreqEdit", "nFreq"}, {"fChsEdit", "nChEdit"}};
    for (const auto& [form, menuItem] : windows) {
        // An absent key reads as an empty string.
        const QString caption = ini.ReadString(form, form + QStringLiteral(".Caption"), QString());
        // The caption of the menu command, taken from the main window's section.
        QString command = ini.ReadString(QStringLiteral("fMainFrm"),
                                         menuItem + QStringLiteral(".Caption"), QString());
        // The menu's mnemonic: "&Batch" or "批量(&B)".
        command.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).remove(QLatin1Char('&'));
        // Each window's caption must equal its command once the mnemonic is removed.
        QCOMPARE(caption, command);
        captions.insert(caption);
    }
    // Three distinct captions are required; two empty or equal captions would collapse into one
    // entry in the set and fail this check.
    QCOMPARE(captions.size(), 3);
}

QTEST_MAIN(TstTranslate)
#include "tst_translate.moc"
