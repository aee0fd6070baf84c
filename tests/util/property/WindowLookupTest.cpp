/*
 * Tests clsProperty's window functions against real widgets. For each test, two shown top-level
 * windows with fixed titles are created and looked up by caption. Lookups match a whole caption
 * or, when asked, contained text with letter case kept. Closing, focusing, stay-on-top changes and
 * widget queries are checked through the widgets' state afterwards.
 */
#include "util/property/clsProperty.h"

#include "ScriptedUi.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel7;
using testsupport::scriptedUi;

namespace {

// A window that refuses every close request.
class StubbornWindow : public QWidget {
protected:
    // Ignoring the event keeps the window open, so a test can see a refused close.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

class WindowLookup : public testing::Test {
protected:
    // Both are shown so that closing and focusing can be checked through isVisible.
    void SetUp() override
    {
        editor.setWindowTitle(QStringLiteral("Step Editor - demo.stp"));
        setting.setWindowTitle(QStringLiteral("Setting"));
        editor.show();
        setting.show();
    }

    clsProperty p;
    QWidget editor;
    QWidget setting;
};

} // namespace

TEST_F(WindowLookup, CaptionsMatchExactlyOrByContainedText)
{
    const struct {
        const char* caption;
        bool included;
        QWidget* expected;
    } cases[] = {
        {"Setting", false, &setting},    {"Step Editor - demo.stp", false, &editor},
        {"Step Editor", false, nullptr}, {"Step Editor", true, &editor},
        {"demo.stp", true, &editor},     {"step editor", true, nullptr}, // same letter case only
        {"Nowhere", true, nullptr},
    };
    // Without included only the whole caption matches, so "Step Editor" alone finds nothing. With
    // it, contained text matches but letter case must agree.
    for (const auto& c : cases)
        EXPECT_EQ(p.GetWindowHandleByCaptionOnly(QString::fromLatin1(c.caption), c.included), c.expected)
            << c.caption << " " << c.included;
}

TEST_F(WindowLookup, FocusByCaptionShowsTheWindow)
{
    // Hidden first, so the answer 1 together with isVisible proves SetFocusByCaption showed it.
    setting.hide();
    EXPECT_EQ(p.SetFocusByCaption(QStringLiteral("Setting"), SW_SHOWNORMAL), 1);
    EXPECT_TRUE(setting.isVisible());
    // "Set" is only part of a caption and no contained match is asked for, so nothing matches; an
    // unknown show mode 99 also gives 0.
    EXPECT_EQ(p.SetFocusByCaption(QStringLiteral("Set"), SW_SHOWNORMAL), 0);
    EXPECT_EQ(p.SetFocusByCaption(QStringLiteral("Setting"), ENUM_SW(99)), 0);
}

TEST_F(WindowLookup, CloseAppByCaptionAndByHandle)
{
    // -2 when no caption matches, 1 after closing. Closing Setting leaves the editor open.
    EXPECT_EQ(p.CloseApp(QStringLiteral("Missing"), eBY_CAPTION), -2);
    EXPECT_EQ(p.CloseApp(QStringLiteral("Setting"), eBY_CAPTION), 1);
    EXPECT_FALSE(setting.isVisible());
    EXPECT_TRUE(editor.isVisible());

    // The widget is destroyed before the call, so the handle names no window and CloseApp answers
    // 0.
    auto gone = std::make_unique<QWidget>();
    const QVariant handle = QVariant::fromValue(gone.get());
    gone.reset();
    EXPECT_EQ(p.CloseApp(handle, eBY_HWND), 0);
    EXPECT_EQ(p.CloseApp(QVariant::fromValue(&editor), eBY_HWND), 1);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(WindowLookup, CloseAppIncludedAsksEveryMatchingWindowOnce)
{
    StubbornWindow stubborn;
    stubborn.setWindowTitle(QStringLiteral("Step Editor - other.stp"));
    stubborn.show();
    // Both windows containing "Step Editor" are asked: the editor closes and the stubborn one
    // refuses. The answer is -2 even though one matching window closed, and Setting is not
    // touched.
    EXPECT_EQ(p.CloseApp(QStringLiteral("Step Editor"), eBY_CAPTION, true), -2);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(stubborn.isVisible());
    EXPECT_TRUE(setting.isVisible());
}

TEST_F(WindowLookup, WindowPriorityKeepsPositionAndSize)
{
    // Changing window flags in Qt hides a widget. The checks show that SetWindowPriority keeps
    // both visibility and geometry through the change.
    const QRect before(40, 50, 320, 200);
    setting.setGeometry(before);
    EXPECT_TRUE(p.SetWindowPriority(&setting, eHWND_TOPMOST));
    EXPECT_TRUE(setting.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(setting.geometry(), before);
    EXPECT_TRUE(setting.isVisible());
    EXPECT_TRUE(p.SetWindowPriority(&setting, eHWND_NOTTOPMOST));
    EXPECT_FALSE(setting.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(setting.geometry(), before);
    EXPECT_FALSE(p.SetWindowPriority(nullptr, eHWND_TOPMOST));
}

TEST_F(WindowLookup, WidgetQueries)
{
    QPlainTextEdit text(&setting);
    text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text.show();
    // ExistsVSCROLL follows the scroll-bar policy. A plain widget with no scroll bar answers
    // false.
    EXPECT_TRUE(p.ExistsVSCROLL(&text));
    text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(p.ExistsVSCROLL(&text));
    EXPECT_FALSE(p.ExistsVSCROLL(&setting));

    QTreeWidget tree(&setting);
    tree.header()->setSectionsClickable(true);
    // Bit 2 is set when a clickable header was made flat. A second call finds it already flat and
    // leaves bit 2 clear, and a widget that is not a tree gives 0.
    EXPECT_EQ(p.SetFlatHeader(&tree) & 2, 2);
    EXPECT_FALSE(tree.header()->sectionsClickable());
    EXPECT_EQ(p.SetFlatHeader(&tree) & 2, 0);
    EXPECT_EQ(p.SetFlatHeader(&setting), 0);

    // Turning the input method off clears WA_InputMethodEnabled. A null widget answers false, as
    // does a text box asked whether it is an open combo box.
    EXPECT_TRUE(p.ChangeIMEMode(&text, eIME_OFF));
    EXPECT_FALSE(text.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(p.ChangeIMEMode(nullptr, eIME_ON));
    EXPECT_FALSE(p.msgIsComboBoxOpend(&text));
}

TEST_F(WindowLookup, ScreenMetrics)
{
    // These need a screen; each metric must be positive, and the border height at least zero.
    EXPECT_GT(p.CrtResolution(), 0);
    EXPECT_GT(p.GetVScrollWidth(), 0);
    EXPECT_GE(p.GetDlgBorderHeight(), 0);
    EXPECT_GT(p.WindowTitleHeight(), 0);
    EXPECT_FALSE(p.GetFontName(eFONT_MESSAGEBOX).isEmpty());
}
