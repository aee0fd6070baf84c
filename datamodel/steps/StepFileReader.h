#pragma once
// Reads one step table with the header's author and password from a step
// file, and the table's notes (used function lists, remarks, memo) from its
// note file, into a fresh colclsStep. Only the bytes it needs are read: the
// header's two fields, the table, and the table's notes. The function lists
// are only changed by showUsedFunctions, once the whole read has succeeded.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ostrel7 {
class clsMethod;
}

namespace Telva27 {

class clsCusSelection;
class colclsCusSelection;
class colclsStep;
struct StepConditions;
struct StepLine;

class StepFileReader {
public:
    StepFileReader(Ostrel7::clsMethod& method, colclsCusSelection& seqout, colclsCusSelection& seqinp)
        : method_(method), seqout_(seqout), seqinp_(seqinp)
    {}

    // Fills `into` (a new table). False after a reported failure, or after
    // refusing a damaged step file (see refusal). Throws when a file cannot
    // be read; the caller traps and reports it.
    bool ReadData(const QString& sDataFullFname, const QString& sRemFullFname, int32_t lStarting, colclsStep& into);
    // As ReadData, on the images of a step file and of its note file (null
    // for a pair without one) held in memory.
    bool ReadImages(QByteArrayView data, const QByteArrayView* note, int32_t lStarting, colclsStep& into);
    // Why the last read refused the step file as damaged, in the user's
    // words; "" when it did not. Not a fault of the program, so not reported.
    const QString& refusal() const { return refusal_; }
    // Whether the last read found a note file (its memo and lists count only then).
    bool noteFileRead() const { return noteFileRead_; }
    // Shows in each list exactly the functions the note file names.
    void showUsedFunctions();
    // The step number of the first line of a table image that the step
    // editor cannot show as a read takes it (StepLineShown.h); 0 when it
    // shows every line.
    int32_t firstUnshownRow(const char* table);

private:
    // The table's lines, the header's author and password, the counters.
    bool readTable(const char* header, const char* table, colclsStep& into);
    // Each of these reports its own failure under its own name.
    bool ReadDataFile(const char* table, colclsStep& into);
    bool ReadCountCaption(const char* table, colclsStep& into);
    bool ReadLcdCaption(const char* table, colclsStep& into);
    // The author or password; nullopt for bytes no save makes (a refusal)
    // or after a reported fault.
    std::optional<QString> DecodeWord(const char* field, bool author);
    bool ReadSelFile(const char* note, int32_t position, colclsCusSelection& list,
                     std::vector<clsCusSelection*>& shown);
    bool ReadRemFile(const char* note, colclsStep& into);
    bool ReadMemoFile(const char* note, colclsStep& into);

    static bool DoesNOP(uint8_t flags);
    // One line record as a read takes it; its row and remark are left as they are.
    void readLine(const char* record, int16_t returnCode, StepLine& line);
    void GetInputCols(const char* record, bool isNull, StepConditions& into);
    bool readNotes(const char* note, colclsStep& into);
    bool isPulseOutput(int16_t kino) const;

    Ostrel7::clsMethod& method_;
    colclsCusSelection& seqout_;
    colclsCusSelection& seqinp_;
    bool noteFileRead_ = false;
    QString refusal_;
    std::vector<clsCusSelection*> shownOut_;
    std::vector<clsCusSelection*> shownIn_;
};

} // namespace Telva27
