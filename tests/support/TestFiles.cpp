/*
 * Test file helpers: a whole read with a "<missing>" fallback, a write checked by gtest
 * assertions, an inode lookup via stat, and a wrapper that catches platform::RuntimeError and
 * returns its number.
 */
#include "TestFiles.h"

#include "platform/errors/RuntimeError.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace testsupport {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    const auto why = [&] { return path.toStdString() + ": " + f.errorString().toStdString(); };
    // A failed ASSERT returns from this function at once, so no later step runs on a file that
    // didn't open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << why();
    ASSERT_EQ(f.write(bytes), bytes.size()) << why();
    ASSERT_TRUE(f.flush()) << why();
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    // stat follows links, so a dangling link also gives 0.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

int32_t errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace testsupport
