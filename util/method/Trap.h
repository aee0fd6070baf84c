#pragma once
// The error convention of trapped members: any error raised inside is reported
// through ErrReg under the member's label, and the member answers its neutral
// result to whoever called it. A refusal by the user's surroundings is no
// fault: it is told by the operation's teller, when one is alive, else in the
// library's plain words (platform/errors/RefusalTeller.h).
// Where Qt calls a handler, the handler is guarded by platform::guarded
// (platform/errors/EventGuard.h) instead.

#include "platform/errors/RefusalTeller.h"
#include "platform/errors/RuntimeError.h"
#include "util/method/clsMethod.h"

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace Ostrel7 {

// Reports the exception being handled under label, or tells a refusal
// (RefusalTeller::tellCurrent); call only inside a catch block. Every catch
// that reports an error through ErrReg goes through here; `where` (what the
// member was at) leads the error's description.
inline void reportTrapped(clsMethod& reporter, const QString& label, const QString& where = {})
{
    if (platform::RefusalTeller::tellCurrent())
        return;
    const auto error = platform::currentErrorInfo();
    reporter.ErrReg(error.number, where + error.description, label);
}

template <typename Body, typename R = std::invoke_result_t<Body>>
requires(!std::is_void_v<R>) R trapped(clsMethod& reporter, const QString& label, Body&& body, R neutral = R{})
{
    try {
        return body();
    } catch (...) {
        reportTrapped(reporter, label);
        return neutral;
    }
}

template <typename Body>
requires std::is_void_v<std::invoke_result_t<Body>>
void trapped(clsMethod& reporter, const QString& label, Body&& body)
{
    try {
        body();
    } catch (...) {
        reportTrapped(reporter, label);
    }
}

// As trapped(), but the failures a device or path test expects (a missing
// drive, a disk not ready ...) end the member quietly with its neutral result.
template <typename Body, typename R = std::invoke_result_t<Body>>
R trappedQuietFor(clsMethod& reporter, const QString& label, std::initializer_list<int32_t> quiet, Body&& body,
                  R neutral = R{})
{
    try {
        return body();
    } catch (...) {
        const auto error = platform::currentErrorInfo();
        if (std::find(quiet.begin(), quiet.end(), error.number) == quiet.end())
            reportTrapped(reporter, label);
        return neutral;
    }
}

} // namespace Ostrel7
