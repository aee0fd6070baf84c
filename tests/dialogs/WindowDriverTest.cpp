// The driver later window tests play the user with: it must reach controls by
// their design names, and a control the user could not reach must fail the
// test instead of crashing it or passing silently.

#include "WindowDriver.h"
#include "ScriptedUi.h"
#include "platform/ui/Ui.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using testsupport::scriptedUi;
using testsupport::WindowDriver;

namespace {

// A dialog with a field, a control array member, a hidden button and OK /
// Cancel buttons named as the caller chooses.
class SmallForm : public QDialog {
public:
    // okName and cancelName let a case give OK and Cancel names other than BTN1 and BTN2. OK
    // accepts and Cancel rejects. op2 and the hidden button append their object names to clicked,
    // so a test sees which clicks really happened.
    SmallForm(const QString& okName, const QString& cancelName)
    {
        setObjectName("fSmall");
        auto* layout = new QVBoxLayout(this);
        author->setObjectName("txtAuthor");
        layout->addWidget(author);
        for (QPushButton* b : {op2, hidden, ok, cancel})
            layout->addWidget(b);
        op2->setObjectName("op2");
        hidden->setObjectName("btnHidden");
        hidden->hide();
        ok->setObjectName(okName);
        cancel->setObjectName(cancelName);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        for (QPushButton* b : {op2, hidden})
            connect(b, &QPushButton::clicked, this, [this, b] { clicked << b->objectName(); });
    }

    // Default member initialisers run before the constructor body, so the body can lay these
    // widgets out. The dialog is each widget's parent and deletes it.
    QLineEdit* author = new QLineEdit(this);
    QPushButton* op2 = new QPushButton("two", this);
    QPushButton* hidden = new QPushButton("hidden", this);
    QPushButton* ok = new QPushButton("OK", this);
    QPushButton* cancel = new QPushButton("Cancel", this);
    QStringList clicked;
};

} // namespace

// The driver gets each case's OK and Cancel names, so ok() and cancel() press whichever buttons
// carry them, and runDialog returns Accepted or Rejected to match.
TEST(WindowDriver, TypesClicksAndClosesByDesignNames)
{
    const struct {
        const char* how;
        QString okName, cancelName;
        bool pressOk;
        int result;
    } cases[] = {
        {"OK", "BTN1", "BTN2", true, QDialog::Accepted},
        {"Cancel", "BTN1", "BTN2", false, QDialog::Rejected},
        {"OK of other names", "cmdOK", "cmdCancel", true, QDialog::Accepted},
        {"Cancel of other names", "cmdOK", "cmdCancel", false, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SmallForm form(c.okName, c.cancelName);
        form.author->setText("Sa");
        // With the cursor at the end, the typed "to" lands after "Sa", giving "Sato".
        form.author->setCursorPosition(2);
        scriptedUi().answerDialog([&](QDialog& d) {
            const WindowDriver w(d, c.okName, c.cancelName);
            w.type("txtAuthor", "to");
            // child("op", 2) reaches the control array member op2 by its prefix and index.
            w.click(w.child<QPushButton>("op", 2));
            c.pressOk ? w.ok() : w.cancel();
        });
        EXPECT_EQ(platform::ui().runDialog(form), c.result);
        EXPECT_EQ(form.author->text(), "Sato");
        EXPECT_EQ(form.clicked, QStringList{"op2"});
    }
}

// Each miss must add a nonfatal failure whose message names the control: a missing name, a name
// held by another type, or a hidden button. child() gives nullptr, and nothing is clicked, as the
// empty clicked list shows.
TEST(WindowDriver, AMissingOrHiddenControlFailsTheTestAndIsNotWorked)
{
    SmallForm form("BTN1", "BTN2");
    const WindowDriver w(form);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(w.child<QLineEdit>("txtNone"), nullptr),
                            "window fSmall has no QLineEdit named txtNone");
    EXPECT_NONFATAL_FAILURE(w.child<QLineEdit>("op2"), "has no QLineEdit named op2");
    EXPECT_NONFATAL_FAILURE(w.click("op3"), "named op3");
    EXPECT_NONFATAL_FAILURE(w.type("txtNone", "x"), "named txtNone");
    EXPECT_NONFATAL_FAILURE(w.press("txtNone", Qt::Key_A), "named txtNone");
    EXPECT_NONFATAL_FAILURE(w.click("btnHidden"), "btnHidden is hidden");
    EXPECT_TRUE(form.clicked.isEmpty());
}
