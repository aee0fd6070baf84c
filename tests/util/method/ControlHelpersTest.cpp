/*
 * Exercises clsMethod's widget helpers on real Qt widgets: text selection, Enter as Tab, text
 * margins, combo list sizing, form centring, opening help and waiting. Each test builds its own
 * widgets, calls one helper and checks the state the helper leaves behind. scriptedUi() records
 * message boxes and started programs, so an empty call list shows that a helper stayed quiet.
 * Selection and its printer let gtest compare and print a line edit's selection as one value.
 */
#include "util/method/clsMethod.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using Ostrel7::clsMethod;
using testsupport::errorOf;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

// A line edit's selection as start and length, where a bare caret has length 0.
struct Selection {
    int start;
    int length;
    bool operator==(const Selection&) const = default;
};

Selection selectionOf(const QLineEdit& edit)
{
    // With no selected text the start is the caret position, so {2, 0} reads as a caret at 2 with
    // nothing selected.
    return edit.hasSelectedText() ? Selection{edit.selectionStart(), int(edit.selectedText().length())}
                                  : Selection{edit.cursorPosition(), 0};
}

// gtest finds this through argument-dependent lookup, so a failed EXPECT_EQ prints {start, length}
// instead of raw bytes.
void PrintTo(const Selection& s, std::ostream* os) { *os << "{" << s.start << ", " << s.length << "}"; }

} // namespace

TEST(TextSelOp, SelectsAllOnlyWhileTabIsDown)
{
    QWidget window;
    auto* edit = new QLineEdit("abcdef", &window);
    window.show();
    clsMethod method;

    // A click left the caret at 2: it stays there.
    edit->setCursorPosition(2);
    method.TextSelOp(edit);
    EXPECT_EQ(selectionOf(*edit), (Selection{2, 0}));

    // A selection is dropped, the caret at its start.
    edit->setSelection(1, 3);
    // Without Tab held, TextSelOp collapses a selection to its start: setSelection(1, 3) becomes a
    // caret at 1.
    method.TextSelOp(edit);
    EXPECT_EQ(selectionOf(*edit), (Selection{1, 0}));

    // While Tab is held, TextSelOp selects the whole text, here all 6 characters. After the
    // release it collapses the selection again, to its start at 0.
    QTest::keyPress(&window, Qt::Key_Tab);
    method.TextSelOp(edit);
    EXPECT_EQ(selectionOf(*edit), (Selection{0, 6}));
    QTest::keyRelease(&window, Qt::Key_Tab);
    method.TextSelOp(edit);
    EXPECT_EQ(selectionOf(*edit), (Selection{0, 0}));

    // TextSelOpABS selects everything whatever the key state.
    method.TextSelOpABS(edit);
    EXPECT_EQ(selectionOf(*edit), (Selection{0, 6}));
}

TEST(TextSelOp, WorksOnMultiLineTextAndIgnoresControlsWithoutText)
{
    QTextEdit text;
    text.setPlainText("one\ntwo");
    clsMethod method;
    method.TextSelOpABS(&text);
    // QTextCursor::selectedText gives a line break as U+2029, so the expected text joins the two
    // lines with it.
    EXPECT_EQ(text.textCursor().selectedText(), QString("one") + QChar(0x2029) + "two");
    method.TextSelOp(&text);
    EXPECT_FALSE(text.textCursor().hasSelection());

    QPlainTextEdit plain;
    plain.setPlainText("one\ntwo");
    method.TextSelOpABS(&plain);
    EXPECT_EQ(plain.textCursor().selectedText(), QString("one") + QChar(0x2029) + "two");
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("abc");
    // An editable combo box is selected through its line edit.
    method.TextSelOpABS(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QString("abc"));

    // Controls without text, and a null control, are passed over without any message box.
    QPushButton button("OK");
    method.TextSelOp(&button);
    method.TextSelOpABS(&button);
    method.TextSelOpABS(nullptr);
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST(SendTab, EnterMovesTheFocusOnAndIsSwallowed)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // Focus can only be set in an active window, so the test waits for activation first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    clsMethod method;

    // Any key code other than 13 is left unchanged and does not move the focus.
    int16_t other = 65;
    method.SendTab(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(other, 65);
    EXPECT_TRUE(first->hasFocus());

    int16_t enter = 13;
    // 13 is zeroed so that the caller drops the key. The focus move is checked only after
    // processEvents has delivered the pending events.
    method.SendTab(enter);
    EXPECT_EQ(enter, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
}

TEST(SetTextRect, MarginsFromTheRectangleOrSymmetricWithoutARight)
{
    struct Case {
        int32_t left, top, right, bottom;
        QMargins margins;
    };
    // The control is 100 by 20. A right of 0 gives margins that mirror left and top. Otherwise the
    // right and bottom margins are 100 - right and 20 - bottom: 90 and 15 give 10 and 5, and
    // values past the control clamp to 0.
    const Case cases[] = {
        {4, 2, 0, 0, QMargins(4, 2, 4, 2)},
        {4, 2, 0, 99, QMargins(4, 2, 4, 2)}, // bottom ignored without a right
        {4, 2, 90, 15, QMargins(4, 2, 10, 5)},
        {4, 2, 150, 40, QMargins(4, 2, 0, 0)}, // beyond the control
    };
    QLineEdit edit;
    edit.resize(100, 20);
    clsMethod method;
    for (const Case& c : cases) {
        method.SetTextRect(&edit, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(edit.textMargins(), c.margins) << c.right << " " << c.bottom;
    }
    // The int32 minimum as left is rejected with RuntimeError, while a null control is ignored.
    EXPECT_THROW(method.SetTextRect(&edit, std::numeric_limits<int32_t>::min(), 0), platform::RuntimeError);
    method.SetTextRect(nullptr, 1, 1); // no edit control: nothing
}

TEST(ComboHelpers, ListSizeAndOpening)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    for (int i = 0; i < 30; ++i)
        combo->addItem(QString("item %1").arg(i));
    window.show();
    clsMethod method;

    // Heights are given as the combo's own height plus whole rows, so the row height must be
    // positive for the counts to mean anything.
    const int row = combo->view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    method.SetComboListHeight(combo, combo->height() + 5 * row);
    EXPECT_EQ(combo->maxVisibleItems(), 5);
    // Room for 12.5 rows gives 12 visible items, because a partial row is dropped.
    method.SetComboListHeight(combo, combo->height() + 12 * row + row / 2);
    EXPECT_EQ(combo->maxVisibleItems(), 12);
    // A height of 0 leaves negative room, which still yields one item.
    method.SetComboListHeight(combo, 0); // no room: still one row
    EXPECT_EQ(combo->maxVisibleItems(), 1);

    method.SetComboListWidth(combo, 333);
    EXPECT_EQ(combo->view()->minimumWidth(), 333);

    // msgOpenComboBox shows the popup of a combo box and does nothing on any other widget.
    method.msgOpenComboBox(combo);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    method.msgOpenComboBox(&window); // not a combo box

    // A null combo box throws for both sizing helpers, unlike the null cases above.
    EXPECT_THROW(method.SetComboListHeight(nullptr, 100), platform::RuntimeError);
    EXPECT_THROW(method.SetComboListWidth(nullptr, 100), platform::RuntimeError);
}

TEST(PutFormAtCenter, CentresTheWindowOnItsScreen)
{
    QWidget form;
    // With the odd width of 201 the centre can be half a pixel off, so the checks allow 1 pixel.
    form.resize(201, 100);
    clsMethod method;
    method.PutFormAtCenter(&form);
    const QRect screen = form.screen()->geometry();
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 1);
    // A null form is reported as error 424 through errorOf.
    EXPECT_EQ(errorOf([&] { method.PutFormAtCenter(nullptr); }), 424);
}

TEST(RunHelp32, OpensAnExistingFileAndTellsAboutAMissingOne)
{
    QTemporaryDir dir;
    const QString help = dir.filePath("manual.html");
    testsupport::writeFile(help, QByteArray());
    clsMethod method;

    // The start request is answered with success. An existing help file is opened by starting
    // xdg-open with the file's path as its only argument.
    scriptedUi().answerStartProgram(true);
    method.RunHelp32(nullptr, help);
    ASSERT_EQ(scriptedUi().calls().size(), 1u);
    EXPECT_EQ(scriptedUi().calls()[0].kind, UiCall::StartProgram);
    EXPECT_EQ(scriptedUi().calls()[0].text, QStringLiteral("xdg-open"));
    EXPECT_EQ(scriptedUi().calls()[0].arguments, QStringList{help});

    const QString missing = dir.filePath("gone.html");
    // For a missing file the first line of the box follows the country: Germany gets the English
    // text and Japan the Japanese one.
    const struct {
        const char* country;
        QString lead;
    } cases[] = {
        {"Germany", QStringLiteral("I cannot find help files.")},
        {"Japan", QString::fromUtf8("次のヘルプファイルが見つかりません ")},
    };
    for (const auto& c : cases) {
        platform::setCountryForTesting([&] { return QString(c.country); });
        scriptedUi().clearCalls();
        // Each pass clears the recorded calls and queues an OK answer. Exactly one critical,
        // OK-only box titled ERROR is expected, reading the lead, a blank line and the path.
        scriptedUi().answerMessageBox(platform::vbOK);
        method.RunHelp32(nullptr, missing);
        ASSERT_EQ(scriptedUi().calls().size(), 1u);
        const UiCall& box = scriptedUi().calls()[0];
        EXPECT_EQ(box.kind, UiCall::MessageBox);
        EXPECT_EQ(box.title, QStringLiteral("ERROR"));
        EXPECT_EQ(box.style, platform::vbCritical | platform::vbOKOnly);
        EXPECT_EQ(box.text, c.lead + "\r\n\r\n" + missing);
    }
}

TEST(Wait, WithEventsYieldsAtLeastOnceAndWithoutNever)
{
    clsMethod method;
    bool handled = false;
    // WaitChottoWithoutEvent does not process events, so this zero-delay timer has still not fired
    // after the 30 ms wait.
    QTimer::singleShot(0, [&] { handled = true; });
    method.WaitChottoWithoutEvent(0.03f);
    EXPECT_FALSE(handled);

    // WaitChotto yields to the event loop at least once, even for 0 seconds, and that runs the
    // timer.
    method.WaitChotto(0);
    EXPECT_TRUE(handled);

    QElapsedTimer timer;
    timer.start();
    // Durations are in seconds: 0.05 waits at least 50 ms.
    method.WaitChotto(0.05f);
    EXPECT_GE(timer.elapsed(), 50);
    timer.restart();
    method.WaitChottoWithoutEvent(0.03f);
    EXPECT_GE(timer.elapsed(), 30);

    timer.restart();
    // NaN and negative durations return at once. The one-second bound only catches a hang.
    method.WaitChotto(std::numeric_limits<float>::quiet_NaN());
    method.WaitChottoWithoutEvent(-5);
    EXPECT_LT(timer.elapsed(), 1000);
}
