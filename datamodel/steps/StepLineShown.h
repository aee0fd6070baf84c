#pragma once
// What the step editor can show of a step line, decided once for the editor's
// grid, its open and the step file writer. The editor shows a line's output
// by its name in the step output list and, unless that output is "RET", the
// line's conditions up to the first END: each by its name in the step input
// list or, on a counter line, in a group its counter id gives a constant, as
// that constant. A line it cannot show so would be shown in part and lose the
// rest at the next save: a table holding one is not opened, and not written.

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace Telva27 {

class clsCusSelection;
class colclsCusSelection;
struct StepLine;

// The forms of a counter line by counter id (0 to 5): one character per group
// in use, '1' a constant, '0' a counter; group 1 is always the counter.
inline constexpr std::array<std::string_view, 6> kCounterForms = {
    "01",  // counter op constant
    "00",  // counter op counter
    "011", // counter +/- constant op constant
    "001", // counter +/- counter op constant
    "010", // counter +/- constant op counter
    "000", // counter +/- counter op counter
};

// Whether group `group` (1 to 8) of a counter line with this id holds a
// constant; false for an id outside 0 to 5 and a group outside its form.
bool isCounterConstant(int32_t counterId, int32_t group);

// The entry that names an output or input code; null when the list has none.
const clsCusSelection* shownOutput(int32_t kino, const colclsCusSelection& seqout);
const clsCusSelection* shownInput(int32_t kino, const colclsCusSelection& seqinp);

// Whether the editor shows the line whole. A null line shows only its
// remark, so it always does.
bool isShownWhole(const StepLine& line, const colclsCusSelection& seqout, const colclsCusSelection& seqinp);

} // namespace Telva27
