/*
 * Turns one step table, the header's author and password, and the table's note record into a
 * colclsStep. ReadData reads only those byte ranges from disk, and ReadImages copies the same
 * ranges out of in-memory images. Both then run readTable and, when there are notes, readNotes, in
 * that order. Each named step runs inside Ostrel7::trapped under its own name. The used-function
 * vectors filled from the notes touch the selection lists only later, in showUsedFunctions.
 */
#include "StepFileReader.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/StepLineShown.h"
#include "datamodel/steps/StepWordScramble.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/errors/RuntimeError.h"
#include "platform/text/Cp932.h"
#include "util/method/Trap.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace Telva27 {

using namespace stepfile;

namespace {

// The author and the password end the header, one after the other.
constexpr int32_t kHeaderFieldsAt = kAuthorAt;
constexpr int32_t kHeaderFieldsSize = kAuthorSize + kPasswordSize;
// The two fields are fetched as one block, so they must lie next to each other and end exactly at
// the end of table 0.
static_assert(kAuthorAt + kAuthorSize == kPasswordAt && kPasswordAt + kPasswordSize == kTableSize);

// The text of a zero-padded field; most fields are empty.
QString textField(const char* field, int32_t size)
{
    // A field whose first byte is zero is taken as empty without decoding the rest of it.
    return field[0] == '\0' ? QString() : platform::cp932::decodeField(QByteArrayView(field, size));
}

// Bytes of an image as readStepFileParts reads them of a file: zeros past its end.
void copyPart(QByteArrayView image, int64_t offset, char* into, int64_t length)
{
    // For example, with an image of 8000 bytes, offset 7990 and length 36, held is clamp(10, 0,
    // 36) = 10, so 10 bytes are copied and 26 are zeroed. An offset past the end gives held 0, and
    // the whole part is zeros.
    const int64_t held = std::clamp<int64_t>(image.size() - offset, 0, length);
    if (held > 0)
        std::memcpy(into, image.data() + offset, static_cast<size_t>(held));
    std::memset(into + held, 0, static_cast<size_t>(length - held));
}

colclsStep::Captions captionsAt(const char* table, int32_t offset)
{
    colclsStep::Captions captions;
    // The captions lie in consecutive 10-byte slots starting at offset; the Captions array type
    // sets how many there are.
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = textField(table + offset + int64_t(i) * kCaptionSize, kCaptionSize);
    return captions;
}

} // namespace

bool StepFileReader::ReadData(const QString& sDataFullFname, const QString& sRemFullFname, int32_t lStarting,
                              colclsStep& into)
{
    // This check runs before any file is opened, so the header table is never read as a program.
    if (!isStepTableStart(lStarting))
        throw platform::RuntimeError(platform::errBadRecordNumber);
    const QString notePath = existingCompanion(sRemFullFname);
    refuseOwnNoteFile(sDataFullFname, notePath);
    std::array<char, kHeaderFieldsSize> header;
    std::array<char, kTableSize> table;
    // lStarting - 1 is the 0-based offset of the table. The header fields and the table are read
    // in one open of the file.
    readStepFileParts(sDataFullFname,
                      {{kHeaderFieldsAt, header.data(), kHeaderFieldsSize}, {lStarting - 1, table.data(), kTableSize}});
    if (!readTable(header.data(), table.data(), into))
        return false;

    // A step file without notes is complete: remarks stay empty, memo and lists
    // as they were. Anything else of the note file's name must be a note file
    // that can be read.
    noteFileRead_ = QFileInfo::exists(notePath);
    if (!noteFileRead_)
        return true;
    std::array<char, kTableSize> note;
    readStepFileParts(notePath, {{lStarting - 1, note.data(), kTableSize}});
    return readNotes(note.data(), into);
}

bool StepFileReader::ReadImages(QByteArrayView data, const QByteArrayView* note, int32_t lStarting, colclsStep& into)
{
    if (!isStepTableStart(lStarting))
        throw platform::RuntimeError(platform::errBadRecordNumber);
    std::array<char, kHeaderFieldsSize> header;
    std::array<char, kTableSize> table;
    copyPart(data, kHeaderFieldsAt, header.data(), kHeaderFieldsSize);
    copyPart(data, lStarting - 1, table.data(), kTableSize);
    if (!readTable(header.data(), table.data(), into))
        return false;
    // A null note pointer stands for a pair without a note file, and the flag means the same as in
    // ReadData.
    noteFileRead_ = note != nullptr;
    if (!noteFileRead_)
        return true;
    std::array<char, kTableSize> notes;
    copyPart(*note, lStarting - 1, notes.data(), kTableSize);
    return readNotes(notes.data(), into);
}

bool StepFileReader::readTable(const char* header, const char* table, colclsStep& into)
{
    // The lines are read first. The password is decoded only when the author decoded, so a damaged
    // author fails the read without decoding the password.
    if (!ReadDataFile(table, into))
        return false;
    // A header whose author or password can't be read is damaged: taking it
    // as empty would open a protected table without its password.
    const std::optional<QString> author = DecodeWord(header, true);
    const std::optional<QString> password = author ? DecodeWord(header + kAuthorSize, false) : std::nullopt;
    if (!password)
        return false;
    into.setAuthor(*author);
    into.setPassword(*password);
    colclsStep::CountBytes countBytes;
    // The count bytes are copied raw from offset 6144; the CountBytes type sets how many there
    // are.
    for (size_t i = 0; i < countBytes.size(); ++i)
        countBytes[i] = static_cast<uint8_t>(table[kCountBytesAt + i]);
    into.setArCountBytes(countBytes);
    return ReadCountCaption(table, into) && ReadLcdCaption(table, into);
}

bool StepFileReader::readNotes(const char* note, colclsStep& into)
{
    // The steps run left to right and stop at the first failure. Remarks go into lines that
    // ReadDataFile has already added, so readTable must run before this.
    return ReadSelFile(note, kOutListAt, seqout_, shownOut_) && ReadSelFile(note, kInListAt, seqinp_, shownIn_)
        && ReadRemFile(note, into) && ReadMemoFile(note, into);
}

void StepFileReader::showUsedFunctions()
{
    if (!noteFileRead_)
        return;
    // In each list, every entry is hidden first and then only the entries named in the note's list
    // are shown again.
    for (auto [list, shown] : {std::pair{&seqout_, &shownOut_}, std::pair{&seqinp_, &shownIn_}}) {
        list->SwitchHidden(true);
        for (clsCusSelection* entry : *shown)
            entry->setHidden(false);
    }
}

bool StepFileReader::ReadDataFile(const char* table, colclsStep& into)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadDataFile"), [&] {
        // This is the code the output list gives RET; a line with this output code skips its
        // conditions.
        const int16_t returnCode = seqout_.ValueByDigital(QStringLiteral("RET"));
        for (int32_t row = 1; row <= kLineCount; ++row) {
            const char* record = table + int64_t(row - 1) * kLineSize;
            // A null line pointer is raised as an invalid-call error inside the trap, so it is
            // reported under ReadDataFile.
            StepLine* line = into.addLine(row);
            if (!line)
                throw platform::RuntimeError(platform::errInvalidCall);
            line->row = row;
            readLine(record, returnCode, *line);
        }
        return true;
    });
}

void StepFileReader::readLine(const char* record, int16_t returnCode, StepLine& line)
{
    // A record holds the output code in bytes 0-1 and the flags in byte 2 (high nibble for the
    // null or remark marker, low nibble for the logic). The delay word is in bytes 3-4, and the
    // conditions start at byte 8, three bytes each. For example, flags 0x13 means remark and logic
    // 3.
    const auto kino = static_cast<int16_t>(wordAt(record));
    const auto flags = static_cast<uint8_t>(record[2]);
    const bool isNull = DoesNOP(flags);
    line.nop = isNull;
    if (!isNull) {
        line.kino = kino;
        line.logic = flags & 0x0F;
        line.delayEtc = decodeDelay(wordAt(record + 3), isPulseOutput(kino));
        // A remark is marked only when the high nibble is exactly 0x10; any other high nibble
        // except 0xF still reads as an ordinary line without a remark.
        line.doesRem = (flags & 0xF0) == kRemarkFlag;
    }
    // A return line has no conditions; its condition bytes are not read.
    if (isNull || kino != returnCode)
        GetInputCols(record, isNull, line.conditions);
}

int32_t StepFileReader::firstUnshownRow(const char* table)
{
    // Each line is read into a scratch StepLine, so the table and its colclsStep stay untouched.
    const int16_t returnCode = seqout_.ValueByDigital(QStringLiteral("RET"));
    for (int32_t row = 1; row <= kLineCount; ++row) {
        StepLine line;
        line.row = row;
        readLine(table + int64_t(row - 1) * kLineSize, returnCode, line);
        if (!isShownWhole(line, seqout_, seqinp_))
            return row;
    }
    return 0;
}

bool StepFileReader::isPulseOutput(int16_t kino) const
{
    // A code missing from the output list is never taken as a pulse output, so its delay reads
    // unsigned.
    const clsCusSelection* entry = seqout_.entryByValue(kino);
    return entry && Telva27::isPulseOutput(entry->Ditigal());
}

// Flags 0xF7 mark a null line whatever the low nibble holds; 0xE7 does not.
bool StepFileReader::DoesNOP(uint8_t flags) { return (flags & kNullFlags) == kNullFlags; }

void StepFileReader::GetInputCols(const char* record, bool isNull, StepConditions& into)
{
    // A line whose first condition is a counter carries its counter form
    // in the low nibble of every condition instead of the states.
    const clsCusSelection* first = seqinp_.entryByValue(static_cast<int16_t>(wordAt(record + kConditionsAt)));
    if (first && first->Category() == QLatin1String("COUNT"))
        into.counterId = static_cast<uint8_t>(record[kConditionsAt + 2]) & 0x0F;
    into.count = kConditionCount;
    for (int32_t block = 1; block <= kConditionCount; ++block) {
        StepCondition& condition = into.items[static_cast<size_t>(block - 1)];
        condition.block = block;
        if (isNull)
            continue; // a null line's conditions are all zero
        const char* at = record + kConditionsAt + (block - 1) * kConditionSize;
        const auto b = static_cast<uint8_t>(at[2]);
        condition.kino = static_cast<int16_t>(wordAt(at));
        // b & 3 keeps the two state bits and b / 16 the high nibble. For example, b = 0x52 gives
        // state 2 and relation 5, and on a counter line the first condition's 0x52 also gives
        // counterId 2.
        condition.jyotai = b & 3;
        condition.rel = b / 16;
    }
}

bool StepFileReader::ReadCountCaption(const char* table, colclsStep& into)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadCountCaption"), [&] {
        into.setArCountCaption(captionsAt(table, kCountCaptionAt));
        return true;
    });
}

bool StepFileReader::ReadLcdCaption(const char* table, colclsStep& into)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadLcdCaption"), [&] {
        into.setArLcdCaption(captionsAt(table, kLcdCaptionAt));
        return true;
    });
}

std::optional<QString> StepFileReader::DecodeWord(const char* field, bool author)
{
    return Ostrel7::trapped(method_, QStringLiteral("DecodeWord"), [&]() -> std::optional<QString> {
        try {
            return stepscramble::decodeWord(QByteArray::fromRawData(field, author ? kAuthorSize : kPasswordSize),
                                            author);
        } catch (const platform::RuntimeError& e) {
            // The overflow of bytes no save makes: the file, not the program, is at fault.
            if (e.number() != platform::errOverflow)
                throw;
            refusal_ = QStringLiteral("The file is damaged: its author or password cannot be read.");
            return std::nullopt;
        }
    });
}

bool StepFileReader::ReadSelFile(const char* note, int32_t position, colclsCusSelection& list,
                                 std::vector<clsCusSelection*>& shown)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadSelFile"), [&] {
        shown.clear();
        // The loop stops at the first 0xFFFF word or after 300 words. A word that names no entry
        // of the list is skipped rather than failing the read.
        for (int32_t i = 0; i < kListEntries; ++i) {
            const uint16_t word = wordAt(note + position + int64_t(i) * 2);
            if (word == kListEnd)
                break;
            if (clsCusSelection* entry = list.entryByValue(static_cast<int16_t>(word)))
                shown.push_back(entry);
        }
        return true;
    });
}

bool StepFileReader::ReadRemFile(const char* note, colclsStep& into)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadRemFile"), [&] {
        for (int32_t row = 1; row <= kLineCount; ++row)
            into.lineAt(row - 1).remark = textField(note + kRemarksAt + int64_t(row - 1) * kRemarkSize, kRemarkSize);
        return true;
    });
}

bool StepFileReader::ReadMemoFile(const char* note, colclsStep& into)
{
    return Ostrel7::trapped(method_, QStringLiteral("ReadMemoFile"), [&] {
        // The memo's 3152 bytes from 5040 end at 8192, the end of the note table.
        into.setMemo(textField(note + kMemoAt, kMemoSize));
        return true;
    });
}

} // namespace Telva27
