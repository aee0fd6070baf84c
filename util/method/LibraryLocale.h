#pragma once
// What the utility library's own boxes are worded by: the system's country
// (Japanese or English wording) and the library's title. It sits beside the
// error report, which words its notice by the country and is where a country
// that can't be read is reported; the library's other helpers build on it.

#include <QString>

namespace Ostrel7::librarylocale {

// The English name of the system locale's country; "" when it can't be read,
// which is reported (once, as "Language") through the error report.
QString countryName();

// True when the country name, upper-cased, is "JAPAN".
bool isJapan();

// The title of the library's own boxes.
QString title();

} // namespace Ostrel7::librarylocale
