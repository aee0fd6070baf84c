#pragma once
// The single-table question: eight option buttons, table 0 hidden until the
// user shows it with Alt+0 (when the caller allows it).
//
// The answer is TableIndex(): OK keeps the selected option; Cancel, Esc and
// closing the window any other way (its close box) make it -1, so a table is
// only ever answered when the user confirmed it.

#include "TableChoiceForm.h"

namespace Sorvi27 {

class fSelTable final : public TableChoiceForm {
public:
    explicit fSelTable(QWidget* parent = nullptr);

    // On entry the table to preselect; on exit the chosen table or -1 for Cancel.
    int32_t TableIndex() const { return tableIndex_; }
    // eSTD, eUSR or -1 for neither; chooses the window caption.
    void setSTDUSR(int32_t kind) { stdUsr_ = kind; }

private:
    int32_t titleCaption() const override;
    void BTN_Click(int index) override;
    void cancelAnswer() override { tableIndex_ = -1; }

    int32_t stdUsr_ = -1;
};

} // namespace Sorvi27
