/*
 * Tests that a RuntimeError built from a number carries the standard words for it, generic words
 * for an unknown number, and a given text in place of either. It also tests that currentErrorInfo
 * maps the exception being handled to a runtime number.
 */
#include "platform/errors/RuntimeError.h"

#include <gtest/gtest.h>

using platform::RuntimeError;

TEST(RuntimeError, CarriesTheStandardTexts)
{
    EXPECT_EQ(RuntimeError(6).description(), QStringLiteral("Overflow"));
    EXPECT_EQ(RuntimeError(53).description(), QStringLiteral("File not found"));
    EXPECT_EQ(RuntimeError(75).description(), QStringLiteral("Path/File access error"));
    // An unknown number falls back to the generic words.
    EXPECT_EQ(RuntimeError(424242).description(), QStringLiteral("Application-defined or object-defined error"));
    EXPECT_EQ(RuntimeError(13, QStringLiteral("custom")).description(), QStringLiteral("custom"));
}

TEST(RuntimeError, ForeignExceptionsMapToRuntimeNumbers)
{
    auto infoOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return platform::currentErrorInfo();
        }
        // Reached only if the thrower returns; the number 0 then fails every check below.
        return platform::ErrorInfo{0, {}};
    };
    EXPECT_EQ(infoOf([] { throw RuntimeError(9); }).number, 9);
    EXPECT_EQ(infoOf([] { throw std::bad_alloc(); }).number, platform::errOutOfMemory);
    const auto other = infoOf([] { throw std::logic_error("broken"); });
    EXPECT_EQ(other.number, platform::errInternal);
    EXPECT_EQ(other.description, QStringLiteral("broken"));
}
