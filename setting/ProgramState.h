#pragma once
// What the setting program holds for its whole run: the library objects it
// creates at start (in creation order) and the program-wide variables that the
// main window, the module helpers and the editing windows share. One object,
// owned by the main window and passed by reference to whoever needs it.

#include "ParameterKey.h"

#include "common/SharedObjects.h"
#include "datamodel/io/TableLayout.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace Ostrel7 {
class SettingsTable;
}
namespace Telva27 {
class colclsFunction;
class colclsCustom;
class colclsOkuri;
} // namespace Telva27

namespace QelmSet {

// The exact sizes of a one-table (*.etb) and an eight-table (*.stg) file.
constexpr int32_t kEtbFileSize = Telva27::kTableSize;
constexpr int32_t kStgFileSize = 65536;

// Indexes of the four feed-pitch tables in ProgramState::okuri.
enum OkuriIndex { eOkuriUsrX = 0, eOkuriUsrY = 1, eOkuriStdX = 2, eOkuriStdY = 3 };

// Tells the open editing windows that one of them changed a user value, so
// that every window showing the value shows its latest edit and the save
// writes that edit, whichever window made it. A window that receives an edit
// shows it and writes it back as its own; a window that opens asks the open
// ones to tell it the edits they hold and not yet wrote back. An edit the
// user would not save in the window that made it is dropped by every window
// that shows it, which shows the data model's value again.
// The parameters of one operation (an edit, a reset, the edits a window
// tells or drops) are told together, once: a reset of thousands of rows
// reaches each window once, not once a row.
class UserValueEdits : public QObject {
    Q_OBJECT

signals:
    // Parameters' user values as the parameter windows show them.
    void parametersEdited(const QList<QelmSet::ParameterValue>& values);
    // One user field of a pin, by the customize window's column that shows
    // it: the cell's text and, for the function column, the function code.
    void pinEdited(const QString& location, int32_t column, const QString& text, int32_t code);
    // The edits of parameters or of a pin's field are dropped.
    void parametersDropped(const QList<QelmSet::ParameterKey>& parameters);
    void pinDropped(const QString& location, int32_t column);
    // A window has opened: each open window tells its pending edits again.
    void pendingEditsWanted();
};

// The library objects both programs create (file, method, property, string,
// resource, selectTable, selectKino, print) come from SharedObjects.
struct ProgramState : QelmCommon::SharedObjects {
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // The program's own library objects, created after the shared ones and released before them.
    std::unique_ptr<Telva27::colclsFunction> functions;
    std::unique_ptr<Telva27::colclsCustom> customUsr;
    std::unique_ptr<Telva27::colclsCustom> customStd;
    std::array<std::unique_ptr<Telva27::colclsOkuri>, 4> okuri; // see OkuriIndex

    // Program-wide variables.
    QString AppPath;    // program folder with a trailing separator
    QString RegAppName; // the executable's name: the settings' application
    int32_t EtbFileSize = kEtbFileSize;
    int32_t StgFileSize = kStgFileSize;
    bool IsSmallScreen = false; // screen narrower than 1024 pixels

    // The settings kept in the per-user store, read at start.
    QString StdReadingPath;
    int32_t PrevStd_ExtFilterIndex = 1;
    int32_t PrevUsr_ExtFilterIndex = 1;
    QString PassWordSpecial;
    bool DoesNeedPassWord = true;
    int32_t wdt_Custom_StdKino = 1900;
    int32_t wdt_Custom_UsrKino = 1900;

    // The declared settings of RegAppName (made when RegAppName is known).
    std::unique_ptr<Ostrel7::SettingsTable> settings;

    // The user values edited in one window and shown by the others.
    UserValueEdits edits;
};

} // namespace QelmSet
