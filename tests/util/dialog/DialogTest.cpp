/*
 * Tests the open/save and colour dialog wrappers without showing a dialog. The scripted UI answers
 * each file or colour request and records it, and the tests compare the recorded request (filter,
 * labels, placement, flags) and the wrapper's results. The placement arithmetic and the hook that
 * labels and moves a real QFileDialog are also called directly. Captions and placement given to
 * one wrapper are read back through mDialog, which keeps them across wrappers.
 */
#include "util/dialog/clsDialogColor.h"
#include "util/dialog/clsDialogOpenSave.h"
#include "util/dialog/mDialog.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"

#include <QFileDialog>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using namespace Ostrel7;
using testsupport::errorOf;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

// Display name and pattern, split by a NUL character; the wrapper turns each separator into a
// vertical bar.
const QString kTextFilter = QStringLiteral("Text (*.txt)") + QChar(u'\0') + QStringLiteral("*.txt");

} // namespace

TEST(DialogOpenSave, OffersTheCallersFilterThenAllFiles)
{
    clsDialogOpenSave dlg;
    scriptedUi().answerOpenFile(QString());
    EXPECT_EQ(dlg.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("Open table"), 0), QString());
    scriptedUi().answerOpenFile(QStringLiteral("/data/a.txt"));
    EXPECT_EQ(dlg.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("Open table"), 0, kTextFilter, QStringLiteral("/data"),
                             QStringLiteral("a.txt")),
              QStringLiteral("/data/a.txt"));

    const auto calls = scriptedUi().callsOf(UiCall::OpenFile);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Open table"));
    // The recorded filter is in the title field. With no filter, only All Files is offered, and a
    // caller's filter comes before it.
    EXPECT_EQ(calls[0].title, QStringLiteral("All Files|*.*"));
    EXPECT_EQ(calls[1].title, QStringLiteral("Text (*.txt)|*.txt|All Files|*.*"));
    // The initial folder and file name reach the request as its arguments.
    EXPECT_EQ(calls[1].arguments, (QStringList{QStringLiteral("/data"), QStringLiteral("a.txt")}));
}

TEST(DialogOpenSave, FilterIndexFollowsTheChosenFileAndSurvivesACancel)
{
    clsDialogOpenSave dlg;
    EXPECT_EQ(dlg.FilterIndex(), 0);
    const struct {
        QString answer;
        int32_t expectedIndex;
    } steps[] = {
        {QStringLiteral("/d/a.TXT"), 1},
        {QStringLiteral("/d/a.dat"), 2}, // only "All Files" fits
        {QString(), 2},                  // cancelled: kept
    };
    // The index counts the offered filters from 1 and follows the chosen name's extension in any
    // letter case, so a.TXT gives 1; it is 0 before any dialog.
    for (const auto& s : steps) {
        scriptedUi().answerOpenFile(s.answer);
        EXPECT_EQ(dlg.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("t"), 0, kTextFilter), s.answer);
        EXPECT_EQ(dlg.FilterIndex(), s.expectedIndex) << s.answer.toStdString();
    }
}

// The dialog adds the default extension to a name typed without one, before
// it asks about writing over the file: the caller gets the name asked about.
TEST(DialogOpenSave, TheDialogAddsTheDefaultExtensionAndItsAnswerIsTheResult)
{
    clsDialogOpenSave dlg;
    // Whatever the dialog answers, whether txt was added, another extension kept, or the dialog
    // cancelled, is returned unchanged; the default suffix and the overwrite prompt travel in the
    // request.
    for (const QString& answer : {QStringLiteral("/d/out.txt"), QStringLiteral("/d/out.csv"), QString()}) {
        scriptedUi().answerSaveFile(answer);
        EXPECT_EQ(dlg.OpenDialog(eDLG_SAVE, nullptr, QStringLiteral("Save as"), kDlgOverwritePrompt, kTextFilter,
                                 QStringLiteral("/d"), QStringLiteral("out"), QStringLiteral("txt")),
                  answer);
    }
    const auto calls = scriptedUi().callsOf(UiCall::SaveFile);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].fileRequest.defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(calls[0].fileRequest.confirmOverwrite);
}

// The captions and placement reach the dialog only when the flags ask for the
// hook in its style of dialog; the other flags, whatever the hook.
TEST(DialogOpenSave, TheRequestCarriesWhatTheFlagsAskFor)
{
    using platform::DialogPlacement;
    // Only the hook flag together with the Explorer style brings the captions and placement;
    // resolveLinks stays on unless links are to be kept as themselves.
    const int32_t hooked = kDlgEnableHook | kDlgExplorer;
    const struct {
        const char* what;
        int32_t flags;
        bool captioned;
        bool confirmOverwrite;
        bool mustExist;
        bool resolveLinks;
        bool showHidden;
    } cases[] = {
        {"no flags", 0, false, false, false, true, false},
        {"hook", hooked, true, false, false, true, false},
        {"hook without its style", kDlgEnableHook, false, false, false, true, false},
        {"style without the hook", kDlgExplorer, false, false, false, true, false},
        {"overwrite prompt, file must exist", kDlgOverwritePrompt | kDlgFileMustExist, false, true, true, true, false},
        {"links as themselves, hidden files", hooked | kDlgNoDereferenceLinks | kDlgForceShowHidden, true, false, false,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsDialogOpenSave dlg;
        scriptedUi().answerOpenFile(QString());
        dlg.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("t"), c.flags, QString(), QString(), QString(), QString(), 1,
                       QStringLiteral("Load"), QStringLiteral("Table:"), eDLGPOS_CENTER);
        // Each row opens exactly one dialog, so the last recorded call is the one just made.
        const platform::FileDialogRequest request = scriptedUi().calls().back().fileRequest;
        EXPECT_EQ(request.acceptLabel, c.captioned ? QStringLiteral("Load") : QString());
        EXPECT_EQ(request.fileNameLabel, c.captioned ? QStringLiteral("Table:") : QString());
        EXPECT_EQ(request.placement, c.captioned ? DialogPlacement::Center : DialogPlacement::Default);
        EXPECT_EQ(request.confirmOverwrite, c.confirmOverwrite);
        EXPECT_EQ(request.mustExist, c.mustExist);
        EXPECT_EQ(request.resolveLinks, c.resolveLinks);
        EXPECT_EQ(request.showHidden, c.showHidden);
    }
}

TEST(DialogOpenSave, NoDialogForAnUnknownKindOrAnOverlongInitialFile)
{
    clsDialogOpenSave dlg;
    // Kind 2 is taken as unknown: nothing is asked and the result is empty.
    EXPECT_EQ(dlg.OpenDialog(2, nullptr, QStringLiteral("t"), 0), QString());
    // A 1025-character initial file is refused with an invalid-call error before any request is
    // made, as the empty call record afterwards shows.
    EXPECT_EQ(errorOf([&] {
                  dlg.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("t"), 0, QString(), QString(), QString(1025, u'a'));
              }),
              platform::errInvalidCall)
        << "an initial file beyond the buffer was accepted";
    EXPECT_TRUE(scriptedUi().calls().empty());
    // GetLong hands back the number it is given.
    EXPECT_EQ(dlg.GetLong(12345), 12345);
}

TEST(DialogOpenSave, CaptionsAndPlacementStayForLaterDialogs)
{
    clsDialogOpenSave first, second;
    scriptedUi().answerOpenFile(QString());
    first.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("t"), 0x80020, QString(), QString(), QString(), QString(), 1,
                     QStringLiteral("Load"), QStringLiteral("Table:"), eDLGPOS_RIGHT_BOTTOM);
    // The second wrapper passes no captions, yet its request still shows the first wrapper's,
    // since mDialog keeps them.
    scriptedUi().answerOpenFile(QString());
    second.OpenDialog(eDLG_OPEN, nullptr, QStringLiteral("t"), 0x80020, QString(), QString(), QString(), QString(), 1,
                      QString(), QString(), eDLGPOS_RIGHT_BOTTOM);
    EXPECT_EQ(mDialog::okCaption(), QStringLiteral("Load"));
    EXPECT_EQ(mDialog::labelCaption(), QStringLiteral("Table:"));
    EXPECT_EQ(mDialog::placement(), eDLGPOS_RIGHT_BOTTOM);
    const platform::FileDialogRequest shown = scriptedUi().calls().back().fileRequest;
    EXPECT_EQ(shown.acceptLabel, QStringLiteral("Load"));
    EXPECT_EQ(shown.fileNameLabel, QStringLiteral("Table:"));

    // The hook puts them on the dialog while it opens.
    QFileDialog fileDialog;
    // The non-native dialog is a Qt widget whose labels and position the hook can set and the test
    // can read.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    fileDialog.resize(300, 200);
    // On the init message, the hook puts the stored captions on the dialog and returns 0.
    EXPECT_EQ(mDialog::OpenSaveHookProc(&fileDialog, mDialog::kInitDialog, 0, 0), 0);
    EXPECT_EQ(fileDialog.labelText(QFileDialog::Accept), QStringLiteral("Load"));
    EXPECT_EQ(fileDialog.labelText(QFileDialog::FileName), QStringLiteral("Table:"));
    // On the notify message with the init-done code, the hook moves the dialog to the stored
    // corner and returns -1. Right-bottom places it at the work area's size minus its own 300 by
    // 200.
    EXPECT_EQ(mDialog::OpenSaveHookProc(&fileDialog, mDialog::kNotify, 0, mDialog::kInitDone), -1);
    const QSize area = fileDialog.screen()->availableGeometry().size();
    EXPECT_EQ(fileDialog.pos(), QPoint(area.width() - 300, area.height() - 200));
    EXPECT_EQ(mDialog::OpenSaveHookProc(&fileDialog, 1, 0, 0), 0);
}

TEST(DialogOpenSave, PlacementOnTheWorkArea)
{
    // The centre is the spare room halved and rounded down: (1024-425)/2 = 299 and (738-301)/2 =
    // 218. Right and bottom sit at 599 and 437, and the unknown position 9 lands at the top left.
    const QSize area(1024, 738), dialog(425, 301);
    const struct {
        int32_t position;
        QPoint expected;
    } cases[] = {
        {eDLGPOS_CENTER, {299, 218}},  {eDLGPOS_LEFT_TOP, {0, 0}},         {eDLGPOS_LEFT_BOTTOM, {0, 437}},
        {eDLGPOS_RIGHT_TOP, {599, 0}}, {eDLGPOS_RIGHT_BOTTOM, {599, 437}}, {9, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mDialog::placedAt(c.position, area, dialog), c.expected) << c.position;
}

TEST(DialogColor, ChosenColourAndCustomColoursCarryOver)
{
    std::vector<QColor> custom(16, Qt::black);
    custom[3] = QColor(0x56, 0x34, 0x12); // 0x123456 in 0x00BBGGRR
    // The first request is answered with green and a custom set; the second is cancelled.
    scriptedUi().answerColor(QColor(0, 255, 0), custom);
    scriptedUi().answerColor(std::nullopt); // cancelled

    QWidget owner;
    clsDialogColor dlg;
    dlg.setflags(0x3);
    // Colours are 0x00BBGGRR numbers, so 0x0000FF goes to the dialog as #ff0000 and 0xABCDEF as
    // #efcdab.
    dlg.setInitialColor(0x0000FF);
    dlg.setOwnerInstance(&owner, 7);
    // A chosen colour returns 1 and sets Result; the flags and instance set beforehand read back
    // as given.
    EXPECT_EQ(dlg.OpenColorDialog(), 1);
    EXPECT_EQ(dlg.Result(), 0x00FF00);
    EXPECT_EQ(dlg.CustomColors()[3], 0x123456u);
    EXPECT_EQ(dlg.Flags(), 0x3);
    EXPECT_EQ(dlg.Instance(), 7);

    dlg.setInitialColor(0xABCDEF);
    EXPECT_EQ(dlg.OpenColorDialog(), 0);
    EXPECT_EQ(dlg.Result(), 0xABCDEF); // a cancel keeps the colour as it was

    const auto calls = scriptedUi().callsOf(UiCall::ColorDialog);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, QStringLiteral("#ff0000")); // 0x0000FF is red
    EXPECT_EQ(calls[0].owner, &owner);
    EXPECT_EQ(calls[1].text, QStringLiteral("#efcdab"));
    ASSERT_EQ(calls[1].arguments.size(), 16);
    EXPECT_EQ(calls[1].arguments[3], QStringLiteral("#563412")); // the custom colours of the first dialog
}
