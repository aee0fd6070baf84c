/*
 * Tests clsMethod::GetBmpSize, which reads a bitmap's width into an int32 and its height into a
 * QVariant. bitmapHeaders builds the 54 header bytes of a minimal 1-bit bitmap. The fixture seeds
 * the outputs with 7 and a string, so a test can tell written outputs from untouched ones. A
 * missing file gives zeros without a report, while a short or unrecognised file raises one error
 * box and leaves both outputs as they were.
 */
#include "util/method/clsMethod.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using testsupport::scriptedUi;

namespace {

// File header and a 40-byte information header of a 1-bit bitmap.
QByteArray bitmapHeaders(int32_t width, int32_t height)
{
    // All values are little-endian. Offset 10 holds the pixel data start (54), 14 the info header
    // size (40), 18 and 22 the width and height, and 26 and 28 the planes and bits per pixel.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<int32_t>(54, bytes.data() + 10);
    qToLittleEndian<int32_t>(40, bytes.data() + 14);
    qToLittleEndian<int32_t>(width, bytes.data() + 18);
    qToLittleEndian<int32_t>(height, bytes.data() + 22);
    qToLittleEndian<int16_t>(1, bytes.data() + 26);
    qToLittleEndian<int16_t>(1, bytes.data() + 28);
    return bytes;
}

class GetBmpSizeTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        testsupport::writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    Ostrel7::clsMethod method;
    int32_t width = 7;
    QVariant height = QStringLiteral("as before");
};

} // namespace

TEST_F(GetBmpSizeTest, ReadsWidthAndHeightFieldsAsStored)
{
    // A negative height, as in a top-down bitmap, comes back as stored in an int, not made
    // positive.
    method.GetBmpSize(write("top-down.bmp", bitmapHeaders(37, -12)), width, height);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height.typeId(), QMetaType::Int);
    EXPECT_EQ(height.toInt(), -12);

    const QString saved = dir.filePath("saved.bmp");
    // A bitmap saved by Qt checks the same reading on a file not built by hand.
    ASSERT_TRUE(QImage(9, 4, QImage::Format_RGB32).save(saved, "BMP"));
    method.GetBmpSize(saved, width, height);
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height.toInt(), 4);
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(GetBmpSizeTest, AMissingFileGivesZerosWithoutAReport)
{
    // A missing file, a folder and an empty name all give width 0 and a height of 0 held as a
    // short, without any box.
    for (const QString& name : {dir.filePath("missing.bmp"), dir.path(), QString()}) {
        width = 7;
        height = QStringLiteral("as before");
        method.GetBmpSize(name, width, height);
        EXPECT_EQ(width, 0) << name.toStdString();
        EXPECT_EQ(height.typeId(), QMetaType::Short);
        EXPECT_EQ(height.toInt(), 0);
    }
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST_F(GetBmpSizeTest, ATruncatedOrForeignFileIsReportedAndLeavesTheOutputs)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t error;
    };
    // Thirty bytes end inside the info header and give errInputPastEnd. Plain text and an info
    // header size of 20, which is neither 40 nor 12, both give error 481.
    const Case cases[] = {
        {"truncated.bmp", bitmapHeaders(37, 12).left(30), platform::errInputPastEnd},
        {"text.bmp", QByteArray("This is not a picture at all, only words in a file.....", 56), 481},
        {"odd-header.bmp",
         [] {
             auto b = bitmapHeaders(1, 1);
             b[14] = 20;
             return b;
         }(),
         481},
    };
    for (const Case& c : cases) {
        // The calls are cleared for each case so that exactly one box is counted. Its first line
        // names the member and its text carries the error code.
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        method.GetBmpSize(write(c.name, c.bytes), width, height);
        EXPECT_EQ(width, 7) << c.name;
        EXPECT_EQ(height.toString(), QStringLiteral("as before")) << c.name;
        ASSERT_EQ(scriptedUi().calls().size(), 1u) << c.name;
        const QString text = scriptedUi().calls()[0].text;
        EXPECT_TRUE(text.startsWith(" GetBmpSize\r\n")) << c.name;
        EXPECT_TRUE(text.contains(QStringLiteral("[ErrCode] %1\r\n").arg(c.error))) << c.name;
    }
}

TEST_F(GetBmpSizeTest, ReadsTheOldCoreHeader)
{
    // 26 bytes make a 14-byte file header and a 12-byte core header, whose 16-bit width and height
    // sit at offsets 18 and 20.
    QByteArray bytes(26, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<int32_t>(12, bytes.data() + 14);
    qToLittleEndian<uint16_t>(300, bytes.data() + 18);
    qToLittleEndian<uint16_t>(200, bytes.data() + 20);
    method.GetBmpSize(write("core.bmp", bytes), width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height.toInt(), 200);
}
