#include "ParameterSetFiles.h"

#include "datamodel/io/SetTextFile.h"
#include "datamodel/parameters/ParameterStage.h"
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"
#include "platform/files/Folders.h"
#include "platform/text/Trim.h"
#include "util/method/Trap.h"

#include <QDir>

#include <algorithm>

namespace Telva27 {

namespace {

QString setFilePath(const char* name)
{
    return QDir(platform::folders::settingFilesFolder()).filePath(QLatin1String(name));
}

// Runs a reader over every line of a setting file under the reader's trap. The
// lines build into a stage that the model takes over only when every line was
// applied, so a file that fails part way leaves the model as it was.
template <typename PerLine>
bool readLines(colclsFunction& model, const char* file, const char* label, PerLine&& perLine)
{
    return Ostrel7::trapped(model.method(), QLatin1String(label), [&] {
        SetTextFile text(setFilePath(file));
        ParameterStage stage(model);
        for (QStringView line : text.lines())
            if (!perLine(stage, text, line))
                return false;
        stage.commit();
        return true;
    });
}

// A description with each "<RETURN>" made a line break: the field itself when
// it has none, else the field rewritten into buffer in one pass (the result is
// never longer than the field). The description is only copied from, so one
// buffer serves every line of a file.
QStringView descriptionOf(QStringView field, QString& buffer)
{
    const QStringView mark = u"<RETURN>";
    // A search for the mark's first character, then a look at what follows:
    // most descriptions have no mark, and a substring search costs more.
    qsizetype first = field.indexOf(u'<');
    while (first >= 0 && !field.sliced(first).startsWith(mark))
        first = field.indexOf(u'<', first + 1);
    if (first < 0)
        return field;
    buffer.resize(field.size());
    QChar* out = std::copy(field.begin(), field.begin() + first, buffer.data());
    for (qsizetype i = first; i < field.size();) {
        if (field[i] == u'<' && field.sliced(i).startsWith(mark)) {
            *out++ = u'\r';
            *out++ = u'\n';
            i += mark.size();
        } else {
            *out++ = field[i++];
        }
    }
    return QStringView(buffer.constData(), out);
}

} // namespace

bool ParameterSetFiles::ReadSet01e()
{
    return readLines(model_, "Set01.e", "ReadSet01e", [&](ParameterStage& stage, SetTextFile&, QStringView line) {
        const auto f = SetTextFile::fields(line, 2);
        stage.groups().Add(f[0].toString(), f[1].toString());
        return true;
    });
}

bool ParameterSetFiles::ReadSet02e()
{
    return readLines(model_, "Set02.e", "ReadSet02e", [&](ParameterStage& stage, SetTextFile& text, QStringView line) {
        const auto f = SetTextFile::fields(line, 11);
        const auto ramAddress = SetTextFile::number<int32_t>(f[8]);
        const auto bit = SetTextFile::number<uint8_t>(f[9]);
        const auto dataRam = SetTextFile::number<uint8_t>(f[10]);
        stage.items(f[1]).Add(text.shared(f[0]), f[2].toString(), text.shared(f[3]), text.shared(f[4]),
                              text.shared(f[5]), text.shared(f[6]), f[7].toString(), ramAddress, bit, dataRam);
        return true;
    });
}

bool ParameterSetFiles::ReadSet03e()
{
    QString buffer;
    return readLines(model_, "Set03.e", "ReadSet03e", [&](ParameterStage& stage, SetTextFile& text, QStringView line) {
        const auto f = SetTextFile::fields(line, 5);
        const QStringView description = descriptionOf(f[4], buffer);
        const auto value = SetTextFile::number<int32_t>(f[3]);
        stage.parameter(f[0], f[1]).AddSelection(text.shared(f[2]), value, description);
        return true;
    });
}

bool ParameterSetFiles::ReadSet10e()
{
    return readLines(model_, "Set10.e", "ReadSet10e", [&](ParameterStage& stage, SetTextFile&, QStringView line) {
        const QString name = platform::Trim(line);
        if (name.startsWith(QLatin1Char(';')))
            return true;
        return stage.removeParameter(name);
    });
}

} // namespace Telva27
