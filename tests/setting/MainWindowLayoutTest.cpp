// The main window's surface: its status bar, the arrangement of the editing
// windows inside the MDI area, and the pictures on their title bars.

#include "FormLayoutCheck.h"
#include "MainWindowFixture.h"

#include "datamodel/common/Enums.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"
#include "setting/EditingWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <set>

using namespace testsupport;
using settingtest::MainWindowFixture;

class MainWindowLayout : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        loadDemoTables();
    }

    void showAt(const QSize& size)
    {
        window().resize(size);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    QMdiArea& area() { return window().mdiArea(); }
    QList<QMdiSubWindow*> frames() { return area().subWindowList(); }

    // Opens parameter windows by their menu items, a customize window, and
    // (with Shift and Ctrl held) the pitch window, as a user does.
    void openParameters(std::initializer_list<int> items)
    {
        for (int item : items)
            window().mnuParamContent(item)->trigger();
    }
    void openCustomize(int item) { window().mnuCustomize().actions()[item - 1]->trigger(); }
    void openPitch()
    {
        window().heldModifiers = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
        scriptedUi().answerMessageBox(platform::vbYes);
        window().toolKey(QStringLiteral("keyOKURIPARAM"))->trigger();
    }

    // Each window as wide as the area, the next right below the one before.
    void expectStacked()
    {
        QCoreApplication::processEvents(); // the area shows or hides its scroll bars
        const QRect viewport = area().viewport()->rect();
        int top = 0;
        for (QMdiSubWindow* frame : frames()) {
            SCOPED_TRACE(frame->widget()->objectName().toStdString());
            EXPECT_EQ(frame->geometry().left(), 0);
            EXPECT_EQ(frame->geometry().top(), top);
            EXPECT_EQ(frame->width(), viewport.width());
            EXPECT_GE(frame->height(), frame->minimumSizeHint().height());
            top = frame->geometry().bottom() + 1;
        }
        EXPECT_FALSE(area().horizontalScrollBar()->isVisible());
    }

    // Every push button of the window lies wholly inside each widget that
    // holds it, up to the area's viewport: none is cut off or scrolled away.
    // The window's controls are laid out cleanly, and its grids keep at least a
    // third of its width, left of the button bar.
    void expectEveryButtonInSight(QMdiSubWindow& frame)
    {
        QWidget& form = *frame.widget();
        SCOPED_TRACE(form.windowTitle().toStdString());
        const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
        EXPECT_FALSE(buttons.isEmpty());
        for (const QPushButton* button : buttons) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            for (const QWidget* holder = button->parentWidget(); holder; holder = holder->parentWidget()) {
                const QRect place(button->mapTo(holder, QPoint(0, 0)), button->size());
                EXPECT_TRUE(holder->rect().contains(place))
                    << button->objectName().toStdString() << " is cut off by " << holder->metaObject()->className();
                if (holder == area().viewport())
                    break;
            }
        }
        expectLaidOutCleanly(form);
        const QWidget* bar = form.findChild<QWidget*>(QStringLiteral("picCMD"));
        ASSERT_NE(bar, nullptr);
        // Read down each column and then across, the buttons come in their tab order.
        QList<const QPushButton*> tabOrder;
        for (const QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
            if (const auto* button = qobject_cast<const QPushButton*>(w); button && button->parentWidget() == bar)
                tabOrder << button;
        EXPECT_EQ(tabOrder.size(), bar->findChildren<QPushButton*>().size());
        QList<const QPushButton*> readingOrder = tabOrder;
        std::sort(readingOrder.begin(), readingOrder.end(), [](const QPushButton* a, const QPushButton* b) {
            return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
        });
        EXPECT_EQ(readingOrder, tabOrder);
        const int barLeft = bar->mapTo(&form, QPoint(0, 0)).x();
        EXPECT_GE(barLeft, form.width() / 3);
        for (const QWidget* grid : form.findChildren<platform::grid::FlexGrid*>(Qt::FindDirectChildrenOnly))
            EXPECT_LT(grid->geometry().right(), barLeft) << grid->objectName().toStdString();
    }

    // The columns the window's buttons stand in.
    static size_t buttonColumns(const QWidget& form)
    {
        std::set<int> lefts;
        for (const QPushButton* button : form.findChildren<QPushButton*>())
            lefts.insert(button->x());
        return lefts.size();
    }
};

TEST_F(MainWindowLayout, StatusBarLiesBelowTheArea)
{
    showAt(QSize(1280, 800));
    auto* sBar = window().findChild<QStatusBar*>(QStringLiteral("sBar"));
    ASSERT_NE(sBar, nullptr);
    EXPECT_EQ(window().statusBar(), sBar);
    EXPECT_EQ(&window().sBar(), sBar);
    auto* panel = sBar->findChild<QLabel*>(QStringLiteral("keyMSG"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The editing windows fit between the toolbars and the status bar.
    const QRect areaRect = area().geometry();
    EXPECT_EQ(areaRect.bottom() + 1, sBar->geometry().top());
    EXPECT_EQ(sBar->geometry().bottom(), window().rect().bottom());
}

TEST_F(MainWindowLayout, WindowsOpenedFromTheMenusStackInsideTheArea)
{
    showAt(QSize(1280, 800));
    openParameters({4, 5});
    ASSERT_EQ(frames().size(), 2);
    expectStacked();
    // Two windows fit at half the height each: nothing to scroll.
    EXPECT_FALSE(area().verticalScrollBar()->isVisible());
    EXPECT_EQ(frames().last()->geometry().bottom(), area().viewport()->rect().bottom());
    EXPECT_EQ(frames()[0]->height(), area().viewport()->height() / 2);

    openCustomize(5);
    openPitch();
    ASSERT_EQ(frames().size(), 4);
    expectStacked();
    grabIfAsked(window(), QStringLiteral("set_main_1280x800.png"));
}

// However many windows share the area, after "Arrange window" each shows every
// one of its buttons wholly, clean and clickable, and its grids keep at least a
// third of its width.
TEST_F(MainWindowLayout, ArrangedWindowsShowEveryButton)
{
    const std::function<void()> openers[] = {
        [&] { openParameters({4}); }, [&] { openParameters({5}); }, [&] { openParameters({6}); },
        [&] { openCustomize(1); },    [&] { openCustomize(3); },    [&] { openPitch(); },
        [&] { openParameters({2}); }, [&] { openParameters({7}); }, [&] { openCustomize(4); },
    };
    const struct {
        QSize size;
        int windows;
    } cases[] = {{{800, 600}, 4},  {{800, 600}, 6},  {{800, 600}, 9},
                 {{1280, 800}, 4}, {{1280, 800}, 6}, {{1280, 800}, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << ", " << c.windows << " windows");
        showAt(c.size);
        for (int i = 0; i < c.windows; ++i)
            openers[i]();
        ASSERT_EQ(frames().size(), c.windows);
        window().toolKey(QStringLiteral("keyWARRANGE"))->trigger();
        expectStacked();
        EXPECT_FALSE(area().verticalScrollBar()->isVisible());
        for (QMdiSubWindow* frame : frames())
            expectEveryButtonInSight(*frame);
        grabIfAsked(
            window(),
            QStringLiteral("set_arranged_%1x%2_%3.png").arg(c.size.width()).arg(c.size.height()).arg(c.windows));
        ASSERT_TRUE(window().CloseAllForm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainWindowLayout, ArrangingAgainRestacksAndGivesRoomBackToTheDesign)
{
    showAt(QSize(800, 600));
    openParameters({4, 5, 6});
    openCustomize(1);
    ASSERT_EQ(frames().size(), 4);

    // Moved about and arranged again: the stack starts at the top.
    frames()[1]->move(200, 150);
    window().toolKey(QStringLiteral("keyWARRANGE"))->trigger();
    expectStacked();
    EXPECT_FALSE(area().verticalScrollBar()->isVisible());
    EXPECT_EQ(frames().last()->geometry().bottom(), area().viewport()->rect().bottom());
    for (QMdiSubWindow* frame : frames()) {
        SCOPED_TRACE(frame->widget()->objectName().toStdString());
        EXPECT_LT(frame->height(), frame->sizeHint().height());
        EXPECT_GT(buttonColumns(*frame->widget()), 1);
    }

    // Closing windows until they have room puts the buttons back in their one designed column.
    frames()[3]->close();
    frames()[2]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window().toolKey(QStringLiteral("keyWARRANGE"))->trigger();
    ASSERT_EQ(frames().size(), 2);
    expectStacked();
    for (QMdiSubWindow* frame : frames()) {
        SCOPED_TRACE(frame->widget()->objectName().toStdString());
        EXPECT_EQ(buttonColumns(*frame->widget()), 1);
        EXPECT_EQ(frame->widget()->findChild<QPushButton*>(QStringLiteral("BTN1"))->geometry(),
                  platform::twipsToPixels(QRect(120, 120, 1215, 450)));
        expectEveryButtonInSight(*frame);
    }
}

TEST_F(MainWindowLayout, EditingWindowsShowTheirPictureOnTheTitleBar)
{
    showAt(QSize(1280, 800));
    openParameters({4});
    openCustomize(1);
    openPitch();
    const QImage expected = Resource::clsResource().PicRes(3)->icon().pixmap(16, 16).toImage();
    ASSERT_EQ(frames().size(), 3);
    for (QMdiSubWindow* frame : frames()) {
        SCOPED_TRACE(frame->widget()->objectName().toStdString());
        EXPECT_EQ(frame->windowIcon().pixmap(16, 16).toImage(), expected);
    }
}
