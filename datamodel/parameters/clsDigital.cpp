/*
 * Gives a parameter its choice list, which is made on first use, and its user value, taken from
 * text either as a number or as a matching choice's value. It also adds a choice and its
 * description to the parameter's description text.
 */
#include "clsDigital.h"

#include "datamodel/common/ModelMessages.h"
#include "datamodel/parameters/colclsSelection.h"
#include "platform/text/Val.h"

#include <algorithm>

namespace Telva27 {

const std::shared_ptr<colclsSelection>& clsDigital::Selections()
{
    // Any call makes an empty list when there is none, even a call that only reads it.
    if (!selections_)
        selections_ = std::make_shared<colclsSelection>();
    return selections_;
}

void clsDigital::UpdateUserValue(const QVariant& var)
{
    const QString text = var.toString();
    if (!isSelection()) {
        userValue_ = platform::ValAs<int32_t>(text);
        return;
    }
    // The first choice whose text equals the given text exactly sets the value; with no match, the
    // value stays as it was and only the message shows.
    for (const auto& choice : *Selections()) {
        if (choice->Selection() == text) {
            userValue_ = choice->Value();
            return;
        }
    }
    showModelMessage(QStringLiteral("UpdateUserValue:cannot find selection ->") + text);
}

void clsDigital::AddSelection(const QString& sSelection, int32_t lngValue, QStringView sDetailAdvice)
{
    const bool named = !sSelection.isEmpty();
    // For example, with "A" already held, ("On", 1, "x") gives "A\r\n\r\n[On]: x".
    if (detailAdvice_.isEmpty() && !named) {
        detailAdvice_ = sDetailAdvice.toString();
    } else {
        // "[choice]: description", after a blank line, or the description alone
        // on a line of its own. Built in one piece: a parameter's description
        // grows with each of its choices.
        const QLatin1String separator(detailAdvice_.isEmpty() ? "" : named ? "\r\n\r\n" : "\r\n");
        const QLatin1String open(named ? "[" : "");
        const QLatin1String close(named ? "]: " : "");
        QString advice(detailAdvice_.size() + separator.size() + open.size() + sSelection.size() + close.size()
                           + sDetailAdvice.size(),
                       Qt::Uninitialized);
        QChar* out = advice.data();
        out = std::copy(detailAdvice_.cbegin(), detailAdvice_.cend(), out);
        out = std::copy(separator.begin(), separator.end(), out);
        out = std::copy(open.begin(), open.end(), out);
        out = std::copy(sSelection.cbegin(), sSelection.cend(), out);
        out = std::copy(close.begin(), close.end(), out);
        std::copy(sDetailAdvice.cbegin(), sDetailAdvice.cend(), out);
        detailAdvice_ = std::move(advice);
    }
    // An unnamed choice only adds to the description, never to the list.
    if (named)
        Selections()->Add(sSelection, lngValue);
}

} // namespace Telva27
