#pragma once
// Plays edit sequences (SettingEditOps.h) in the setting program's editing
// windows as a user plays them, on copies of the demo tables, and judges every
// save: the program saved with its own command, started again on the saved
// file with the same windows open, must show what every window showed when
// the save was made; or the save was refused with a message, wrote nothing
// and left every window as it was.

#include "MainWindowFixture.h"
#include "ReportedErrors.h"
#include "SettingEditOps.h"
#include "WindowDriver.h"

#include "datamodel/common/Enums.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/SelectionTree.h"
#include "platform/ui/Ui.h"
#include "setting/EditingWindow.h"
#include "setting/fCusData.h"
#include "setting/fParam.h"
#include "setting/mMOD.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>
#include <utility>

namespace settingtest {

// The Ui of a sequence: a message box takes the answer an op queued for it,
// else its default button, and is logged; an input box takes the text an op
// queued; a dialog is played by the op that opened it. Anything else is noted
// as unexpected and answered as cancelled.
class SequenceUi final : public platform::Ui {
public:
    struct Box {
        QString text;
        QString title;
    };
    std::vector<Box> boxes;
    QStringList unexpected;
    std::deque<int32_t> boxAnswers;
    std::deque<QString> inputs;
    std::function<void(QDialog&)> player;

    void forgetQueued()
    {
        boxAnswers.clear();
        inputs.clear();
        player = nullptr;
    }

    int32_t messageBox(const QString& text, int32_t style, const QString& title) override
    {
        boxes.push_back({text, title});
        if (boxAnswers.empty())
            return platform::msgDefaultAnswer(style);
        const int32_t answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        if (inputs.empty()) {
            unexpected << QStringLiteral("input box \"%1\"").arg(prompt);
            return {};
        }
        const QString answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    QString openFileName(const platform::FileDialogRequest&) override { return noted("open file dialog"); }
    QString saveFileName(const platform::FileDialogRequest&) override { return noted("save file dialog"); }
    QString folderName(const QString&, const QString&) override { return noted("folder dialog"); }
    bool startProgram(const QString& program, const QStringList&, bool) override
    {
        unexpected << QStringLiteral("start of %1").arg(program);
        return false;
    }
    bool openDocument(const QString& path) override
    {
        unexpected << QStringLiteral("document %1").arg(path);
        return false;
    }
    int runDialog(QDialog& dialog) override
    {
        std::function<void(QDialog&)> play = std::exchange(player, nullptr);
        if (!play) {
            unexpected << QStringLiteral("dialog %1").arg(dialog.objectName());
            play = [](QDialog& d) { d.reject(); };
        }
        testsupport::scriptedUi().answerDialog(play);
        return testsupport::scriptedUi().runDialog(dialog);
    }
    QAction* popupMenu(QMenu& menu, const QPoint& at) override { return testsupport::scriptedUi().popupMenu(menu, at); }
    platform::ColorDialogAnswer colorDialog(const platform::ColorDialogRequest&) override
    {
        noted("colour dialog");
        return {};
    }

private:
    QString noted(const char* what)
    {
        unexpected << QLatin1String(what);
        return {};
    }
};

class SavedAsShownFixture : public MainWindowFixture {
protected:
    using Op = SettingEditOp;
    using Ops = std::vector<Op>;
    using Grid = platform::grid::FlexGrid;
    // What the open windows and the header show: per window (by its op name,
    // "header" for the header), one text per row.
    using Shown = QMap<QString, QStringList>;

    struct Outcome {
        QString kind;   // the failure's class; "" when all went well
        QString detail; // what was seen
        bool refused = false;
    };

    static constexpr const char* kPassword = "4829";

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ui_ = std::make_shared<SequenceUi>();
        platform::installUi(ui_);
    }

    void TearDown() override
    {
        window_.reset();
        platform::installUi(std::shared_ptr<platform::Ui>(&testsupport::scriptedUi(), [](platform::Ui*) {}));
        MainWindowFixture::TearDown();
    }

    // ---- starting -----------------------------------------------------------------

    // The program as a user starts it anew: no settings, no clipboard, fresh
    // copies of the demo tables.
    bool freshStart()
    {
        window_.reset();
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        QDir(config).removeRecursively();
        QDir().mkpath(config);
        testsupport::reportedErrors().reset();
        ui_->forgetQueued();
        ui_->boxes.clear();
        ui_->unexpected.clear();
        QGuiApplication::clipboard()->clear();
        std_ = dataCopy("DEMO_STD.etb");
        usr_ = dataCopy("DEMO_USR.etb");
        opened_.clear();
        return startOn(usr_);
    }

    // Starts the program and reads the factory tables and the user file.
    bool startOn(const QString& usr)
    {
        window_.reset();
        if (!start())
            return false;
        window().resize(1600, 1000);
        window().show();
        window().ReadQELMData(Telva27::eSTD, std_);
        window().ReadQELMData(Telva27::eUSR, usr);
        return window().UsrFilePath() == usr;
    }

    // ---- the windows -----------------------------------------------------------------

    static int paramMenuItem(const QString& name)
    {
        const char* const items[] = {"All", "", "", "SPEED", "TRIM", "FEED", "TIMING", "PRESSER", "SPECIAL"};
        for (int i = 0; i < static_cast<int>(std::size(items)); ++i)
            if (name == QLatin1String(items[i]) && *items[i])
                return i + 1;
        return 0;
    }
    static bool isCus(const QString& name) { return name.startsWith(QLatin1String("cus")); }
    static bool isPitch(const QString& name) { return name == QLatin1String("pitch"); }

    QelmSet::EditingWindow* windowNamed(const QString& name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QString tag = name == QLatin1String("All") ? QStringLiteral("AllFunctions") : name;
        if (isCus(name))
            tag = name.mid(3);
        for (QMdiSubWindow* frame : window().mdiArea().subWindowList()) {
            auto* w = qobject_cast<QelmSet::EditingWindow*>(frame->widget());
            if (!w)
                continue;
            const bool kindFits = isPitch(name) ? w->objectName() == QLatin1String("fOkuriParam")
                : isCus(name)                   ? qobject_cast<QelmSet::fCusData*>(w) != nullptr
                                                : qobject_cast<QelmSet::fParam*>(w) != nullptr;
            if (kindFits && (isPitch(name) || w->Tag() == tag))
                return w;
        }
        return nullptr;
    }

    // Opens a window as a user does: the parameter and customize menus, the
    // feed-pitch button with Shift and Ctrl held. False when it did not open.
    bool openWindow(const QString& name)
    {
        if (windowNamed(name))
            return true;
        if (isPitch(name)) {
            window().heldModifiers = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
            ui_->boxAnswers.push_back(platform::vbYes);
            window().toolKey(QStringLiteral("keyOKURIPARAM"))->trigger();
        } else if (isCus(name)) {
            for (QAction* item : window().mnuCustomize().actions())
                if (!item->isSeparator() && item->data().toString() == name.mid(3))
                    item->trigger();
        } else if (const int item = paramMenuItem(name)) {
            if (name == QLatin1String("All") || name == QLatin1String("SPECIAL"))
                ui_->inputs.push_back(QLatin1String(kPassword));
            window().mnuParamContent(item)->trigger();
        }
        QApplication::processEvents();
        if (!windowNamed(name))
            return false;
        if (!opened_.contains(name))
            opened_ << name;
        return true;
    }

    static Grid& gridOf(QelmSet::EditingWindow& w, int index = 1)
    {
        if (auto* param = qobject_cast<QelmSet::fParam*>(&w))
            return param->grid();
        if (auto* cus = qobject_cast<QelmSet::fCusData*>(&w))
            return cus->fg();
        return *w.findChild<Grid*>(QStringLiteral("fg%1").arg(index));
    }

    // The grid and cell of an op's row and column; false when the window has no such cell.
    struct Cell {
        Grid* grid = nullptr;
        int32_t row = -1;
        int32_t col = -1;
    };
    static Cell cellOf(QelmSet::EditingWindow& w, const QString& name, const QString& row, int col)
    {
        if (isPitch(name)) {
            const int index = row.startsWith(QLatin1Char('Y')) ? 2 : 1;
            Grid& g = gridOf(w, index);
            const int32_t r = row.mid(1).toInt();
            if (r < 1 || r >= g.data().Rows() || col < 1 || col >= g.data().Cols())
                return {};
            return {&g, r, col};
        }
        Grid& g = gridOf(w);
        const int32_t keyCol =
            isCus(name) ? int32_t{QelmSet::fCusData::colLocation} : int32_t{QelmSet::fParam::colDigital};
        const int32_t r = g.data().FindRow(row, g.data().FixedRows(), keyCol);
        const int32_t c = isCus(name) ? col : int32_t{QelmSet::fParam::colUser};
        if (r < 0 || c < 0 || c >= g.data().Cols())
            return {};
        return {&g, r, c};
    }

    static void clickCell(const Cell& cell)
    {
        cell.grid->ShowCell(cell.row, cell.col);
        QTest::mouseClick(cell.grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.grid->cellRect(cell.row, cell.col).center());
    }

    // Opens the cell's editor as a user does: F2, or in a customize time cell a digit.
    static QLineEdit* openLineEditor(const Cell& cell)
    {
        clickCell(cell);
        QTest::keyClick(cell.grid, Qt::Key_F2);
        if (!cell.grid->isEditing())
            QTest::keyClicks(cell.grid, QStringLiteral("1"));
        auto* line = qobject_cast<QLineEdit*>(cell.grid->editor());
        if (!line && cell.grid->isEditing())
            cell.grid->cancelEdit();
        return line;
    }

    // Ends an edit with the key as a user does (the grid hands it to its
    // editor); an edit that is refused is given up with Escape.
    static void endEdit(Grid& grid, Qt::Key key = Qt::Key_Return)
    {
        if (grid.isEditing() && key != Qt::Key_unknown)
            QTest::keyClick(&grid, key);
        if (grid.isEditing())
            QTest::keyClick(&grid, Qt::Key_Escape);
        if (grid.isEditing())
            grid.cancelEdit();
    }

    static void clickButton(QelmSet::EditingWindow& w, int index)
    {
        if (auto* button = w.findChild<QPushButton*>(QStringLiteral("BTN%1").arg(index)); button && button->isEnabled())
            button->click();
    }

    // ---- playing an op ---------------------------------------------------------------

    void playCellOp(const Op& op, QelmSet::EditingWindow& w)
    {
        const Cell cell = cellOf(w, op.window, op.row, op.col);
        if (!cell.grid)
            return;
        Grid& g = *cell.grid;
        switch (op.kind) {
        case Op::Type: {
            clickCell(cell);
            QTest::keyClicks(&g, op.text);
            const Qt::Key ends[] = {Qt::Key_unknown, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
            endEdit(g, ends[op.end]);
            break;
        }
        case Op::Choose: {
            clickCell(cell);
            QTest::keyClick(&g, Qt::Key_F2);
            if (auto* list = qobject_cast<QComboBox*>(g.editor()); list && list->count() > 0)
                list->setCurrentIndex(op.n % list->count());
            endEdit(g);
            break;
        }
        case Op::Space:
            clickCell(cell);
            QTest::keyClick(&g, Qt::Key_Space);
            break;
        case Op::Function: {
            const int code = op.n;
            ui_->player = [code](QDialog& d) {
                const testsupport::WindowDriver driver(d);
                auto* tree = d.findChild<platform::tree::SelectionTree*>(QStringLiteral("tv"));
                platform::tree::SelectionNode* node =
                    tree && code >= 0 ? tree->Nodes().Find(QStringLiteral("%1key").arg(code)) : nullptr;
                if (!node) {
                    driver.cancel();
                    return;
                }
                tree->scrollToItem(node->item());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
                driver.ok();
            };
            const Cell kino{cell.grid, cell.row, QelmSet::fCusData::colUsrKino};
            clickCell(kino);
            const QPoint at = g.cellRect(kino.row, kino.col).center();
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            ui_->player = nullptr; // a row without a function asks nothing
            break;
        }
        case Op::Delete:
            if (QLineEdit* line = openLineEditor(cell)) {
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
            }
            endEdit(g);
            break;
        case Op::Paste:
            if (QLineEdit* line = openLineEditor(cell)) {
                QGuiApplication::clipboard()->setText(op.text);
                line->selectAll();
                // Ctrl+V as the keyboard sends it: the control character 22.
                QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
                QApplication::sendEvent(line, &paste);
            }
            endEdit(g);
            break;
        case Op::ResetRow: {
            const Cell box{cell.grid, cell.row, QelmSet::fCusData::colDif};
            clickCell(box);
            break;
        }
        default: break;
        }
    }

    // The window's Close button (5 in a parameter window, else 4); a question
    // about its changes takes the op's answer.
    void closeWindow(const Op& op, QelmSet::EditingWindow& w)
    {
        ui_->boxAnswers.push_back(op.n);
        clickButton(w, qobject_cast<QelmSet::fParam*>(&w) ? 5 : 4);
        if (!windowNamed(op.window))
            opened_.removeAll(op.window);
    }

    // The header dialog: one field changed, then OK (which saves) or, when
    // the dialog refuses its values, Cancel. True when OK was taken;
    // `fields` gets what the dialog showed when OK was clicked.
    bool playHeader(const Op& op, QStringList& fields)
    {
        bool taken = false;
        ui_->player = [&](QDialog& d) {
            const testsupport::WindowDriver w(d);
            const QString field = op.n == 1 ? QStringLiteral("cboSettingTableNo")
                : op.n == 2                 ? QStringLiteral("cboDataVersion")
                                            : QStringLiteral("txtKishuName");
            if (op.n == 3) {
                w.press(field, Qt::Key_A, Qt::ControlModifier);
                w.press(field, Qt::Key_Backspace);
                auto* box = w.child<QLineEdit>(field);
                for (const QChar c : op.text) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(box, &press);
                }
            } else {
                w.type(field, op.text);
            }
            fields = headerFields(d);
            w.ok();
            taken = !d.isVisible();
            if (!taken)
                w.cancel();
        };
        window().toolKey(QStringLiteral("keyHEADDER"))->trigger();
        ui_->player = nullptr;
        return taken;
    }

    static QStringList headerFields(QDialog& d)
    {
        return {QString::number(d.findChild<QComboBox*>(QStringLiteral("cboSettingTableNo"))->currentIndex()),
                d.findChild<QComboBox*>(QStringLiteral("cboDataVersion"))->currentText(),
                d.findChild<QLineEdit*>(QStringLiteral("txtKishuName"))->text()};
    }

    // ---- what the windows show -------------------------------------------------------

    static QStringList rowsOf(QelmSet::EditingWindow& w, const QString& name)
    {
        QStringList rows;
        if (isPitch(name)) {
            for (int index = 1; index <= 2; ++index) {
                const auto& g = gridOf(w, index).data();
                for (int32_t r = 1; r < g.Rows(); ++r) {
                    QStringList cells;
                    for (int32_t c = 1; c < g.Cols(); ++c)
                        cells << g.TextMatrix(r, c);
                    rows << QStringLiteral("%1%2 %3")
                                .arg(index == 1 ? 'X' : 'Y')
                                .arg(r)
                                .arg(cells.join(QLatin1Char('|')));
                }
            }
            return rows;
        }
        const auto& g = gridOf(w).data();
        for (int32_t r = g.FixedRows(); r < g.Rows(); ++r) {
            if (!isCus(name)) {
                rows << g.TextMatrix(r, QelmSet::fParam::colDigital) + QLatin1Char(' ')
                        + g.TextMatrix(r, QelmSet::fParam::colUser);
                continue;
            }
            const QString location = g.TextMatrix(r, QelmSet::fCusData::colLocation);
            if (!location.startsWith(QLatin1Char('I')) && !location.startsWith(QLatin1Char('O')))
                continue;
            QStringList cells{g.CellData(r, QelmSet::fCusData::colUsrKino).toString()};
            for (int32_t c = QelmSet::fCusData::colUsrKino; c <= QelmSet::fCusData::colDuty; ++c)
                cells << g.TextMatrix(r, c);
            rows << location + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    Shown shown()
    {
        Shown now;
        for (const QString& name : opened_)
            if (QelmSet::EditingWindow* w = windowNamed(name))
                now[name] = rowsOf(*w, name);
        ui_->player = [&](QDialog& d) {
            now[QStringLiteral("header")] = headerFields(d);
            d.reject();
        };
        window().toolKey(QStringLiteral("keyHEADDER"))->trigger();
        ui_->player = nullptr;
        return now;
    }

    static QString firstDifference(const Shown& saved, const Shown& reread)
    {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            const QStringList again = reread.value(it.key());
            for (qsizetype i = 0; i < std::max(it.value().size(), again.size()); ++i)
                if (it.value().value(i) != again.value(i))
                    return QStringLiteral("%1: shown \"%2\", reread \"%3\"")
                        .arg(it.key(), it.value().value(i), again.value(i));
        }
        return {};
    }

    // ---- judging -------------------------------------------------------------------

    // What an op or a save showed that no user must see: error reports,
    // failed handlers, dialogs nobody expected.
    QStringList problemsSeen()
    {
        QStringList problems = std::exchange(ui_->unexpected, {});
        for (const auto& box : ui_->boxes)
            if (box.title == QLatin1String("ERROR"))
                problems << QStringLiteral("error report: ")
                        + QString(box.text).replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (const auto& report : testsupport::reportedErrors().take())
            problems << QStringLiteral("handler failed: %1 error %2 %3")
                            .arg(report.label)
                            .arg(report.number)
                            .arg(report.description);
        return problems;
    }

    // Saves with `save`, then judges it; a save taken is read back by a new
    // start on the saved file with the same windows open. `save` answers
    // whether a save was asked for, and may correct what was shown when it
    // was made (a dialog that saves shows its own values).
    Outcome judgeSave(const std::function<bool(Shown&)>& save)
    {
        Shown before = shown();
        const QByteArray bytes = testsupport::readFile(usr_);
        ui_->boxes.clear();
        const bool asked = save(before);
        const auto boxes = ui_->boxes;
        if (const QStringList problems = problemsSeen(); !problems.isEmpty())
            return {QStringLiteral("the save showed an error"), problems.join(QLatin1String("; "))};
        ui_->boxes.clear();
        if (!asked)
            return {QString(), QStringLiteral("the dialog refused its values"), true};
        QStringList refusals;
        for (const auto& box : boxes)
            if (box.text != QelmSet::mMOD::MessageText(kOverwriteQuestion))
                refusals << box.text;
        if (!refusals.isEmpty()) {
            if (testsupport::readFile(usr_) != bytes)
                return {QStringLiteral("a refused save wrote the file"), refusals.join(QLatin1String("; "))};
            if (const QString d = firstDifference(before, shown()); !d.isEmpty())
                return {QStringLiteral("a refused save changed a window"), d};
            return {QString(), refusals.join(QLatin1String("; ")), true};
        }
        const QStringList open = opened_;
        if (!startOn(usr_))
            return {QStringLiteral("reopen failed"), QStringLiteral("the saved file does not open")};
        opened_.clear();
        for (const QString& name : open)
            if (!openWindow(name))
                return {QStringLiteral("reopen failed"), QStringLiteral("window %1 does not open again").arg(name)};
        if (const QStringList problems = problemsSeen(); !problems.isEmpty())
            return {QStringLiteral("reopen showed an error"), problems.join(QLatin1String("; "))};
        ui_->boxes.clear();
        if (const QString d = firstDifference(before, shown()); !d.isEmpty())
            return {QStringLiteral("reread differs in ")
                        + d.section(QLatin1Char(':'), 0, 0).remove(QRegularExpression(QStringLiteral("\\d+$"))),
                    d};
        return {};
    }

    // Plays one op; a save (or a header OK) is judged by its read-back.
    Outcome step(const Op& op)
    {
        if (op.kind == Op::Save)
            return judgeSave([&](Shown&) {
                window().toolKey(QStringLiteral("keySAVE"))->trigger();
                return true;
            });
        if (op.kind == Op::Header)
            return judgeSave([&](Shown& before) {
                QStringList fields;
                const bool taken = playHeader(op, fields);
                before[QStringLiteral("header")] = fields;
                return taken;
            });
        if (op.kind == Op::Open) {
            if (!openWindow(op.window))
                return {QStringLiteral("open failed"), QStringLiteral("window %1 does not open").arg(op.window)};
        } else if (QelmSet::EditingWindow* w = windowNamed(op.window)) {
            if (op.kind == Op::Reset) {
                ui_->boxAnswers.push_back(platform::vbYes);
                clickButton(*w, 3);
            } else if (op.kind == Op::Find) {
                ui_->inputs.push_back(op.text);
                clickButton(*w, 4);
            } else if (op.kind == Op::Close) {
                closeWindow(op, *w);
            } else {
                playCellOp(op, *w);
            }
        }
        ui_->forgetQueued();
        const QStringList problems = problemsSeen();
        ui_->boxes.clear();
        if (problems.isEmpty())
            return {};
        return {QStringLiteral("op failed"),
                QStringLiteral("at %1: %2").arg(toText(op), problems.join(QLatin1String("; ")))};
    }

    // Plays ops on a fresh program, then saves; the first failure ends it.
    Outcome run(const Ops& ops)
    {
        if (!freshStart())
            return {QStringLiteral("start failed"), QStringLiteral("the demo tables do not open")};
        for (const Op& op : ops)
            if (Outcome o = step(op); !o.kind.isEmpty())
                return o;
        return step(Op{});
    }

    static constexpr int16_t kOverwriteQuestion = 45;

    std::shared_ptr<SequenceUi> ui_;
    QString std_, usr_;
    QStringList opened_; // the windows opened, in order
};

} // namespace settingtest
