// The password and author input of a step table (clsPrint.InputPassword).

#include "FormLayoutCheck.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"
#include "WindowLook.h"

#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Texts of the two refusal messages, compared exactly.
const QString kPasswordMessage = QStringLiteral("Password must be alphanumeric. Max length = 8.");
const QString kAuthorMessage = QStringLiteral("Autohr must be alphanumeric. Max length = 16.");

// Texts of the message boxes the scripted UI has recorded.
QStringList messageTexts() { return testsupport::scriptedUi().messageTexts(); }

using testsupport::grabIfAsked;

// Each test gets a fresh clsSelectKino and clsPrint pair; scripted answers must be queued before
// InputPassword opens its dialog.
class PasswordInput : public testing::Test {
protected:
    // Opens the dialog with the given values; the user types the texts and
    // presses OK; on a refusal (its message answered) the user cancels.
    QString enter(const QString& password, const QString& author, bool refused, bool* stayedOpen)
    {
        // Runs when the dialog opens. OK validates the texts, and a refused input leaves the
        // dialog visible, which is recorded before the dialog is cancelled.
        scriptedUi().answerDialog([&](QDialog& d) {
            const WindowDriver w(d);
            w.child<QLineEdit>(QStringLiteral("txtPassword"))->setText(password);
            w.child<QLineEdit>(QStringLiteral("txtAuthor"))->setText(author);
            w.ok();
            if (stayedOpen)
                *stayedOpen = d.isVisible();
            if (d.isVisible())
                w.cancel();
        });
        // Only a refused input shows a message box, so only then is an answer queued.
        if (refused)
            scriptedUi().answerMessageBox(platform::vbOK);
        // The values old1 and Sato come back unchanged when the dialog is cancelled.
        return print.InputPassword(Telva27::eUSR, QStringLiteral("old1"), QStringLiteral("Sato"));
    }

    // Made as the programs make it: after clsSelectKino, whose library-wide
    // objects clsPrint uses.
    Sorvi27::clsSelectKino kino;
    // Declared after kino, so it is constructed after kino and destroyed before it.
    Sorvi27::clsPrint print;
};

} // namespace

TEST_F(PasswordInput, ShowsTheValuesAndTheirConditions)
{
    scriptedUi().answerDialog([&](QDialog& d) {
        const WindowDriver w(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Input password, author"));
        EXPECT_EQ(w.child<QLineEdit>(QStringLiteral("txtPassword"))->text(), QStringLiteral("abc12"));
        EXPECT_EQ(w.child<QLineEdit>(QStringLiteral("txtAuthor"))->text(), QStringLiteral("Sato"));
        EXPECT_EQ(w.child<QPushButton>(QStringLiteral("BTN1"))->text(), QStringLiteral("OK"));
        EXPECT_TRUE(w.child<QPushButton>(QStringLiteral("BTN1"))->isEnabled());
        testsupport::expectLaidOutCleanly(d);
        grabIfAsked(d, "fInpPasword.png");
        // type adds to the field's existing text, so the author becomes Sato2; the result joins
        // password and author with a tab.
        w.type(QStringLiteral("txtAuthor"), QStringLiteral("2"));
        w.ok();
    });
    EXPECT_EQ(print.InputPassword(Telva27::eUSR, QStringLiteral("abc12"), QStringLiteral("Sato")),
              QStringLiteral("abc12\tSato2"));
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(PasswordInput, LettersAndDigitsUpToTheirLengths)
{
    // Passwords take up to 8 and authors up to 16 ASCII letters or digits once surrounding spaces
    // are dropped. Nine and seventeen characters, punctuation, inner spaces, a tab, and full-width
    // or accented letters are refused.
    const struct {
        const char* password;
        const char* author;
        const char* result; // "" when refused
        const char* message;
    } cases[] = {
        {"Ab345678", "", "Ab345678\t", nullptr},
        {"Ab3456789", "", "", "password"},
        {"", "A234567890123456", "\tA234567890123456", nullptr},
        {"", "A2345678901234567", "", "author"},
        {"", "", "\t", nullptr},                     // no password, no author
        {"  pw1  ", " Kato ", "pw1\tKato", nullptr}, // blanks around are dropped
        {"pw 1", "", "", "password"},
        {"\tpw1", "", "", "password"}, // only blanks are trimmed
        {"pw-1", "", "", "password"},
        {"pw_1", "", "", "password"},
        {"pw.1", "", "", "password"},
        {"\uFF41\uFF11", "", "", "password"}, // full-width letter and digit
        {"\u00E9t\u00E9", "", "", "password"},
        {"", "Sato-san", "", "author"},
        {"", "\u4F50\u85E4", "", "author"},
        {"a!", "b!", "", "password"}, // the password is checked first
    };
    for (const auto& c : cases) {
        // Cleared for each case, so messageTexts holds only that case's messages.
        scriptedUi().clearCalls();
        bool stayedOpen = false;
        const QString result =
            enter(QString::fromUtf8(c.password), QString::fromUtf8(c.author), c.message != nullptr, &stayedOpen);
        // On a refusal exactly one message is shown, the password's when both fields fail, and the
        // cancel returns the old values.
        if (c.message) {
            EXPECT_TRUE(stayedOpen) << c.password << "|" << c.author;
            EXPECT_EQ(result, QStringLiteral("old1\tSato")) << c.password << "|" << c.author; // cancelled
            EXPECT_EQ(messageTexts(),
                      QStringList{std::string_view(c.message) == "password" ? kPasswordMessage : kAuthorMessage})
                << c.password << "|" << c.author;
        } else {
            EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.password << "|" << c.author;
            EXPECT_TRUE(messageTexts().isEmpty()) << c.password << "|" << c.author;
        }
    }
}

TEST_F(PasswordInput, TheReferenceWindowOnlyShowsTheValues)
{
    // With eSTD the window is for reference only: OK is disabled and the password is read-only.
    // Cancel returns the given values even though text was typed into the author field.
    scriptedUi().answerDialog([&](QDialog& d) {
        const WindowDriver w(d);
        EXPECT_FALSE(w.child<QPushButton>(QStringLiteral("BTN1"))->isEnabled());
        auto* password = w.child<QLineEdit>(QStringLiteral("txtPassword"));
        EXPECT_EQ(password->text(), QStringLiteral("ref1"));
        EXPECT_TRUE(password->isReadOnly());
        w.type(QStringLiteral("txtAuthor"), QStringLiteral("X"));
        w.cancel();
    });
    EXPECT_EQ(print.InputPassword(Telva27::eSTD, QStringLiteral("ref1"), QStringLiteral("Ito")),
              QStringLiteral("ref1\tIto"));
}
