/*
 * Tests the platform's user-interface layer. They cover decoding message-box style flags into
 * buttons, icon and default answer, and turning pipe-separated file filters into Qt's form. They
 * also check preparing a QFileDialog from a FileDialogRequest, converting OLE colours, and the
 * scripted service that answers dialogs and pop-up menus for the tests. Further tests show that a
 * real modal loop fails at once, and that KeptAboveOwnWindows lends a dialog the stays-on-top hint
 * only while it lives. The dialog tests read the prepared widget's state back, and the scripted
 * tests queue answers before the call that uses them.
 */
#include "platform/ui/Ui.h"
#include "platform/ui/QtUi.h"

#include "ModalLoopWatch.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// A style is the bitwise OR of a button set, an icon and a default-button flag, and each decoder
// pulls its own field back out; a style without a default flag reads as default button 1.
TEST(Ui, StyleFlagsDecodeIntoButtonsIconAndDefault)
{
    const int32_t style = platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton2;
    EXPECT_EQ(platform::msgButtons(style), platform::vbYesNoCancel);
    EXPECT_EQ(platform::msgIcon(style), platform::vbQuestion);
    EXPECT_EQ(platform::msgDefaultButton(style), 2);
    EXPECT_EQ(platform::msgDefaultButton(platform::vbOKOnly), 1);
}

// The buttons a style shows and the one that is its default, as the Qt
// service shows them and the tests' own services answer for the user.
TEST(Ui, AStyleShowsItsButtonsInOrderAndItsDefaultButtonAnswers)
{
    using namespace platform;
    using Answers = std::vector<int32_t>;
    // answers lists the return codes in the order the buttons appear, and defaultAnswer is the
    // code of the default button. A default past the last button falls to the last one, so vbYesNo
    // with vbDefaultButton3 gives vbNo. A button set the decoder does not know shows OK alone.
    const struct {
        const char* what;
        int32_t style;
        Answers answers;
        int32_t defaultAnswer;
    } cases[] = {
        {"OK only", vbOKOnly | vbInformation, {vbOK}, vbOK},
        {"OK, Cancel", vbOKCancel, {vbOK, vbCancel}, vbOK},
        {"Abort, Retry, Ignore", vbAbortRetryIgnore | vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort},
        {"Yes, No, Cancel", vbYesNoCancel | vbQuestion, {vbYes, vbNo, vbCancel}, vbYes},
        {"Yes, No", vbYesNo, {vbYes, vbNo}, vbYes},
        {"Retry, Cancel", vbRetryCancel | vbExclamation, {vbRetry, vbCancel}, vbRetry},
        {"second default", vbOKCancel | vbDefaultButton2, {vbOK, vbCancel}, vbCancel},
        {"second default of three", vbYesNoCancel | vbDefaultButton2, {vbYes, vbNo, vbCancel}, vbNo},
        {"third default", vbAbortRetryIgnore | vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore},
        {"default past the last of two", vbYesNo | vbDefaultButton3, {vbYes, vbNo}, vbNo},
        {"default past the only one", vbOKOnly | vbDefaultButton2, {vbOK}, vbOK},
        {"unknown button set", 6 | vbDefaultButton2, {vbOK}, vbOK},
        {"unknown button set, last value", 15 | vbQuestion, {vbOK}, vbOK},
    };
    // SCOPED_TRACE adds the case's name to any failure inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(msgAnswers(c.style), c.answers);
        EXPECT_EQ(msgDefaultAnswer(c.style), c.defaultAnswer);
    }
}

// A CR LF pair and a lone CR each become one LF, so "a\r\n\r\nb\rc" turns into "a\n\nb\nc".
TEST(Ui, LineBreaksBecomeNewlinesOnlyForDisplay)
{
    EXPECT_EQ(platform::displayText("a\r\n\r\nb\rc"), QStringLiteral("a\n\nb\nc"));
}

// Each filter shows its description and the patterns it applies, named once
// whether or not the description names them itself.
TEST(Ui, FileFiltersTranslateToQtForm)
{
    // A pipe filter alternates description and patterns. Qt's form is "description (patterns)",
    // with filters joined by ";;" and semicolons between patterns turned into spaces. A pattern
    // list already in the description is not repeated but moved to its end: "etb file (*.etb) 8192
    // byte" shows "etb file 8192 byte (*.etb)". "(old)" is not a pattern list, so it stays and
    // "(*.BIN)" is added.
    const struct {
        const char* pipeFilter;
        const char* shown;
    } cases[] = {
        {"stp file (*.stp)|*.stp", "stp file (*.stp)"},
        {"Excel file (*.xlsx)|*.xlsx", "Excel file (*.xlsx)"},
        {"sek file (*.sek) |*.sek", "sek file (*.sek)"},
        {"Table files|*.etb", "Table files (*.etb)"},
        {"All files (*.*)|*.*", "All files (*.*)"},
        {"Tables|*.etb;*.stg", "Tables (*.etb *.stg)"},
        {"Table (*.etb)|*.etb;*.stg|All|*.*", "Table (*.etb *.stg);;All (*.*)"},
        {"etb file (*.etb) 8192 byte|*.etb", "etb file 8192 byte (*.etb)"},
        {"Notes (old)|*.BIN", "Notes (old) (*.BIN)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipeFilter);
        EXPECT_EQ(platform::qtFileFilter(QLatin1String(c.pipeFilter)).toStdString(), c.shown);
    }
}

TEST(Ui, FileDialogsOpenWithTheRequestedFilterAndFile)
{
    QTemporaryDir dir;
    const QString filter = QStringLiteral("etb file (*.etb) 8192 byte|*.etb|stg file (*.stg) 65536 byte|*.stg");
    const QStringList filters = platform::qtFileFilters(filter);
    ASSERT_EQ(filters.size(), 2);
    struct Case {
        int index;
        QString selected;
    };
    // filterIndex counts from 1, so 1 and 2 select the first and second filter, while 0 and the
    // out-of-range 3 fall back to the first.
    const Case cases[] = {{1, filters[0]}, {2, filters[1]}, {0, filters[0]}, {3, filters[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Save file");
        request.filter = filter;
        request.filterIndex = c.index;
        request.initialFolder = dir.path();
        request.fileName = QStringLiteral("DEMO.stg");
        request.defaultSuffix = QStringLiteral("STG");
        platform::prepareFileDialog(dialog, QFileDialog::AcceptSave, request);
        EXPECT_EQ(dialog.windowTitle(), request.title);
        EXPECT_EQ(dialog.nameFilters(), filters);
        EXPECT_EQ(dialog.selectedNameFilter(), c.selected);
        // Both folders are compared through canonicalFilePath so that a temporary path reached
        // through a link still matches.
        EXPECT_EQ(QFileInfo(dialog.directory().path()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("STG"));
        ASSERT_EQ(dialog.selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().first()).fileName(), QStringLiteral("DEMO.stg"));
    }
}

// A save with a default suffix: the dialog asks about writing over the name
// with the suffix, which is the name it answers. Qt's own dialog adds the
// suffix before it asks; a desktop's dialog asks about the name as typed.
TEST(Ui, ASaveDialogAsksAboutTheNameWithItsDefaultSuffix)
{
    // report.txt exists before the dialog is prepared, so saving it would ask about writing over
    // it.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("report.txt"));
    // Opening for writing creates an empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(existing).open(QIODevice::WriteOnly);
    QFileDialog dialog;
    platform::FileDialogRequest request;
    request.initialFolder = dir.path();
    request.fileName = QStringLiteral("report");
    request.defaultSuffix = QStringLiteral("txt");
    platform::prepareFileDialog(dialog, QFileDialog::AcceptSave, request);
    // The caller did not ask for Qt's own dialog here: a default suffix with overwrite
    // confirmation is enough for prepareFileDialog to choose it.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    // The name "report" plus the default suffix "txt" resolves to the file that already exists.
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().first()).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

// What a request asks of a dialog beyond its files: what it takes and asks,
// its captions and where it opens.
TEST(Ui, AFileDialogTakesAsksAndShowsWhatTheRequestSays)
{
    using platform::DialogPlacement;
    {
        QFileDialog dialog;
        // With an empty request, open mode wants an existing file, follows links and hides hidden
        // files. Nothing in it needs Qt's own dialog.
        platform::prepareFileDialog(dialog, QFileDialog::AcceptOpen, {});
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontResolveSymlinks));
        EXPECT_FALSE(dialog.filter().testFlag(QDir::Hidden));
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog)); // nothing a desktop's dialog can't do
    }
    {
        QFileDialog dialog;
        // Each flag inverted from its default maps to the matching Qt file mode, option or
        // directory filter.
        platform::prepareFileDialog(dialog, QFileDialog::AcceptOpen,
                                    {.mustExist = false, .resolveLinks = false, .showHidden = true});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontResolveSymlinks));
        EXPECT_TRUE(dialog.filter().testFlag(QDir::Hidden));
    }
    {
        QFileDialog dialog;
        platform::prepareFileDialog(dialog, QFileDialog::AcceptSave,
                                    {.defaultSuffix = QStringLiteral("txt"), .confirmOverwrite = false});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
    {
        QFileDialog dialog;
        // Custom captions and a placement are things a desktop's dialog cannot be given, so this
        // request switches to Qt's own dialog.
        platform::prepareFileDialog(dialog, QFileDialog::AcceptOpen,
                                    {.acceptLabel = QStringLiteral("Load"),
                                     .fileNameLabel = QStringLiteral("Table:"),
                                     .placement = DialogPlacement::RightBottom});
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Load"));
        EXPECT_EQ(dialog.labelText(QFileDialog::FileName), QStringLiteral("Table:"));
        dialog.show(); // not modal: placed as it is shown
        const QSize area = dialog.screen()->availableGeometry().size();
        // The expected position comes from placedAt with the screen's available size and the
        // dialog's frame size. The check against the origin shows the dialog was actually moved.
        EXPECT_EQ(dialog.pos(), platform::placedAt(DialogPlacement::RightBottom, area, dialog.frameGeometry().size()));
        EXPECT_NE(dialog.pos(), QPoint(0, 0));
        dialog.hide();
    }
}

#include "platform/ui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

// Stored colours are 0x00BBGGRR, so 0x000080FF has red FF, green 80 and blue 00. A value with the
// high bit 0x80000000 set names a system colour, read from the active group of the application
// palette.
TEST(SystemColors, StoredColoursAreBlueGreenRedAndSystemColoursFollowThePalette)
{
    EXPECT_EQ(platform::oleColor(0x00FF0000), QColor(0, 0, 255)); // blue, not red
    EXPECT_EQ(platform::oleColor(0x000080FF), QColor(255, 128, 0));
    EXPECT_EQ(platform::toOleColor(QColor(255, 128, 0)), 0x000080FFu);
    EXPECT_EQ(platform::oleColor(0x8000000D), QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(platform::oleColor(0x80000005), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

#include "ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

TEST(Ui, TheSuitesOwnDialogsAreDrivenByTheTestLikeAUser)
{
    QDialog dialog;
    dialog.setWindowTitle("Choose");
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    // The scripted service calls this answer while the dialog is shown, and the answer types and
    // clicks as a user would. runDialog then returns whatever result the dialog ended with.
    testsupport::scriptedUi().answerDialog([&](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        QTest::keyClicks(edit, "table 3");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(platform::ui().runDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("table 3"));
    EXPECT_FALSE(dialog.isVisible());
    // Each run is recorded with the dialog's window title.
    EXPECT_EQ(testsupport::scriptedUi().calls().back().title, QStringLiteral("Choose"));

    // An answer that does nothing leaves the dialog to be closed without accept, so runDialog
    // returns Rejected.
    testsupport::scriptedUi().answerDialog([](QDialog&) {}); // closed without a choice
    EXPECT_EQ(platform::ui().runDialog(dialog), QDialog::Rejected);
}

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <gtest/gtest-spi.h>

// EXPECT_NONFATAL_FAILURE passes only if its statement raises exactly one non-fatal failure whose
// message contains the given text.
TEST(Ui, ATestThatEntersARealModalLoopFailsAtOnceAndTheLoopEnds)
{
    // Each would wait for a user for ever; the test main's watch fails the
    // test, names the widget and closes it.
    EXPECT_NONFATAL_FAILURE(
        {
            QMessageBox box(QMessageBox::Warning, "Save", "Save the table?", QMessageBox::Yes | QMessageBox::No);
            box.exec();
        },
        "real modal loop: QMessageBox");
    // Once the watch closes the menu, exec returns no action.
    EXPECT_NONFATAL_FAILURE(
        {
            QMenu menu;
            menu.addAction("Copy");
            EXPECT_EQ(menu.exec(QPoint(10, 10)), nullptr);
        },
        "real modal loop: QMenu");
    // The programs' own service runs the real loops, so a test never uses it.
    EXPECT_NONFATAL_FAILURE(platform::QtUi().messageBox("Done", platform::vbOKOnly, "Info"), "QMessageBox");
}

TEST(Ui, PopUpMenusAreAnsweredWithTheChosenEntryTriggeredAsByAClick)
{
    // Answers are queued and each popupMenu call takes the next one. An entry is named by its
    // object name, or by its text when it has none, submenus included, and an empty answer
    // dismisses the menu.
    QMenu menu;
    menu.setObjectName("mnuPopup");
    QAction* copy = menu.addAction("&Copy");
    copy->setObjectName("keyCOPY");
    menu.addSeparator();
    QAction* paste = menu.addAction("Paste");
    paste->setEnabled(false);
    QMenu* insert = menu.addMenu("Insert");
    QAction* row = insert->addAction("Row");
    int copies = 0;
    QObject::connect(copy, &QAction::triggered, [&] { ++copies; });
    std::vector<QAction*> told;
    QObject::connect(&menu, &QMenu::triggered, [&](QAction* action) { told.push_back(action); });

    auto& scripted = testsupport::scriptedUi();
    scripted.answerPopupMenu("keyCOPY");
    scripted.answerPopupMenu("Row"); // in a submenu, named by its text
    scripted.answerPopupMenu("");    // dismissed
    EXPECT_EQ(platform::ui().popupMenu(menu, QPoint(5, 5)), copy);
    EXPECT_EQ(platform::ui().popupMenu(menu, QPoint(5, 5)), row);
    EXPECT_EQ(platform::ui().popupMenu(menu, QPoint(5, 5)), nullptr);
    // The chosen action is triggered as by a click. Its own triggered signal fires once, and the
    // menu's triggered signal also reports the submenu's Row.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(told, (std::vector<QAction*>{copy, row}));
    const auto calls = scripted.callsOf(testsupport::UiCall::PopupMenu);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, QStringLiteral("mnuPopup"));
    // The recorded call carries the menu's object name and its top-level entries by object name or
    // text. The separator is left out, and "&Copy" appears as keyCOPY.
    EXPECT_EQ(calls[0].arguments, (QStringList{"keyCOPY", "Paste", "Insert"}));

    // A user cannot click a disabled entry, nor one the menu does not have.
    scripted.answerPopupMenu("Paste");
    // Answering with a disabled entry fails the test with a message naming it disabled, and the
    // call returns no action.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform::ui().popupMenu(menu, QPoint(5, 5)), nullptr), "disabled");
    scripted.answerPopupMenu("Cut");
    EXPECT_NONFATAL_FAILURE(platform::ui().popupMenu(menu, QPoint(5, 5)), "no entry \"Cut\"");
}

// A modal dialog of the service carries the stays-on-top hint while another
// shown window of the program has it, so the window manager cannot open it
// behind that window; the dialog's own flags come back when it ends.
TEST(Ui, AModalDialogIsKeptOnTopWhileAnotherWindowOfTheProgramIs)
{
    // The dialog gets the hint while running if it had the hint itself or if another shown window
    // has it; a hidden window with the hint does not count.
    const struct {
        const char* what;
        bool otherShown;
        bool otherOnTop;
        bool dialogOnTop; // as the dialog was made
        bool keptOnTop;   // while it runs
    } cases[] = {
        {"no window kept on top", true, false, false, false},
        {"a shown window kept on top", true, true, false, true},
        {"a hidden window kept on top", false, true, false, false},
        {"a dialog kept on top of its own", true, false, true, true},
        {"a dialog kept on top of its own, beside one", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget other;
        other.setWindowFlag(Qt::WindowStaysOnTopHint, c.otherOnTop);
        other.setVisible(c.otherShown);
        QDialog dialog;
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, c.dialogOnTop);
        const Qt::WindowFlags made = dialog.windowFlags();
        {
            // The guard adds the hint in its constructor and gives the dialog back the flags it
            // was made with when it ends, as the check after this block shows.
            const platform::KeptAboveOwnWindows above(dialog);
            EXPECT_EQ(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.keptOnTop);
            // Only the stays-on-top flag may differ from the flags the dialog was made with.
            EXPECT_EQ(dialog.windowFlags() & ~Qt::WindowStaysOnTopHint, made & ~Qt::WindowStaysOnTopHint);
        }
        EXPECT_EQ(dialog.windowFlags(), made);
    }
}

TEST(Ui, ADialogThatDeletesItselfOnClosingLeavesNothingToRestore)
{
    QWidget other;
    other.setWindowFlag(Qt::WindowStaysOnTopHint);
    other.show();
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The guard outlives the dialog: closing deletes the dialog once the deferred delete is
    // processed below, so the guard's end must find nothing to restore.
    const platform::KeptAboveOwnWindows above(*dialog);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog->show();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
