// The delay of every logic that takes one is held to its range, typed or
// pasted: the ordinary logics of an output and the counter operations alike.

#include "StepCommandFixture.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "dialogs/clsSelectKino.h"

namespace {

// The row used for every case: column 2 holds the output, column 3 the logic number and column 4
// the delay.
constexpr int kRow = 30;
constexpr int kDelayCol = 4;

class DelayRangeByLogic : public steptest::StepCommandFixture {
protected:
    // The first output of a category.
    QString outputOf(const QString& category)
    {
        // Walks the digital entries of the step output list and returns the key of the first entry
        // whose category matches; an empty string means none, which the test turns into a failed
        // assertion.
        Telva27::colclsCusSelection& list = state().selectKino->stpout();
        for (auto it = list.dicDigital().cbegin(); it != list.dicDigital().cend(); ++it)
            if (list.CategoryByValue(it.value()) == category)
                return it.key();
        return {};
    }

    // A row of the output and logic with a delay of 7.
    void layRow(const QString& output, int logic)
    {
        // Every column up to kLastCol is cleared first, so nothing from the previous case's row
        // remains.
        for (int col = 1; col <= kLastCol; ++col)
            grid().setTextMatrix(kRow, col, QString());
        grid().setTextMatrix(kRow, 2, output);
        grid().setTextMatrix(kRow, 3, QString::number(logic));
        // A delay of 7 is what a refused entry must leave in the cell.
        grid().setTextMatrix(kRow, kDelayCol, QStringLiteral("7"));
    }

    void type(const QString& text)
    {
        grid().Select(kRow, kDelayCol);
        user().fg().EditCell();
        // An ASSERT here returns only from this helper, while gtest still records the failure for
        // the test.
        ASSERT_TRUE(user().fg().isEditing());
        user().fg().setEditText(text);
        user().fg().commitEdit();
    }

    void paste(const QString& text) { pasteAt(QStringLiteral("0\r\nDelay\r\nNOTREM\t") + text, kRow, kDelayCol); }
};

TEST_F(DelayRangeByLogic, EveryLogicWithADelayTakesUpTo65000AndRefusesBeyond)
{
    const QString ordinary = outputOf(QStringLiteral("OUT"));
    const QString counter = outputOf(QStringLiteral("COUNT"));
    ASSERT_FALSE(ordinary.isEmpty());
    ASSERT_FALSE(counter.isEmpty());
    const struct {
        int logic;
        const QString& output;
    } logics[] = {{0, ordinary}, {1, ordinary}, {2, ordinary}, {6, counter}, {8, counter}, {9, counter}};
    const struct {
        const char* delay;
        bool taken;
    } delays[] = {{"65000", true}, {"65001", false}, {"-1", false}};
    // Each refusal shows a message box, so every one of them is answered OK.
    testsupport::scriptedUi().answerEveryMessageBox(platform::vbOK);
    for (const auto& l : logics)
        for (const auto& d : delays)
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "logic " << l.logic << ", delay " << d.delay << (typed ? ", typed" : ", pasted"));
                layRow(l.output, l.logic);
                messages();
                if (typed)
                    type(QLatin1String(d.delay));
                else
                    paste(QLatin1String(d.delay));
                EXPECT_EQ(cell(kRow, kDelayCol), d.taken ? QLatin1String(d.delay) : QLatin1String("7"));
                // A refusal gives message 43 with the bounds 0 and 65000; an accepted delay gives
                // no message.
                EXPECT_EQ(messages(), d.taken ? QStringList() : QStringList{message(43, 0, 65000)});
            }
}

} // namespace
