/*
 * Reads the parameter set files from the library folder into colclsFunction: Set01.e holds groups,
 * Set02.e parameters, Set03.e choices and Set10.e names of parameters to remove. Files are written
 * in CP932 with tab-separated fields, and any of CR, LF or CRLF ends a record. Each reader builds
 * its result aside, so a refused file leaves the model exactly as before and shows one ERROR
 * report labelled "ReadSetNNe". Non-regular and oversized files, and missing ones, are told as
 * refusals naming the file.
 */
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"

#include "ScriptedUi.h"
#include "ToldRefusals.h"
#include "platform/files/Folders.h"
#include "platform/text/Cp932.h"
#include "tests/platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Telva27;
using testsupport::scriptedUi;

namespace {

void writeSetFile(const char* name, const QString& text)
{
    QFile f(QDir(platform::folders::libraryFolder()).filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The readers decode CP932, so the text is encoded the same way.
    f.write(platform::cp932::encode(text));
}

class SetFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removes any file a previous test left, so each test reads only what it writes.
        for (const char* name : {"Set01.e", "Set02.e", "Set03.e", "Set10.e"})
            QFile::remove(QDir(platform::folders::libraryFolder()).filePath(QLatin1String(name)));
    }
    void expectReportedAs(const char* label)
    {
        // Checks only the last call; earlier boxes may be present.
        ASSERT_FALSE(scriptedUi().calls().empty());
        EXPECT_TRUE(scriptedUi().calls().back().text.startsWith(QLatin1String(label) + "\r\n"))
            << scriptedUi().calls().back().text.toStdString();
        EXPECT_EQ(scriptedUi().calls().back().title, QStringLiteral("ERROR"));
    }
    colclsFunction model;
};

// Fields are the group name and its kind.
const QString kGroups = "Speed\tNORMAL\r\nTrim\tSPECIAL\r\n";
// Fields are kino, group, name, input method, unit, min, max, advice, address, bit and data RAM.
// The Wiper line's twelfth field is ignored; ten fields are refused.
const QString kParameters = "SPEED\tspeed\tMax speed\tNUMBER\trpm\t200\t4000\tTop speed\t&H1F4\t0\t2\r\n"
                            "TRIM\tTrim\tWiper\tSELECTION\t\t0\t1\tWiper on/off\t20\t48\t1\tignored\r\n"
                            "TRIM\tTrim\tHidden\tNUMBER\t\t0\t9\t-\t21\t0\t1\r\n";

} // namespace

TEST_F(SetFilesTest, ReadsGroupsParametersChoicesAndRemovals)
{
    writeSetFile("Set01.e", kGroups);
    writeSetFile("Set02.e", kParameters);
    // Fields are group, parameter, choice name, value and description. The last line has no choice
    // name, so it adds a note.
    writeSetFile("Set03.e",
                 "Trim\tWiper\tOFF\t0\tNo wipe\r\nTrim\tWiper\tON\t1.5\tWipes<RETURN>after<return>trim\r\n"
                 "Trim\tWiper\t\t0\t"
                     + QString::fromUtf8("注意") + "\r\n");
    // Names are trimmed, and a line starting with ";" after its blanks is skipped.
    writeSetFile("Set10.e", "  ; hidden on this machine\r\n  Hidden  \r\n");
    ASSERT_TRUE(model.ReadSet01e());
    ASSERT_TRUE(model.ReadSet02e());
    ASSERT_TRUE(model.ReadSet03e());
    ASSERT_TRUE(model.ReadSet10e());

    ASSERT_EQ(model.Count(), 2);
    const auto speed = model.Item("Speed")->Items()->Item("Max speed");
    // "&H1F4" is hexadecimal 500.
    EXPECT_EQ(speed->RamAddress(), 500);
    EXPECT_EQ(speed->DataRam(), 2);
    const auto wiper = model.Item("Trim")->Items()->Item("Wiper");
    // 48 decimal is 0x30.
    EXPECT_EQ(wiper->Bit(), 0x30);
    EXPECT_EQ(wiper->Selections()->Count(), 2);
    EXPECT_EQ(wiper->Selections()->GetSelection(2), QStringLiteral("ON")); // 1.5 rounds to 2
    // Only upper-case <RETURN> becomes CRLF; "<return>" stays as written.
    EXPECT_EQ(wiper->DetailAdvice(),
              QStringLiteral("[OFF]: No wipe\r\n\r\n[ON]: Wipes\r\nafter<return>trim\r\n") + QString::fromUtf8("注意"));
    EXPECT_FALSE(model.Item("Trim")->Items()->Contains("Hidden"));
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(SetFilesTest, AFailedReadLeavesTheModelAsItWas)
{
    const QString cut = kParameters + "TRIM\tTrim\tCut\tNUM"; // ends in the middle of a record
    const struct {
        const char* file;
        QString text;
    } cases[] = {
        {"Set01.e", "A\tX\r\n\r\nB\tY\r\n"}, // empty line
        {"Set01.e", "A\tX\r\nB\r\n"},        // too few fields
        {"Set01.e", "A\tX\r\na\tY\r\n"},     // duplicate group
        {"Set01.e", "Speed\tX\r\n"},         // a group the model has
        {"Set02.e", cut},
        {"Set02.e", "K\tSpeed\tP\tN\t\t0\t1\t-\t16\t0\t1\r\nK\tNone\tQ\tN\t\t0\t1\t-\t17\t0\t1\r\n"},  // no group
        {"Set02.e", "K\tSpeed\tP\tN\t\t0\t1\t-\t16\t0\t1\r\nK\tSpeed\tP\tN\t\t0\t1\t-\t16\t0\t1\r\n"}, // twice
        {"Set02.e", "K\tSpeed\tP\tN\t\t0\t1\t-\t16\t256\t1\r\n"},                  // Bit beyond a byte
        {"Set02.e", "K\tSpeed\tP\tN\t\t0\t1\t-\t16\t0\r\n"},                       // ten fields
        {"Set03.e", "Trim\tWiper\tOFF\t0\tNo wipe\r\nTrim\tNone\tON\t1\t-\r\n"},   // no parameter
        {"Set03.e", "Speed\tMax speed\tLOW\t0\tSlow\r\nTrim\tNone\tON\t1\t-\r\n"}, // one that had nothing
        {"Set03.e", "Trim\tWiper\tOFF\t0\ta\r\nTrim\tWiper\tOFF\t1\tb\r\n"},       // choice twice
        {"Set03.e", "Trim\tWiper\tOFF\t0\tNo wipe\r\nTrim\tWiper\tON"},            // cut
    };
    // The model read so far, as text: groups, parameters, choices and
    // descriptions, telling a missing description and choice list from empty
    // ones (and making no list where there is none).
    const auto contents = [](colclsFunction& m) {
        // The model flattened so any change between reads shows in a list comparison.
        QStringList text;
        for (const auto& group : m) {
            text << group->FunctionName() + "/" + group->TOPKMK();
            for (const auto& digital : *group->Items()) {
                const QString& advice = digital->DetailAdvice();
                // A null advice is told apart from an empty one.
                text << digital->Digital() + ": " + (advice.isNull() ? QStringLiteral("<none>") : advice);
                // Asks without touching Selections(), so no list is made for a parameter that has
                // none.
                if (!digital->hasSelections())
                    continue;
                text << QStringLiteral("choices:");
                for (const auto& choice : *digital->Selections())
                    text << choice->Selection() + "=" + QString::number(choice->Value());
            }
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A fresh model read from valid files for each case, so the "before" state is the same
        // every time.
        colclsFunction m;
        writeSetFile("Set01.e", kGroups);
        writeSetFile("Set02.e", kParameters);
        writeSetFile("Set03.e", "Trim\tWiper\tON\t1\tWipes\r\n");
        ASSERT_TRUE(m.ReadSet01e() && m.ReadSet02e() && m.ReadSet03e());
        const QStringList before = contents(m);

        // Only the file under test is overwritten, then read again on top of the loaded model.
        writeSetFile(c.file, c.text);
        scriptedUi().answerMessageBox(platform::vbOK);
        const QString file = QLatin1String(c.file);
        const bool read = file == "Set01.e" ? m.ReadSet01e() : file == "Set02.e" ? m.ReadSet02e() : m.ReadSet03e();
        EXPECT_FALSE(read);
        // "Set02.e".mid(3, 2) is "02", giving the label "ReadSet02e".
        expectReportedAs(("ReadSet" + file.mid(3, 2) + "e").toLatin1().constData());
        // The refused read changed nothing, including records that came before the bad line.
        EXPECT_EQ(contents(m), before);
    }
}

TEST_F(SetFilesTest, EveryKindOfLineEndEndsARecord)
{
    // CR, LF, CRLF and a trailing CR each end a record: four groups.
    writeSetFile("Set01.e", "Speed\tNORMAL\rTrim\tSPECIAL\nThird\tX\r\nFourth\tY\r");
    writeSetFile("Set02.e", QString(kParameters).replace("\r\n", "\r"));
    ASSERT_TRUE(model.ReadSet01e());
    ASSERT_TRUE(model.ReadSet02e());
    EXPECT_EQ(model.Count(), 4);
    EXPECT_EQ(model.Item(4)->FunctionName(), "Fourth");
    EXPECT_EQ(model.AllDititalCount(), 3);
    // The last record, ended by a bare CR, keeps its final field.
    EXPECT_EQ(model.Item("Trim")->Items()->Item("Hidden")->DataRam(), 1);
}

TEST_F(SetFilesTest, WhatIsNoSetFileIsRefusedAtOnce)
{
    using testsupport::Standing;
    for (const Standing what : {Standing::Fifo, Standing::Folder, Standing::HugeFile}) {
        SCOPED_TRACE(testsupport::nameOf(what));
        const testsupport::StandIn standIn(QDir(platform::folders::libraryFolder()).filePath("Set01.e"), what);
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(model.ReadSet01e());
        // A refusal of the surroundings, told plainly naming the file.
        EXPECT_EQ(testsupport::toldFile(), QDir(platform::folders::libraryFolder()).filePath("Set01.e"));
        const QString told = scriptedUi().calls().back().text;
        // The oversized case names a byte size; the other cases say what the path is.
        EXPECT_TRUE(told.contains(what == Standing::HugeFile ? "16777216 bytes" : "It is ")) << told.toStdString();
        standIn.expectRefusedAtOnce();
        // Nothing is read from a refused file.
        EXPECT_EQ(model.Count(), 0);
    }
}

TEST_F(SetFilesTest, AMissingFileIsToldNamingIt)
{
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(model.ReadSet01e());
    EXPECT_EQ(testsupport::toldFile(), QDir(platform::folders::libraryFolder()).filePath("Set01.e"));
    // A missing file is told rather than reported as an ERROR.
    EXPECT_TRUE(scriptedUi().calls().back().text.contains("The file does not exist."));
}

TEST_F(SetFilesTest, AnUnknownNameInSet10StopsWithItsMessage)
{
    writeSetFile("Set01.e", kGroups);
    writeSetFile("Set02.e", kParameters);
    // "Hidden" and "Wiper" both exist, so the line of blanks, trimmed to an empty name, is what
    // matches no parameter.
    writeSetFile("Set10.e", "Hidden\r\n   \r\nWiper\r\n");
    ASSERT_TRUE(model.ReadSet01e() && model.ReadSet02e());
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(model.ReadSet10e());
    EXPECT_EQ(scriptedUi().calls().back().text,
              QStringLiteral("Error:Values in set10.e must be included in oFunc.items!"));
    // Nothing of the file is applied, the removal before the failure included.
    EXPECT_TRUE(model.Item("Trim")->Items()->Contains("Hidden"));
    EXPECT_TRUE(model.Item("Trim")->Items()->Contains("Wiper"));
}

TEST_F(SetFilesTest, Set10RemovesTheFirstParameterOfThatExactNameLeft)
{
    // "Hidden" is in both groups; "Wiper" only in the second.
    const QString parameters = kParameters + "SPEED\tSpeed\tHidden\tNUMBER\t\t0\t9\t-\t22\t0\t1\r\n";
    const struct {
        const char* names;
        bool read;
        int speedCount, trimCount; // the parameters left in each group
    } cases[] = {
        {"Hidden\r\n", true, 1, 2},           // the first group's
        {"Hidden\r\nHidden\r\n", true, 1, 1}, // then the other one
        {"Wiper\r\nHidden\r\n", true, 1, 1},
        {"Wiper\r\nWiper\r\n", false, 2, 2}, // none left the second time: nothing is removed
        {"hidden\r\n", false, 2, 2},         // letter case counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        colclsFunction m;
        writeSetFile("Set01.e", kGroups);
        writeSetFile("Set02.e", parameters);
        writeSetFile("Set10.e", c.names);
        ASSERT_TRUE(m.ReadSet01e() && m.ReadSet02e());
        // Only a failing read shows a box, so an answer is queued only then.
        if (!c.read)
            scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_EQ(m.ReadSet10e(), c.read);
        EXPECT_EQ(m.Item("Speed")->Items()->Count(), c.speedCount);
        EXPECT_EQ(m.Item("Trim")->Items()->Count(), c.trimCount);
    }
}

TEST_F(SetFilesTest, GroupLookupIgnoresLetterCase)
{
    writeSetFile("Set01.e", kGroups);
    // A differently cased group field and a bare LF line end are both accepted.
    writeSetFile("Set02.e", "K\tSPEED\tP\tN\t\t0\t1\t-\t16\t0\t1\n");
    ASSERT_TRUE(model.ReadSet01e());
    EXPECT_TRUE(model.ReadSet02e());
    // Contrast GetKinoNoByDigital, where the group name must match with case.
    EXPECT_EQ(model.Item("Speed")->Items()->Count(), 1);
}
