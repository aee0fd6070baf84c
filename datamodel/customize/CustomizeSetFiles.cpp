#include "CustomizeSetFiles.h"

#include "datamodel/customize/CustomizeImage.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/io/SetTextFile.h"
#include "util/method/Trap.h"

#include <QDir>

namespace Telva27 {

namespace {

constexpr int kInputFields = 6;
constexpr int kOutputFields = 15;

using Fields = SetTextFile::Fields;

int32_t address(const Fields& f, int i) { return SetTextFile::number<int32_t>(f[i]); }
uint8_t mask(const Fields& f, int i) { return SetTextFile::number<uint8_t>(f[i]); }

// Takes out every pin after the first `count`, in one pass however many they are.
void keepFirst(colclsCustom& model, int32_t count)
{
    KeyedCollection<clsCustom> kept;
    kept.Reserve(count);
    for (int32_t position = 1; position <= count; ++position) {
        const auto pin = model.Item(position);
        kept.Add(pin, pin->Location());
    }
    static_cast<KeyedCollection<clsCustom>&>(model) = std::move(kept);
}

// Reads the pins of every line straight into the model, refusing a definition
// whose fields could damage the table; a line that fails takes the pins of the
// lines before it out again, so a file is taken whole or not at all. Only a
// failed read pays for that: a good one copies no pin and searches no name twice.
template <typename AddPin>
bool readLines(colclsCustom& model, const char* file, const char* label, int minFields, AddPin&& addPin)
{
    return Ostrel7::trapped(model.method(), QLatin1String(label), [&] {
        const SetTextFile text(QDir(model.libraryFolder()).filePath(QLatin1String(file)));
        const int32_t before = model.Count();
        model.Reserve(before + static_cast<int32_t>(text.lines().size()));
        try {
            for (QStringView line : text.lines())
                CustomizeImage(model).checkPlacement(*addPin(model, SetTextFile::fields(line, minFields)));
        } catch (...) {
            keepFirst(model, before);
            throw;
        }
        return true;
    });
}

} // namespace

bool CustomizeSetFiles::ReadSet04e()
{
    return readLines(model_, "Set04.e", "ReadSet04e", kInputFields, [](colclsCustom& pins, const Fields& f) {
        return pins.Add(eINPUT, f[0].toString(), address(f, 1), address(f, 2), mask(f, 3), address(f, 4), mask(f, 5));
    });
}

bool CustomizeSetFiles::ReadSet05e()
{
    return readLines(model_, "Set05.e", "ReadSet05e", kOutputFields, [](colclsCustom& pins, const Fields& f) {
        return pins.Add(eOUTPUT, f[0].toString(), address(f, 1), address(f, 2), mask(f, 3), address(f, 4), mask(f, 5),
                        mask(f, 6), mask(f, 7), address(f, 8), address(f, 9), address(f, 10), mask(f, 11),
                        address(f, 12), address(f, 13), mask(f, 14));
    });
}

} // namespace Telva27
