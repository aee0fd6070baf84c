/*
 * Keeps a step table's lines in slots: rows 1 to 192 sit at fixed slots of one shared block, and
 * any other row number becomes a stray numbered after them. order_ lists the slots in the order of
 * adding, so positional Item, Remove and enumeration follow it. addLine is the one path that
 * creates a line; it serves Add, Append and the file reader. viewOf makes one clsStepOut per slot
 * on first request and caches it in views_. Reads fill a scratch table through readWith and adopt
 * it only on success, while saves hand the whole table to StepFileWriter.
 */
#include "colclsStep.h"

#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/StepFileReader.h"
#include "datamodel/steps/StepFileWriter.h"
#include "datamodel/steps/StepLineShown.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace Telva27 {

// method_ exists from construction on, because every trapped call and the reader and writer built
// here dereference it.
colclsStep::colclsStep() : method_(std::make_unique<Ostrel7::clsMethod>()) {}

colclsStep::~colclsStep() = default;

std::shared_ptr<clsStepOut> colclsStep::Add(int32_t lngrow, int32_t intKino, int32_t eLogic, int32_t lngDelayEtc,
                                            std::shared_ptr<colclsStepIn> ins, const QString& sRemark, bool booNOP,
                                            bool booREM)
{
    // The body runs under the trap name Add, which gives the header's contract: nullptr after a
    // report rather than the exception Append lets through.
    return Ostrel7::trapped(*method_, QStringLiteral("Add"), [&] {
        // Narrowed before addLine, so an intKino outside 16 bits throws with the table unchanged.
        const auto kino = narrowOrOverflow<int16_t>(intKino);
        StepLine* line = addLine(lngrow);
        if (!line)
            throw platform::RuntimeError(platform::errDuplicateKey);
        // The fields in the order the design sets them; none of these can fail.
        const std::shared_ptr<clsStepOut> out = viewOf(order_.back());
        out->setRow(lngrow);
        out->setKino(kino);
        out->setLogic(eLogic);
        out->setDelayEtc(lngDelayEtc);
        out->setRemark(sRemark);
        out->setNOP(booNOP);
        out->setDoesREM(booREM);
        // The shared_ptr is moved in, not the list copied, so other holders of the same
        // colclsStepIn keep seeing this line's conditions.
        out->setIns(std::move(ins));
        return out;
    });
}

void colclsStep::Append(int32_t row, int32_t kino, int32_t logic, int32_t delayEtc, const StepConditions& conditions,
                        const QString& remark, bool nop, bool rem)
{
    const auto narrowKino = narrowOrOverflow<int16_t>(kino);
    // Unlike Add, nothing here is trapped: duplicate-key and overflow errors reach the caller, and
    // narrowing comes first so an overflow adds nothing.
    StepLine* line = addLine(row);
    if (!line)
        throw platform::RuntimeError(platform::errDuplicateKey);
    // addLine only reserves the record, which starts with default fields, so every field including
    // the row is written here.
    line->row = row;
    line->kino = narrowKino;
    line->logic = logic;
    line->delayEtc = delayEtc;
    line->remark = remark;
    line->nop = nop;
    line->doesRem = rem;
    line->conditions = conditions;
}

const StepLine* colclsStep::lineOfRow(int32_t row) const
{
    const int32_t slot = slotOfRow(row);
    return slot < 0 ? nullptr : &lineAt(slot);
}

bool colclsStep::ReadData(const QString& sDataFullFname, const QString& sRemFullFname, int32_t lStarting,
                          colclsCusSelection& seqout, colclsCusSelection& seqinp)
{
    return readWith(seqout, seqinp, [&](StepFileReader& reader, colclsStep& read) {
        return reader.ReadData(sDataFullFname, sRemFullFname, lStarting, read);
    });
}

bool colclsStep::ReadImages(const QByteArray& data, const QByteArray* note, int32_t lStarting,
                            colclsCusSelection& seqout, colclsCusSelection& seqinp)
{
    // A null note stays distinct from an empty one, since noteView is passed on only when note was
    // given; it refers to *note for the length of the call.
    const QByteArrayView noteView = note ? QByteArrayView(*note) : QByteArrayView();
    return readWith(seqout, seqinp, [&](StepFileReader& reader, colclsStep& read) {
        return reader.ReadImages(data, note ? &noteView : nullptr, lStarting, read);
    });
}

bool colclsStep::readWith(colclsCusSelection& seqout, colclsCusSelection& seqinp,
                          const std::function<bool(StepFileReader&, colclsStep&)>& read)
{
    // ReadImages shares this path and therefore also the trap name ReadData.
    return Ostrel7::trapped(*method_, QStringLiteral("ReadData"), [&] {
        // Cleared first so that a refusal from an earlier read is not reported for this one.
        readRefusal_.clear();
        // The scratch table takes the read; on failure it is dropped, and this table's lines, memo
        // and header fields stay as they were.
        colclsStep table;
        StepFileReader reader(*method_, seqout, seqinp);
        if (!read(reader, table)) {
            readRefusal_ = reader.refusal();
            return false;
        }
        // The memo is taken over only when the reader read a note file, so a step file without one
        // keeps the current memo.
        adopt(table, reader.noteFileRead());
        // Called after adopt, so the function lists change only on a read that succeeded.
        reader.showUsedFunctions();
        return true;
    });
}

bool colclsStep::MakeImages(QByteArray& data, QByteArray& note, int32_t lStarting, bool IsNew,
                            colclsCusSelection& seqout, colclsCusSelection& seqinp)
{
    return Ostrel7::trapped(*method_, QStringLiteral("SaveData"), [&] {
        StepFileWriter writer(*method_, *this, seqout, seqinp);
        return writer.MakeImages(data, note, lStarting, IsNew);
    });
}

bool colclsStep::SaveData(const QString& sRealRemFullFname, const QString& sDataFullFname, const QString& sRemFullFname,
                          int32_t lStarting, bool IsNew, colclsCusSelection& seqout, colclsCusSelection& seqinp)
{
    // The note file actually written is sRemFullFname.
    Q_UNUSED(sRealRemFullFname);
    return Ostrel7::trapped(*method_, QStringLiteral("SaveData"), [&] {
        StepFileWriter writer(*method_, *this, seqout, seqinp);
        return writer.SaveData(sDataFullFname, sRemFullFname, lStarting, IsNew);
    });
}

int32_t colclsStep::FirstUnshownRow(const colclsCusSelection& seqout, const colclsCusSelection& seqinp) const
{
    // Walks collection order, not row order: with rows added as 5 then 2 and both unshown, the
    // answer is 5.
    for (const int32_t slot : order_) {
        const StepLine& line = lineAt(slot);
        if (!isShownWhole(line, seqout, seqinp))
            return line.row;
    }
    // No row in 1 to 192 is 0, so 0 can stand for every line shown.
    return 0;
}

int32_t colclsStep::GetLastRow()
{
    return Ostrel7::trapped(
        *method_, QStringLiteral("GetLastRow"),
        [&] {
            // Keeps the row of the last non-NOP line in collection order, not the highest row:
            // lines added as 10 then 3, both in use, give 3.
            int32_t last = 0;
            for (const int32_t slot : order_)
                if (!lineAt(slot).nop)
                    last = lineAt(slot).row;
            return last;
        },
        int32_t{0});
}

QString colclsStep::NoteFileFor(const QString& sDataFullFname)
{
    const QFileInfo data(sDataFullFname);
    // The candidate keeps the directory and complete base name and swaps the suffix, so
    // dir/STEP.DAT gives dir/STEP.BIN and a.b.DAT gives a.b.BIN.
    return stepfile::existingCompanion(data.dir().filePath(data.completeBaseName() + QStringLiteral(".BIN")));
}

void colclsStep::adopt(colclsStep& read, bool withMemo)
{
    // Objects handed out for the old lines keep the old records alive.
    rows_ = std::move(read.rows_);
    // rows_ is moved, leaving read without a block, while present_ is a plain array and is copied.
    present_ = read.present_;
    strays_ = std::move(read.strays_);
    order_ = std::move(read.order_);
    // Cached views point into the replaced records, so they are dropped; new ones are made on
    // demand for the adopted lines.
    views_.clear();
    author_ = read.author_;
    password_ = read.password_;
    countBytes_ = read.countBytes_;
    countCaption_ = read.countCaption_;
    lcdCaption_ = read.lcdCaption_;
    if (withMemo)
        memo_ = read.memo_;
}

// ---- the keyed collection ----------------------------------------------------

std::shared_ptr<clsStepOut> colclsStep::Item(int32_t position) const
{
    // Positions are 1-based over order_: position 1 is the earliest added line still present.
    if (position < 1 || position > Count())
        throw platform::RuntimeError(platform::errSubscript);
    return viewOf(order_[static_cast<size_t>(position - 1)]);
}

std::shared_ptr<clsStepOut> colclsStep::Item(const QString& key) const
{
    const int32_t slot = slotOfKey(key);
    // A key that is no number and a number with no line both give errInvalidCall, never
    // errSubscript.
    if (slot < 0)
        throw platform::RuntimeError(platform::errInvalidCall);
    return viewOf(slot);
}

bool colclsStep::Contains(const QString& key) const { return slotOfKey(key) >= 0; }

void colclsStep::Remove(int32_t position)
{
    if (position < 1 || position > Count())
        throw platform::RuntimeError(platform::errSubscript);
    removeAt(static_cast<size_t>(position - 1));
}

void colclsStep::Remove(const QString& key)
{
    const int32_t slot = slotOfKey(key);
    if (slot < 0)
        throw platform::RuntimeError(platform::errInvalidCall);
    // slotOfKey found the slot, so it is in order_ and find gives its position, not end.
    removeAt(static_cast<size_t>(std::find(order_.begin(), order_.end(), slot) - order_.begin()));
}

void colclsStep::Clear()
{
    // Objects handed out for the lines keep the old records alive.
    rows_.reset();
    present_ = {};
    strays_.clear();
    order_.clear();
    // Dropping the cache keeps a later line in the same slot from answering an old line's view.
    views_.clear();
}

StepLine* colclsStep::addLine(int32_t row)
{
    // The duplicate check covers both the block and the live strays.
    if (slotOfRow(row) >= 0)
        return nullptr;
    if (row >= 1 && row <= kRows) {
        // The block is made lazily with the first in-range row, and order_ is reserved for 192 so
        // that adding block rows does not reallocate.
        if (!rows_) {
            rows_ = std::make_shared<Rows>();
            order_.reserve(kRows);
        }
        // Slot is row minus one: row 1 is slot 0, row 192 slot 191.
        const int32_t slot = row - 1;
        present_[static_cast<size_t>(slot)] = true;
        order_.push_back(slot);
        return &(*rows_)[static_cast<size_t>(slot)];
    }
    // Strays are only ever appended, so slot 192 + i stays bound to stray i even after removals.
    // For example, row 0 as the first stray gets slot 192 and row 500 next gets 193.
    strays_.push_back({row, std::make_shared<StepLine>()});
    order_.push_back(kRows + static_cast<int32_t>(strays_.size()) - 1);
    return strays_.back().line.get();
}

const StepLine& colclsStep::lineAt(int32_t slot) const
{
    // The slot must be present: below 192 it needs rows_ made, and above it needs a stray whose
    // line was not reset by removal.
    return slot < kRows ? (*rows_)[static_cast<size_t>(slot)] : *strays_[static_cast<size_t>(slot - kRows)].line;
}

int32_t colclsStep::slotOfKey(const QString& key) const
{
    // A key that numberOfKey cannot turn into a row gives -1.
    const auto row = numberOfKey(key);
    return row ? slotOfRow(*row) : -1;
}

int32_t colclsStep::slotOfRow(int32_t row) const
{
    // Block rows are found directly through present_, while other rows take a linear scan of the
    // strays. The scan skips removed ones, so a removed stray row can be added again.
    if (row >= 1 && row <= kRows)
        return present_[static_cast<size_t>(row - 1)] ? row - 1 : -1;
    for (size_t i = 0; i < strays_.size(); ++i)
        if (strays_[i].line && strays_[i].key == row)
            return kRows + static_cast<int32_t>(i);
    return -1;
}

const std::shared_ptr<clsStepOut>& colclsStep::viewOf(int32_t slot) const
{
    // views_ grows to cover every slot, including strays added since the last call, so indexing by
    // slot stays in range.
    const size_t slotCount = static_cast<size_t>(kRows) + strays_.size();
    if (views_.size() < slotCount)
        views_.resize(slotCount);
    auto& view = views_[static_cast<size_t>(slot)];
    if (!view)
        view = std::make_shared<clsStepOut>(slot < kRows
                                                ? std::shared_ptr<StepLine>(rows_, &(*rows_)[static_cast<size_t>(slot)])
                                                : strays_[static_cast<size_t>(slot - kRows)].line);
    return view;
}

void colclsStep::removeAt(size_t at)
{
    // at is a position in order_, and slot is the line it names.
    const int32_t slot = order_[at];
    auto* view = static_cast<size_t>(slot) < views_.size() ? &views_[static_cast<size_t>(slot)] : nullptr;
    if (slot < kRows) {
        // The record is cleared for a line added later under the same row; an
        // object handed out for the removed line takes its values along.
        StepLine& record = (*rows_)[static_cast<size_t>(slot)];
        // Only a view already handed out needs the values moved out; its line_ then points at its
        // own copy and no longer at the block record.
        if (view && *view)
            (*view)->line_ = std::make_shared<StepLine>(std::move(record));
        record = StepLine{};
        present_[static_cast<size_t>(slot)] = false;
    } else {
        // A stray's line is only reset; its entry stays so later strays keep their slot numbers.
        strays_[static_cast<size_t>(slot - kRows)].line.reset();
    }
    // The cache entry is dropped so that a line added later in this slot gets a new view, while
    // the old view lives on with its holders.
    if (view)
        view->reset();
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace Telva27
