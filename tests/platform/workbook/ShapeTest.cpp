/*
 * Tests shapes on a Worksheet: a textbox whose text is written in pieces through setCharacters,
 * and a picture. The picture is placed at the active cell with its position in points, and its
 * file's content is read once per sheet. Pieces take a start position counted from 1.
 */
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/XlConstants.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::workbook;
using testsupport::errorOf;

namespace {

TEST(ShapeTest, LongTextPutInPiecesEndsWhole)
{
    // 450 characters cycling through a to z, so the text is longer than two pieces of 200.
    QString memo;
    for (int i = 0; i < 450; ++i)
        memo.append(QChar(u'a' + i % 26));
    Worksheet sheet;
    ShapeRef box = sheet.AddTextbox(msoTextOrientationHorizontal, 9.75, 100, 1000, 350);
    // The first 200 characters whole, then from every 200th position its next 200.
    box.setCharacters(memo.left(200));
    // setCharacters(p, text) keeps the first p - 1 characters and replaces the rest. p = 200 keeps
    // 199 and adds 200, giving 399; p = 400 keeps 399 and adds the last 51, giving 450. The loop
    // stops at 600.
    for (int p = 200; p <= memo.size(); p += 200)
        box.setCharacters(p, memo.mid(p - 1, 200));
    EXPECT_EQ(box.shape().text, memo);

    // Starting at 3 keeps "ab" and drops everything after it.
    box.setCharacters(3, QStringLiteral("Z"));
    EXPECT_EQ(box.shape().text, "abZ");
    box.setCharacters(10, QStringLiteral("!")); // past the end: appended
    EXPECT_EQ(box.shape().text, "abZ!");
    EXPECT_THROW(box.setCharacters(0, QStringLiteral("x")), platform::RuntimeError);
}

TEST(ShapeTest, PictureStandsAtTheActiveCellAndMovesByPoints)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("state.bmp"));
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(file, "BMP"));

    Worksheet sheet;
    sheet.Cells(3, 2).Select();
    ShapeRef picture = sheet.PicturesInsert(file);
    picture.IncrementLeft(3);
    picture.IncrementTop(2.5);
    const Shape& s = picture.shape();
    EXPECT_EQ(s.anchorRow, 3);
    EXPECT_EQ(s.anchorColumn, 2);
    // Anchored at row 3: rows 1 and 2 at 20 pixels each and 0.75 points per pixel give 30, plus
    // 2.5 moved, 32.5. Column A's 64 pixels give 48, plus 3, 51.
    EXPECT_DOUBLE_EQ(s.top, 2 * 20 * 0.75 + 2.5); // two rows of 20 pixels above
    EXPECT_DOUBLE_EQ(s.left, 64 * 0.75 + 3);      // column A, 64 pixels wide
    EXPECT_FALSE(s.pictureData.isEmpty());
    // A picture has no text, so setting characters on it throws.
    EXPECT_THROW(picture.setCharacters(QStringLiteral("x")), platform::RuntimeError);

    EXPECT_EQ(errorOf([&] { sheet.PicturesInsert(dir.filePath(QStringLiteral("missing.bmp"))); }), 1004)
        << "a missing picture";
}

TEST(ShapeTest, APictureFileIsReadOncePerSheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("state.bmp"));
    const auto draw = [&](int width) {
        QImage image(width, 9, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image.save(file, "BMP");
    };
    ASSERT_TRUE(draw(12));

    Worksheet sheet;
    sheet.Cells(2, 2).Select();
    // The first insert reads the 12-pixel-wide file.
    const Shape& first = sheet.PicturesInsert(file).shape();
    ASSERT_TRUE(draw(24)); // the file changes while the report runs
    sheet.Cells(3, 2).Select();
    // The same path in the same sheet reuses the content already read, so the wider file is not
    // seen: equal width and one shared buffer.
    const Shape& second = sheet.PicturesInsert(file).shape();
    EXPECT_EQ(second.anchorRow, 3);
    EXPECT_EQ(second.width, first.width);
    EXPECT_EQ(second.pictureData.constData(), first.pictureData.constData()); // one content, shared

    Worksheet next; // the next report reads the file again
    // A new sheet reads the file afresh, so it sees the 24-pixel image, twice the first width.
    EXPECT_DOUBLE_EQ(next.PicturesInsert(file).shape().width, 2 * first.width);
}

} // namespace
