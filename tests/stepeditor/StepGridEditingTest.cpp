// The user's step window edited from the keyboard as a real keyboard sends
// its keys (Delete as character 127, Space, F2, Escape), the program built
// back from what was typed, and the demo names and marks as the grid shows them.

#include "StepEditorFixture.h"

#include "datamodel/customize/clsCusSelection.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsSelectKino.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/SystemColors.h"
#include "stepeditor/grid/StepCellPainter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>

using steptest::StepEditorFixture;

namespace {

class StepGridEditing : public StepEditorFixture {
protected:
    void SetUp() override
    {
        StepEditorFixture::SetUp();
        ASSERT_TRUE(start());
        window().resize(1900, 1000);
        user().parentWidget()->showMaximized();
        QCoreApplication::processEvents();
    }

    QelmStp::fStep& user() { return userWindow(); }
    platform::grid::FlexGrid& fg() { return user().fg(); }
    platform::grid::GridData& grid() { return fg().data(); }

    // A key as the X server delivers it, to the widget that has the keyboard:
    // the cell editor while one is open, else the grid.
    void strike(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is picked separately for press and release because the press itself can open
        // or close the cell editor. A typed letter opens it and Return or Tab ends it, so the
        // release must go to whichever widget holds the keyboard afterwards.
        QWidget* target = fg().isEditing() ? fg().editor() : static_cast<QWidget*>(&fg());
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(fg().isEditing() ? fg().editor() : static_cast<QWidget*>(&fg()), &release);
    }
    void typeText(const QString& text)
    {
        // Each character becomes a key code plus its own text. Letters are placed by offset from
        // Key_A after upper-casing, and digits by offset from Key_0. For example 'c' is sent as
        // Key_C with text "c", so the grid sees the lower-case text a real keyboard would send.
        // Anything else goes as Key_unknown with its character as text.
        for (QChar c : text)
            strike(c.isLetter()      ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                       : c.isDigit() ? Qt::Key(Qt::Key_0 + (c.unicode() - '0'))
                                     : Qt::Key_unknown,
                   QString(c));
    }

    // The first name of a category in a list.
    static QString nameIn(Telva27::colclsCusSelection& list, const QString& category)
    {
        // Walks the list's name-to-value dictionary in its own iteration order and returns the
        // first name whose value falls in the category. It returns an empty string when none does,
        // which the tests reject with ASSERT_FALSE before typing.
        for (auto it = list.dicDigital().cbegin(); it != list.dicDigital().cend(); ++it)
            if (list.CategoryByValue(it.value()) == category)
                return it.key();
        return {};
    }

    QStringList messages() { return testsupport::scriptedUi().takeMessageTexts(); }
};

TEST_F(StepGridEditing, TheKeyboardBuildsAStepThatUpdateStepTakes)
{
    Sorvi27::clsSelectKino& kino = *state().selectKino;
    const QString out = nameIn(kino.stpout(), QStringLiteral("OUT"));
    const QString in = nameIn(kino.stpinp(), QStringLiteral("IN"));
    ASSERT_FALSE(out.isEmpty());
    ASSERT_FALSE(in.isEmpty());
    // The name is typed in lower case into the output column. The committed cell must hold the
    // list's own spelling, so the editor's upper-casing is checked here as well.
    grid().Select(3, 2);
    typeText(out.toLower());
    ASSERT_TRUE(fg().isEditing());
    strike(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(grid().TextMatrix(3, 2), out);
    EXPECT_TRUE(user().IsChanged());

    strike(Qt::Key_Right);
    EXPECT_TRUE(user().lblHint().text().contains(QStringLiteral("[1]HIGH")));
    strike(Qt::Key_Space, QStringLiteral(" "));
    strike(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(grid().TextMatrix(3, 3), QStringLiteral("1"));
    EXPECT_EQ(grid().TextMatrix(3, 4), QStringLiteral("0"));

    strike(Qt::Key_Right);
    typeText(QStringLiteral("250"));
    strike(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_FALSE(fg().isEditing());
    EXPECT_EQ(grid().TextMatrix(3, 4), QStringLiteral("250"));
    // Escape leaves the cell as it was.
    typeText(QStringLiteral("9"));
    strike(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(grid().TextMatrix(3, 4), QStringLiteral("250"));

    strike(Qt::Key_Right);
    // F2 on a function cell asks the function dialog; closed with Escape, it
    // changes nothing. (Its first opening offers the button-editing mode: No.)
    testsupport::scriptedUi().answerMessageBox(platform::vbNo);
    testsupport::scriptedUi().answerDialog([](QDialog& d) { d.reject(); });
    // The scripted No answers the button-editing question that the first F2 raises. The rejected
    // dialog must leave column 5 empty, which is why exactly one message text is expected.
    strike(Qt::Key_F2);
    EXPECT_EQ(grid().TextMatrix(3, 5), QString());
    EXPECT_EQ(messages().size(), 1); // the dialog's question
    typeText(in);
    strike(Qt::Key_Return, QStringLiteral("\r"));
    strike(Qt::Key_Right);
    strike(Qt::Key_Space, QStringLiteral(" "));
    strike(Qt::Key_Right);
    typeText(QStringLiteral("2"));
    EXPECT_EQ(grid().TextMatrix(3, 5), in);
    EXPECT_EQ(grid().TextMatrix(3, 6), QStringLiteral("0"));
    EXPECT_EQ(grid().TextMatrix(3, 7), QStringLiteral("2"));

    // Delete, character 127: a code stays (message 36), the remark goes.
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    // Column 3 holds a code, so Delete is refused with message 36 and the "1" stays. The remark in
    // column 1 of row 4 is cleared without any message.
    grid().Select(3, 3);
    strike(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(grid().TextMatrix(3, 3), QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList({QelmStp::mMOD::MessageText(36)}));
    grid().setTextMatrix(4, 1, QStringLiteral("note"));
    grid().Select(4, 1);
    strike(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(grid().TextMatrix(4, 1), QString());

    // Update_step fills the pointer only on success. Steps are keyed by their row number as text,
    // and the inputs of a step are keyed from "1". What was typed should come back as fields:
    // column 3's "1" as Logic, column 4's "250" as DelayEtc, and columns 6 and 7 ("0", "2") as the
    // first input's Jyotai and Rel.
    std::shared_ptr<Telva27::colclsStep> program;
    ASSERT_TRUE(user().exchange().Update_step(program));
    const auto line = program->Item(QStringLiteral("3"));
    EXPECT_EQ(line->Kino(), kino.stpout().ValueByDigital(out));
    EXPECT_EQ(line->Logic(), 1);
    EXPECT_EQ(line->DelayEtc(), 250);
    const auto first = line->ins()->Item(QStringLiteral("1"));
    EXPECT_EQ(first->Kino(), kino.stpinp().ValueByDigital(in));
    EXPECT_EQ(first->Jyotai(), 0);
    EXPECT_EQ(first->Rel(), 2);
}

TEST_F(StepGridEditing, AClickOnAStepNumberSelectsTheWholeRow)
{
    // Mouse events go to the viewport, where the grid takes its clicks. The release passes
    // NoButton as the held buttons because none is down after it. A press on the step-number
    // column switches to row selection, and a later press on an ordinary cell returns to free
    // selection.
    const QRect number = fg().cellRect(5, 0);
    QMouseEvent press(QEvent::MouseButtonPress, number.center(), fg().viewport()->mapToGlobal(number.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fg().viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, number.center(), fg().viewport()->mapToGlobal(number.center()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fg().viewport(), &release);
    EXPECT_EQ(grid().SelectionMode(), platform::grid::selByRow);
    EXPECT_EQ(grid().Row(), 5);
    const QRect cell = fg().cellRect(6, 3);
    QMouseEvent onCell(QEvent::MouseButtonPress, cell.center(), fg().viewport()->mapToGlobal(cell.center()),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fg().viewport(), &onCell);
    EXPECT_EQ(grid().SelectionMode(), platform::grid::selFree);

    // The right button on a cell outside the selection makes it current and
    // pops the edit menu up there.
    testsupport::scriptedUi().answerPopupMenu(QString());
    const QRect other = fg().cellRect(8, 5);
    QMouseEvent right(QEvent::MouseButtonPress, other.center(), fg().viewport()->mapToGlobal(other.center()),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(fg().viewport(), &right);
    EXPECT_EQ(grid().Row(), 8);
    EXPECT_EQ(grid().Col(), 5);
    EXPECT_EQ(testsupport::scriptedUi().callsOf(testsupport::UiCall::PopupMenu).size(), 1u);
}

TEST_F(StepGridEditing, AnUnknownNameStopsUpdateStepAtItsCell)
{
    const QString out = nameIn(state().selectKino->stpout(), QStringLiteral("OUT"));
    const struct {
        int col;
        const char* text;
    } cases[] = {{2, "NO_SUCH"}, {8, "NO_SUCH"}};
    // Each pass clears row 9 from column 1, puts a valid output in column 2 and then writes the
    // unknown name. In the column-2 case the unknown name overwrites that output. Selecting (1,1)
    // first makes the jump to row 9 visible. Update_step must fail, leave the pointer null, make
    // the offending cell current and show no message.
    for (const auto& c : cases) {
        for (int col = 1; col < grid().Cols(); ++col)
            grid().setTextMatrix(9, col, QString());
        grid().setTextMatrix(9, 2, out);
        grid().setTextMatrix(9, c.col, QLatin1String(c.text));
        grid().Select(1, 1);
        std::shared_ptr<Telva27::colclsStep> program;
        EXPECT_FALSE(user().exchange().Update_step(program)) << c.col;
        EXPECT_EQ(program, nullptr);
        EXPECT_EQ(grid().Row(), 9);
        EXPECT_EQ(grid().Col(), c.col);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(StepGridEditing, EveryDemoNameFitsItsColumnAndTheMarksAreDrawn)
{
    Sorvi27::clsSelectKino& kino = *state().selectKino;
    QStringList outputs = kino.stpout().dicDigital().keys();
    QStringList inputs = kino.stpinp().dicDigital().keys();
    outputs.sort();
    inputs.sort();
    const int rows = 40;
    // This is a rounded-up division, so every name gets a row. For example, 95 names give (95 +
    // 39) / 40 = 3 batches covering indexes 0 to 119. QStringList::value returns an empty string
    // past the end, which clears the leftover rows.
    const int batches = static_cast<int>(std::max(outputs.size(), inputs.size()) + rows - 1) / rows;
    for (int batch = 0; batch < batches; ++batch) {
        for (int r = 1; r <= rows; ++r) {
            const int i = batch * rows + r - 1;
            grid().setTextMatrix(r, 2, outputs.value(i));
            grid().setTextMatrix(r, 5, inputs.value(i));
            // Each input gets a state of i % 4, so all four values 0 to 3 are drawn and checked in
            // every batch.
            grid().setTextMatrix(r, 6, inputs.value(i).isEmpty() ? QString() : QString::number(i % 4));
        }
        // The current cell is moved below the checked rows, and the view is scrolled to row 1.
        // Rows 1 to 40 are then on screen, each cell in its own back colour.
        grid().Select(rows + 5, 1);
        fg().setTopRow(1);
        const QImage image = fg().viewport()->grab().toImage();
        for (int r = 1; r <= rows; ++r) {
            for (int col : {2, 5, 6}) {
                const QString text = grid().TextMatrix(r, col);
                if (text.isEmpty())
                    continue;
                const QRect cell = fg().cellRect(r, col);
                ASSERT_FALSE(cell.isEmpty()) << r;
                const QRgb back = platform::oleColor(grid().CellBackColor(r, col)).rgb();
                // Every pixel that differs from the cell's back colour counts as drawn. The loops
                // stop before right() and bottom() because QRect makes those edges inclusive. A
                // name must stay more than 2 pixels from the left edge and more than 3 from the
                // right. A state mark must stay within x 5 to 21 and y 2 to 12 of the cell's
                // corner.
                for (int y = cell.top(); y < cell.bottom(); ++y) {
                    for (int x = cell.left(); x < cell.right(); ++x) {
                        if (image.pixel(x, y) == back)
                            continue;
                        // Names keep off the edges; a mark stays in its picture's place.
                        if (col == 6)
                            EXPECT_TRUE(x >= cell.left() + 5 && x < cell.left() + 22 && y >= cell.top() + 2
                                        && y < cell.top() + 13)
                                << "state " << text.toStdString() << " at " << x - cell.left();
                        else
                            EXPECT_TRUE(x > cell.left() + 2 && x < cell.right() - 3)
                                << text.toStdString() << " touches the edge of column " << col;
                    }
                }
            }
        }
    }
}

TEST_F(StepGridEditing, TheDemoProgramAsTheStepWindowShowsIt)
{
    Sorvi27::clsSelectKino& kino = *state().selectKino;
    auto program = std::make_shared<Telva27::colclsStep>();
    ASSERT_TRUE(program->ReadData(testsupport::demoFile(QStringLiteral("DEMO.stp")),
                                  testsupport::demoFile(QStringLiteral("DEMO.BIN")), 8193, kino.stpout(),
                                  kino.stpinp()));
    // PasteData fills the grid from the program read from the demo files, and the window is
    // grabbed only when a grab is asked for.
    user().exchange().PasteData(*program);
    grid().Select(2, 3);
    steptest::grabIfAsked(window(), QStringLiteral("step-window-demo.png"));
    // The program comes back unchanged.
    std::shared_ptr<Telva27::colclsStep> rebuilt = program;
    // The grid is turned back into a program and compared over 192 rows. Rows marked NOP are
    // compared on that flag alone, and every other row also on Kino and Logic.
    ASSERT_TRUE(user().exchange().Update_step(rebuilt));
    for (int row = 1; row <= 192; ++row) {
        const auto a = program->Item(QString::number(row));
        const auto b = rebuilt->Item(QString::number(row));
        ASSERT_TRUE(a && b) << row;
        EXPECT_EQ(a->NOP(), b->NOP()) << row;
        if (a->NOP())
            continue;
        EXPECT_EQ(a->Kino(), b->Kino()) << row;
        EXPECT_EQ(a->Logic(), b->Logic()) << row;
    }
}

} // namespace
