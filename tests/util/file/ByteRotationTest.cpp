/*
 * Tests EnCode and DeCode, which write the source's bytes to the destination, each byte moved one
 * up or one down modulo 256. They run through the fixture's file object and folder. A refusal is
 * checked by its reported label or by the file told to the user, and a failed call must leave the
 * destination and the folder as they were.
 */
#include "FileFixture.h"
#include "ToldRefusals.h"
#include "tests/platform/SpecialFiles.h"

using namespace Ostrel7;

class ByteRotationTest : public FileFixture {};

TEST_F(ByteRotationTest, EnCodeAndDeCodeShiftEveryByteModulo256)
{
    const QString source = write("src.bin", QByteArray::fromHex("007ffeff"));
    EXPECT_TRUE(file.EnCode(source, path("enc.bin")));
    // Each byte goes up by one, and ff wraps to 00; the source is left as it was.
    EXPECT_EQ(readFile(path("enc.bin")), QByteArray::fromHex("0180ff00"));
    EXPECT_TRUE(file.DeCode(path("enc.bin"), path("dec.bin")));
    EXPECT_EQ(readFile(path("dec.bin")), QByteArray::fromHex("007ffeff"));
    EXPECT_EQ(readFile(source), QByteArray::fromHex("007ffeff"));
    EXPECT_FALSE(file.IsFileAitaMaMa());
}

TEST_F(ByteRotationTest, RoundTripInPlaceOverEveryByteValue)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString target = write("all.bin", all);
    EXPECT_TRUE(file.EnCode(target, target));
    // Encoding 00..ff gives 01..ff followed by 00, which is the last 255 bytes and then the first
    // one.
    EXPECT_EQ(readFile(target), all.right(255) + all.left(1));
    EXPECT_TRUE(file.DeCode(target, target));
    EXPECT_EQ(readFile(target), all);
}

TEST_F(ByteRotationTest, TheDestinationIsExactlyTheRotatedSource)
{
    const QString source = write("src.bin", "\x01\x02");
    const QString longer = write("long.bin", "abcdefgh");
    EXPECT_TRUE(file.EnCode(source, longer));
    EXPECT_EQ(readFile(longer), QByteArray("\x02\x03")); // no stale tail of the old content
}

TEST_F(ByteRotationTest, AnEmptyOrMissingSourceIsReportedAndTouchesNothing)
{
    const QString empty = write("empty.bin", "");
    // An empty source is reported under the label EnCode and a missing one by naming the file;
    // neither call creates the destination.
    expectReport();
    EXPECT_FALSE(file.EnCode(empty, path("out.bin")));
    EXPECT_EQ(reportedLabel(), "EnCode");
    expectReport();
    EXPECT_FALSE(file.DeCode(path("missing.bin"), path("out.bin")));
    EXPECT_EQ(testsupport::toldFile(), path("missing.bin")); // a refusal, told plainly
    EXPECT_FALSE(QFileInfo::exists(path("out.bin")));
}

TEST_F(ByteRotationTest, AFailedWriteLeavesTheDestinationByteIdentical)
{
    const QString source = write("src.bin", "\x10\x20\x30");
    const QString readOnly = write("ro.bin", "original content");
    makeReadOnly(readOnly);
    expectReport();
    EXPECT_FALSE(file.EnCode(source, readOnly));
    EXPECT_EQ(testsupport::toldFile(), readOnly); // a refusal, told plainly
    EXPECT_EQ(readFile(readOnly), "original content");
    // The folder listing shows that the failed write left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"ro.bin", "src.bin"})); // no leftovers

    expectReport();
    // A destination inside a folder that does not exist is refused the same way, naming the
    // destination.
    EXPECT_FALSE(file.DeCode(source, path("no/such/folder/x.bin")));
    EXPECT_EQ(testsupport::toldFile(), path("no/such/folder/x.bin"));
}

// What stands at the source's path is no regular file of a size to hold: both
// members refuse it at once, as they do a missing source, without opening a pipe.
TEST_F(ByteRotationTest, WhatIsNoFileToRotateIsToldAndTouchesNothing)
{
    using testsupport::Standing;
    const QString destination = write("out.bin", "kept");
    for (const Standing what : {Standing::Fifo, Standing::Folder, Standing::HugeFile}) {
        SCOPED_TRACE(testsupport::nameOf(what));
        const testsupport::StandIn standIn(path("source"), what);
        expectReport();
        EXPECT_FALSE(file.EnCode(path("source"), destination));
        EXPECT_EQ(testsupport::toldFile(), path("source")); // a refusal, told plainly
        expectReport();
        EXPECT_FALSE(file.DeCode(path("source"), destination));
        EXPECT_EQ(testsupport::toldFile(), path("source"));
        // expectRefusedAtOnce runs after both calls, so it covers EnCode and DeCode together.
        standIn.expectRefusedAtOnce();
        EXPECT_EQ(readFile(destination), "kept");
    }
}
