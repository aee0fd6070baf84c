/*
 * Gives step-file tests a fixture: a fresh temporary folder per test, a pinned clock, and two
 * small function lists that SaveData and ReadData take alongside a colclsStep. The output list
 * holds plain outputs next to step, call and jump entries, and the input list holds a NONE entry
 * and a counter. stp() and bin() name the file pair inside the folder. saveNew writes at kTable1,
 * while save and read take a table number. word and byte pick values out of the written bytes,
 * conditions builds editor-shaped condition lists, and expectReports and reportedLabels script the
 * error boxes and then read them back.
 */
#pragma once
// A temporary folder with a step file pair, and small step output and input
// function lists of our own.

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/colclsStep.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/Clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace steptest {

using namespace Telva27;
using testsupport::readFile;
using testsupport::writeFile;

constexpr int32_t kTable1 = 8193;
constexpr int32_t kTable3 = 3 * 8192 + 1;

// Output codes.
constexpr int16_t kYOn = 5, kXPls = 20, kYPls = 21, kRet = 99;
// Input codes.
constexpr int16_t kX01 = 1, kX02 = 2, kCnt1 = 40;

class StepFileFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock is pinned so that time-dependent output repeats on every run; at this instant
        // StepScramble's KnownFieldsForAFixedClock derives the author key 18.
        platform::setClockForTesting([] { return QDateTime(QDate(2024, 3, 15), QTime(12, 34, 56)); });
        // Each entry carries its own category, so step, call and jump lines can be built from the
        // same output list as plain outputs.
        for (auto [name, code, category] : {std::tuple{"Y_ON", kYOn, "OUT"},
                                            {"X_PLS", kXPls, "OUT"},
                                            {"Y_PLS", kYPls, "OUT"},
                                            {"RET", kRet, "OUT"},
                                            {"S001", int16_t{300}, "STEP"},
                                            {"CALL1", int16_t{301}, "CALL"},
                                            {"J1", int16_t{302}, "JMP"}})
            seqout.Add(name, code, "", category);
        // Code 0 names the empty conditions the editor pads a line with, as in the real list.
        for (auto [name, code, category] :
             {std::tuple{"NONE", int16_t{0}, "IN"}, {"X01", kX01, "IN"}, {"X02", kX02, "IN"}, {"CNT1", kCnt1, "COUNT"}})
            seqinp.Add(name, code, "", category);
        // Every entry starts unhidden, so no test inherits Hidden flags that a save or read would
        // carry into the step file.
        seqout.SwitchHidden(false);
        seqinp.SwitchHidden(false);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString stp() const { return path("P.stp"); }
    QString bin() const { return path("P.BIN"); }

    // Reads a little-endian 16-bit value, with b[at] as the low byte; for example 0x34 then 0x12
    // gives 0x1234. Each byte goes through uint8_t first so a byte above 0x7F does not sign-extend
    // into the result.
    static uint16_t word(const QByteArray& b, qsizetype at)
    {
        return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    }
    static uint8_t byte(const QByteArray& b, qsizetype at) { return static_cast<uint8_t>(b[at]); }

    // A line of eight conditions as the step editor builds it; the given ones first.
    static std::shared_ptr<colclsStepIn> conditions(std::initializer_list<std::tuple<int32_t, int, int>> given,
                                                    int32_t counterId = -1)
    {
        // Blocks are numbered from 1 in the order given, then padded with kino-0 entries (NONE) up
        // to block 8. Given more than eight conditions, nothing is padded and the list stays
        // longer. A counterId of -1 is what a line without a counter reports.
        auto ins = std::make_shared<colclsStepIn>();
        int32_t block = 0;
        for (const auto& [kino, jyotai, rel] : given)
            ins->Add(++block, kino, jyotai, rel);
        while (block < 8)
            ins->Add(++block, 0, 0, 0);
        ins->setCounterId(counterId);
        return ins;
    }

    // The two save helpers differ only in the table number and the boolean flag; bin() is passed
    // as both the first and the third path.
    bool saveNew(colclsStep& table) { return table.SaveData(bin(), stp(), bin(), kTable1, true, seqout, seqinp); }
    bool save(colclsStep& table, int32_t at) { return table.SaveData(bin(), stp(), bin(), at, false, seqout, seqinp); }
    bool read(colclsStep& table, int32_t at = kTable1) { return table.ReadData(stp(), bin(), at, seqout, seqinp); }

    // Each scripted error box; afterwards the labels reported, in order.
    static void expectReports(int count)
    {
        // Queues one vbOK answer for each box that the coming call is expected to show.
        for (int i = 0; i < count; ++i)
            testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    }
    static QStringList reportedLabels()
    {
        QStringList labels;
        // Keeps only the text before the first CRLF; StepModelTest shows that refused Add boxes
        // start with "Add\r\n", so this is the reporting routine's name.
        for (const auto& call : testsupport::scriptedUi().calls())
            labels << call.text.section(QStringLiteral("\r\n"), 0, 0);
        return labels;
    }

    QTemporaryDir dir;
    colclsCusSelection seqout;
    colclsCusSelection seqinp;
};

} // namespace steptest
