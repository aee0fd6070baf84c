// The password and author of the step program through the Info menu: the
// dialog library's password dialog, what the window stores, when it counts
// as a change, and the caption that names the author; and what the Info
// menu stores reaching the step file.

#include "InfoFixture.h"

#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsSelectKino.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace testsupport;
using steptest::InfoFixture;

class InputPassword : public InfoFixture {
protected:
    // Plays the password dialog: shows what it was filled with, then types
    // the values and confirms, or cancels when password is null.
    void playPassword(QelmStp::fStep& w, const QString& password, const QString& author, QString* shown = nullptr)
    {
        // The lambda copies password, author and the shown pointer, because the scripted UI runs
        // it later, while chooseInfo has the dialog open. Whatever shown points to must therefore
        // outlive the chooseInfo call below.
        scriptedUi().answerDialog([=](QDialog& d) {
            const WindowDriver driver(d);
            auto* txtPassword = driver.child<QLineEdit>(QStringLiteral("txtPassword"));
            auto* txtAuthor = driver.child<QLineEdit>(QStringLiteral("txtAuthor"));
            // This read happens before anything is typed, so it records what the window put into
            // the dialog. The format is "password|author|OK", with "-" in place of "OK" when BTN1
            // is disabled. For example, the reference test expects "REF1|Std|-".
            if (shown)
                *shown = txtPassword->text() + u'|' + txtAuthor->text() + u'|'
                    + (driver.child<QPushButton>(QStringLiteral("BTN1"))->isEnabled() ? "OK" : "-");
            // On Cancel the author field is changed to "typed" first. That lets a test check that
            // a cancelled value is never stored.
            if (password.isNull()) {
                txtAuthor->setText(QStringLiteral("typed"));
                driver.cancel();
                return;
            }
            txtPassword->setText(password);
            txtAuthor->setText(author);
            driver.ok();
        });
        // The answer is queued before this call, because choosing "keyPASS" is what opens the
        // dialog that the answer fills in.
        chooseInfo(w, "keyPASS");
    }
};

TEST_F(InputPassword, TheDialogChangesPasswordAuthorAndCaption)
{
    QelmStp::fStep& user = userWindow();
    userProgram().setAuthor(QStringLiteral("Sato"));
    // The rows run in order on one program, so each row starts from what the row before stored.
    // "the same values" compares against "SEW2024" and "Sato", the values in place when the loop
    // begins.
    const struct {
        const char* what;
        QString password; // null: Cancel
        QString author;
        QString storedPassword;
        QString storedAuthor;
        bool changed;
    } cases[] = {
        {"the same values", "SEW2024", "Sato", "SEW2024", "Sato", false},
        {"blanks around are dropped", " SEW2024 ", "  Sato ", "SEW2024", "Sato", false},
        {"Cancel keeps both", QString(), "", "SEW2024", "Sato", false},
        {"only the author's letter case", "SEW2024", "SATO", "SEW2024", "SATO", true},
        {"only the password", "abc12345", "SATO", "abc12345", "SATO", true},
        {"no author", "abc12345", "", "abc12345", "", true},
        {"no password", "", "Ito", "", "Ito", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the changed flag first makes IsChanged report only the current row's dialog.
        user.ControlChange(false);
        const QString password = userProgram().Password();
        const QString author = userProgram().Author();
        QString shown;
        playPassword(user, c.password, c.author, &shown);
        // The dialog must open showing the values stored before this row, with OK enabled in the
        // user window.
        EXPECT_EQ(shown, password + u'|' + author + QStringLiteral("|OK"));
        EXPECT_EQ(userProgram().Password(), c.storedPassword);
        EXPECT_EQ(userProgram().Author(), c.storedAuthor);
        // Blanks are trimmed before comparing, so " SEW2024 " and "  Sato " equal the stored
        // values and flag no change. Changing only the author's letter case, as in "SATO", does
        // count as a change.
        EXPECT_EQ(user.IsChanged(), c.changed);
        // With no author the caption is demo_ alone. Otherwise it is demo_ followed by " written
        // by " and the author, for example demo_ + " written by SATO".
        EXPECT_EQ(user.windowTitle(),
                  c.storedAuthor.isEmpty() ? demo_ : demo_ + QStringLiteral(" written by ") + c.storedAuthor);
    }
    // No row, including the Cancel row, raises a message box.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InputPassword, TheDemosPasswordChangesUnderItsOwnAuthor)
{
    // The demo file's author, kept as the dialog shows it, passes the dialog's rule.
    QelmStp::fStep& user = userWindow();
    const QString author = userProgram().Author();
    // An empty author would make the check trivial, so the demo file must carry one.
    ASSERT_FALSE(author.isEmpty());
    playPassword(user, QStringLiteral("NEW1"), author);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(userProgram().Password(), QStringLiteral("NEW1"));
    EXPECT_EQ(userProgram().Author(), author);
}

// "toolong123" is refused with one message box and the dialog stays visible. The lambda then
// cancels the dialog itself so that the call can end.
TEST_F(InputPassword, ARefusedValueKeepsTheDialogOpen)
{
    QelmStp::fStep& user = userWindow();
    scriptedUi().answerDialog([](QDialog& d) {
        const WindowDriver w(d);
        w.child<QLineEdit>(QStringLiteral("txtPassword"))->setText(QStringLiteral("toolong123"));
        w.child<QLineEdit>(QStringLiteral("txtAuthor"))->setText(QStringLiteral("Sato"));
        // The answer to the refusal box is queued before OK is pressed, since pressing OK is what
        // raises it.
        scriptedUi().answerMessageBox(platform::vbOK);
        w.ok();
        EXPECT_TRUE(d.isVisible());
        w.cancel();
    });
    chooseInfo(user, "keyPASS");
    EXPECT_EQ(messages().size(), 1);
    // After the refusal and Cancel, the fixture's kPassword is still stored and nothing is flagged
    // as changed.
    EXPECT_EQ(userProgram().Password(), QLatin1String(kPassword));
    EXPECT_FALSE(user.IsChanged());
}

// The reference program's values appear in its window's dialog with BTN1 disabled. Cancel types
// "typed" into the author field, and the checks show that neither program takes it.
TEST_F(InputPassword, TheReferenceWindowsValuesAreOnlyShown)
{
    QelmStp::fStep& reference = showReferenceWindow();
    state().stepStd->setPassword(QStringLiteral("REF1"));
    state().stepStd->setAuthor(QStringLiteral("Std"));
    QString shown;
    playPassword(reference, QString(), QString(), &shown);
    EXPECT_EQ(shown, QStringLiteral("REF1|Std|-"));
    EXPECT_EQ(state().stepStd->Author(), QStringLiteral("Std"));
    EXPECT_FALSE(reference.IsChanged());
    EXPECT_EQ(userProgram().Password(), QLatin1String(kPassword));
}

TEST_F(InputPassword, WhatTheInfoMenuStoresReachesTheFileAtTheNextSave)
{
    QelmStp::fStep& user = userWindow();
    // The memo window stays open over a save; its OK then stores into the program saved next.
    user.tBar_ButtonMenuClick(QStringLiteral("keyREM"));
    // The memo window opened by keyREM is reached through the program state. It stays open over
    // the first save below.
    auto* memo = state().frmMemo.data();
    ASSERT_NE(memo, nullptr);
    WindowDriver(*memo)
        .child<QPlainTextEdit>(QStringLiteral("txtMemo"))
        ->setPlainText(QStringLiteral("line 1\nline 2"));
    playPassword(user, QStringLiteral("NEWPW1"), QStringLiteral("Ito"));
    // This answers the box that refuses keyCOUNTER while the memo window is open.
    scriptedUi().answerMessageBox(platform::vbOK);
    chooseInfo(user, "keyCOUNTER"); // refused: the memo window is open
    ASSERT_EQ(messages(), QStringList({message(91)}));
    // Clearing the recorded calls drops the refusal, so messages() at the end sees only what the
    // saves raise.
    scriptedUi().clearCalls();
    user.toolKey(QStringLiteral("keySAVE"))->trigger();
    // The first save clears the changed flag. The memo's OK then sets it again, so the second save
    // has the memo to write.
    ASSERT_FALSE(user.IsChanged());
    WindowDriver(*memo).ok();
    ASSERT_TRUE(user.IsChanged());
    scriptedUi().answerDialog([](QDialog& d) {
        const WindowDriver w(d);
        // The text is queued before btnLCDCaption2 is clicked, because that button asks for the
        // caption text. Index 5 in cboCUNT7 should read back as arCountBytes()[7] == 5.
        scriptedUi().answerInput(QStringLiteral("ケース"));
        w.click(QStringLiteral("btnLCDCaption2"));
        w.child<QComboBox>(QStringLiteral("cboCUNT7"))->setCurrentIndex(5);
        w.ok();
    });
    chooseInfo(user, "keyCOUNTER");
    user.toolKey(QStringLiteral("keySAVE"))->trigger();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(user.IsChanged());

    // Reading the saved step file and its note file into a fresh colclsStep proves that every
    // value reached the disk, not just the open program.
    Telva27::colclsStep program;
    ASSERT_TRUE(program.ReadData(demo_, Telva27::colclsStep::NoteFileFor(demo_), 8193, state().selectKino->stpout(),
                                 state().selectKino->stpinp()));
    // The memo's "\n" line break is read back from the file as "\r\n".
    EXPECT_EQ(program.Memo(), QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(program.Password(), QStringLiteral("NEWPW1"));
    EXPECT_EQ(program.Author(), QStringLiteral("Ito"));
    EXPECT_EQ(program.arLcdCaption()[2], QStringLiteral("ケース"));
    // Entries that were not edited read back as "START" and "PIECES", so the counter dialog's OK
    // changed only what it was given.
    EXPECT_EQ(program.arLcdCaption()[0], QStringLiteral("START"));
    EXPECT_EQ(program.arCountBytes()[7], 5);
    EXPECT_EQ(program.arCountCaption()[0], QStringLiteral("PIECES"));
}
