/*
 * Lets the user build a new STG or STP file from tables of existing files of the same kind and
 * save it through TableCopyWriter. Form_Load empties the eight destination slots and the display.
 * Choosing a source file checks its extension and its companion file (SEK for STG, BIN for STP),
 * then enables the source buttons. Pressing a source button starts a drag carrying token_ and the
 * table number. Dropping it on a destination row records that table and the current source file in
 * slots_, so one new file can take tables from several sources. Saving checks the slots, asks for
 * a path, checks free space and writes, telling any file refusal in the user's words.
 */
#include "fCopyData.h"

#include "LibraryState.h"
#include "MessageNumbers.h"
#include "mMOD.h"

#include "platform/errors/EventGuard.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileRefusal.h"
#include "platform/forms/FormBuilder.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QAction>
#include <QBitmap>
#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <initializer_list>

namespace Sorvi27 {

namespace {

using platform::forms::control;
using platform::forms::ControlDesign;
using platform::forms::ControlKind;

// Short names for the kinds used by the control table and its row macros.
constexpr auto kLabel = ControlKind::Label;
constexpr auto kButton = ControlKind::CommandButton;
// Object names of the two frames, used as the container of every control placed inside them.
constexpr const char* kSrc = "frameSrc";
constexpr const char* kDest = "frameDest";

// One destination row: its label, the source's table number and file name, and CLEAR.
#define DEST_ROW(i, caption)                                                                                           \
    {.kind = kLabel,                                                                                                   \
     .name = "LabelTableNo",                                                                                           \
     .index = i,                                                                                                       \
     .place = QRect(150, 660 + (i)*450, 1140, 390),                                                                    \
     .text = caption,                                                                                                  \
     .container = kDest},                                                                                              \
        {.kind = kLabel,                                                                                               \
         .name = "lblDestTableNo",                                                                                     \
         .index = i,                                                                                                   \
         .place = QRect(1380, 660 + (i)*450, 510, 390),                                                                \
         .container = kDest},                                                                                          \
        {.kind = kLabel,                                                                                               \
         .name = "lblDestFullFname",                                                                                   \
         .index = i,                                                                                                   \
         .place = QRect(1950, 660 + (i)*450, 2250, 390),                                                               \
         .container = kDest},                                                                                          \
    {                                                                                                                  \
        .kind = kButton, .name = "btnDestDelete", .index = i, .place = QRect(4290, 660 + (i)*450, 900, 390),           \
        .text = "CLEAR", .container = kDest                                                                            \
    }

// Source button i of the source frame, 450 twips below button i - 1, starting at 2130;
// buildControls names it btnSrc plus its index, as the constructor's lookups expect.
#define SRC_BUTTON(i, caption)                                                                                         \
    {                                                                                                                  \
        .kind = kButton, .name = "btnSrc", .index = i, .place = QRect(150, 2130 + (i)*450, 1650, 390),                 \
        .text = caption, .container = kSrc                                                                             \
    }

// Places in twips.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Custom,
     .name = "tBar",
     .place = QRect(0, 0, 10800, 450),
     .create = &platform::forms::make<QToolBar>},
    {.kind = ControlKind::Frame, .name = kSrc, .place = QRect(120, 570, 4500, 5880), .caption = 381},
    {.kind = kLabel, .name = "LabelSrcPath", .place = QRect(150, 360, 1050, 300), .caption = 386, .container = kSrc},
    {.kind = kLabel, .name = "lblSrcPath", .place = QRect(1230, 330, 3120, 330), .container = kSrc},
    {.kind = kLabel,
     .name = "LabelSrcFileName",
     .place = QRect(150, 750, 1050, 300),
     .caption = 387,
     .container = kSrc},
    {.kind = kLabel, .name = "lblSrcFileName", .place = QRect(1230, 720, 3120, 330), .container = kSrc},
    {.kind = kButton,
     .name = "btnReadReferFile",
     .place = QRect(150, 1200, 4200, 420),
     .caption = 383,
     .container = kSrc},
    {.kind = kLabel, .name = "LabelSrcTable", .place = QRect(150, 1800, 1650, 270), .text = "TABLE", .container = kSrc},
    {.kind = kLabel, .name = "LabelSrcInfo", .place = QRect(1950, 1800, 2400, 270), .text = "INFO", .container = kSrc},
    {.kind = kLabel, .name = "LabelCopyMsg", .place = QRect(1950, 2130, 2400, 1200), .caption = 385, .container = kSrc},
    SRC_BUTTON(0, "TABLE 0"),
    SRC_BUTTON(1, "TABLE 1"),
    SRC_BUTTON(2, "TABLE 2"),
    SRC_BUTTON(3, "TABLE 3"),
    SRC_BUTTON(4, "TABLE 4"),
    SRC_BUTTON(5, "TABLE 5"),
    SRC_BUTTON(6, "TABLE 6"),
    SRC_BUTTON(7, "TABLE 7"),
    {.kind = kLabel, .name = "imgRArrow", .place = QRect(4740, 3300, 480, 480)},
    {.kind = ControlKind::Frame, .name = kDest, .place = QRect(5340, 570, 5340, 5880), .caption = 382},
    {.kind = kLabel,
     .name = "LabelNewTable",
     .place = QRect(150, 330, 1140, 270),
     .text = "NEW TABLE",
     .container = kDest},
    {.kind = kLabel, .name = "LabelDestInfo", .place = QRect(1380, 330, 3750, 270), .text = "INFO", .container = kDest},
    DEST_ROW(0, "0"),
    DEST_ROW(1, "1"),
    DEST_ROW(2, "2"),
    DEST_ROW(3, "3"),
    DEST_ROW(4, "4"),
    DEST_ROW(5, "5"),
    DEST_ROW(6, "6"),
    DEST_ROW(7, "7"),
    {.kind = kLabel, .name = "lblINfo", .place = QRect(150, 4440, 5040, 390), .container = kDest},
    {.kind = kButton, .name = "btnDestSave", .place = QRect(3690, 5190, 1500, 450), .caption = 384, .container = kDest},
    {.kind = ControlKind::Custom,
     .name = "sBar",
     .place = QRect(0, 6540, 10800, 390),
     .create = &platform::forms::make<QStatusBar>},
};

#undef DEST_ROW
#undef SRC_BUTTON

// Client size in twips, turned into pixels by the constructor; eight tables per file, hence eight
// source buttons, eight destination rows and eight slots.
constexpr QSize kClient(10800, 6930);
constexpr int32_t kSlotCount = 8;

// What the new file and its companion need: STG 65536 + 8192 (SEK), STP two files of 65536.
constexpr int64_t kStgBytes = 73728;
// CanWrite picks one of these two values by mode and compares it with the free space of the target
// folder.
constexpr int64_t kStpBytes = 131072;

// A new clsResource for each lookup; also handed to applyCaptions as the caption source of the
// control table.
QString res(int32_t n) { return Resource::clsResource().Res(n); }

// Any mode other than eCOPY_STP counts as STG. The answer serves as the comparison value, the save
// dialog's default suffix and the word shown in the extension message.
QString modeExtension(ENUM_STGorSTP mode) { return mode == eCOPY_STP ? QStringLiteral("STP") : QStringLiteral("STG"); }

// Only the part after the last dot, upper-cased, so "a.b.stg" and "A.B.STG" both give "STG".
QString upperExtension(const QString& path) { return QFileInfo(path).suffix().toUpper(); }

// Empty in, empty out, so firstFolderThere passes over it; a relative path is resolved against the
// current directory.
QString folderOf(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).absolutePath(); }

// The first of the folders that exists, else the user's home. Never "", which
// would open a file dialog wherever it chooses (the file system's root), and
// never a folder since removed (a medium taken out).
QString firstFolderThere(std::initializer_list<QString> folders)
{
    // Tried in the order given; the first existing folder wins.
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    // Reached when every folder is empty or gone.
    return QDir::homePath();
}

// Shows the text in the label, shortened in the middle when a long path does
// not fit; the whole text is the label's tooltip.
void showFitted(QLabel& label, const QString& text)
{
    // The label's own measure of its text decides, bearings and frame included.
    for (int room = label.contentsRect().width(); room > 0; room -= 2) {
        // The room shrinks by two pixels each pass until the label's own size hint fits its width;
        // text that already fits stops the loop on its first pass unchanged.
        label.setText(label.fontMetrics().elidedText(text, Qt::ElideMiddle, room));
        if (label.sizeHint().width() <= label.width())
            break;
    }
    // The tooltip always carries the whole text, even when the label shows it shortened.
    label.setToolTip(text);
}

} // namespace

// Drops of any other format are refused by droppedTable.
const QString fCopyData::kMimeType = QStringLiteral("application/x-qelm-copy-table");

// Controls are made from kControls and then found by object name, so the names built below must
// match the names the table and its macros give. The source buttons and both labels of each
// destination row get this dialog's event filter, which starts drags and takes drops.
fCopyData::fCopyData(QWidget* parent) : QDialog(parent), state_(LibraryState::acquire())
{
    setObjectName(QStringLiteral("fCopyData"));
    setFixedSize(platform::twipsToPixels(kClient));
    platform::forms::buildControls(*this, kControls);

    // The two source labels are framed like the destination labels.
    for (const char* name : {"lblSrcPath", "lblSrcFileName"}) {
        auto& label = control<QLabel>(*this, QLatin1String(name));
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    control<QLabel>(*this, QStringLiteral("LabelCopyMsg")).setWordWrap(true);
    control<QLabel>(*this, QStringLiteral("imgRArrow")).setAlignment(Qt::AlignCenter);

    // Pointers to each row's widgets are kept in arrays; eventFilter compares the watched object
    // against these to learn the table or slot index.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const auto n = static_cast<size_t>(i);
        btnSrc_[n] = &control<QPushButton>(*this, QStringLiteral("btnSrc%1").arg(i));
        btnSrc_[n]->installEventFilter(this);
        control<QLabel>(*this, QStringLiteral("LabelTableNo%1").arg(i)).setAlignment(Qt::AlignCenter);
        lblDestTableNo_[n] = &control<QLabel>(*this, QStringLiteral("lblDestTableNo%1").arg(i));
        lblDestTableNo_[n]->setFont(QFont(QStringLiteral("Arial")));
        lblDestTableNo_[n]->setAlignment(Qt::AlignCenter);
        lblDestFullFname_[n] = &control<QLabel>(*this, QStringLiteral("lblDestFullFname%1").arg(i));
        // Both labels of a row are drop targets for the same slot.
        for (QLabel* target : {lblDestTableNo_[n], lblDestFullFname_[n]}) {
            target->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            target->setAcceptDrops(true);
            target->installEventFilter(this);
        }
        // i is captured by value, so each CLEAR button clears its own slot; the handler runs
        // inside guarded under its event name.
        connect(
            &control<QPushButton>(*this, QStringLiteral("btnDestDelete%1").arg(i)), &QPushButton::clicked, this,
            [this, i] { platform::guarded(QStringLiteral("btnDestDelete_Click"), [&] { btnDestDelete_Click(i); }); });
    }
    connect(&control<QPushButton>(*this, QStringLiteral("btnReadReferFile")), &QPushButton::clicked, this,
            [this] { platform::guarded(QStringLiteral("btnReadReferFile_Click"), [&] { btnReadReferFile_Click(); }); });
    connect(&control<QPushButton>(*this, QStringLiteral("btnDestSave")), &QPushButton::clicked, this,
            [this] { platform::guarded(QStringLiteral("btnDestSave_Click"), [&] { btnDestSave_Click(); }); });
    // Needs tBar, which buildControls made above; SetImages and SetCaptions later rely on the
    // action added here.
    InitToolbar();
}

fCopyData::~fCopyData() = default;

// ---- loading -----------------------------------------------------------------

void fCopyData::Form_Load()
{
    // Every slot empty: a file saved afterwards holds only tables dropped after this load.
    slots_ = {};
    ClearDisplay();
    SetImages();
    // The buttons follow whether a source file is already set: with none, no table can be dragged
    // and Save stays disabled.
    EnableSources(srcFileFullFname_);
    ShowSourceFile();
    // ClearDisplay emptied lblINfo above, so the STG hint is shown again here.
    if (mode_ == eCOPY_STG)
        showFitted(control<QLabel>(*this, QStringLiteral("lblINfo")), res(379));
    // Last, so the resource captions replace the design texts the controls were built with.
    SetCaptions();
}

void fCopyData::ClearDisplay()
{
    // lblSrcPath is not cleared here; ShowSourceFile sets it right after.
    showFitted(control<QLabel>(*this, QStringLiteral("lblSrcFileName")), QString());
    for (int32_t i = 0; i < kSlotCount; ++i) {
        lblDestTableNo_[static_cast<size_t>(i)]->clear();
        showFitted(*lblDestFullFname_[static_cast<size_t>(i)], QString());
    }
    showFitted(control<QLabel>(*this, QStringLiteral("lblINfo")), QString());
}

void fCopyData::SetImages()
{
    // Each picture is set only when PicRes gives one; a fault is reported through trapped and ends
    // the remaining pictures.
    Ostrel7::trapped(state_->reporter(), QStringLiteral("SetImages"), [&] {
        const Resource::clsResource pictures;
        if (const auto icon = pictures.PicRes(2))
            setWindowIcon(icon->icon());
        if (const auto arrow = pictures.PicRes(16))
            control<QLabel>(*this, QStringLiteral("imgRArrow")).setPixmap(arrow->pixmap());
        if (const auto close = pictures.PicRes(101)) {
            // Toolbar bitmaps are drawn on magenta, which an image list shows as transparent.
            QPixmap picture = close->pixmap();
            // Magenta pixels become transparent through the mask.
            picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
            // Action 0 is the close action InitToolbar added, the toolbar's only action.
            control<QToolBar>(*this, QStringLiteral("tBar")).actions().value(0)->setIcon(QIcon(picture));
        }
    });
}

// The toolbar stays put and shows text beside the icon.
void fCopyData::InitToolbar()
{
    auto& bar = control<QToolBar>(*this, QStringLiteral("tBar"));
    bar.setMovable(false);
    bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Text from resource 52 for now; SetCaptions replaces it with resource 388.
    QAction* close = bar.addAction(res(52).trimmed());
    // SetCaptions finds the action by this name, and tBar_ButtonClick receives the same key.
    close->setObjectName(QStringLiteral("keyCLOSE"));
    connect(close, &QAction::triggered, this, [this] {
        platform::guarded(QStringLiteral("tBar_ButtonClick"), [&] { tBar_ButtonClick(QStringLiteral("keyCLOSE")); });
    });
}

void fCopyData::SetCaptions()
{
    setWindowTitle(res(380));
    platform::forms::applyCaptions(*this, kControls, &res);
    // findChild finds the action only because InitToolbar ran in the constructor.
    findChild<QAction*>(QStringLiteral("keyCLOSE"))->setText(res(388));
}

void fCopyData::EnableSources(const QString& path)
{
    // Only whether a path is set counts; the file itself is not checked here.
    const bool open = !path.isEmpty();
    for (QPushButton* button : btnSrc_)
        button->setEnabled(open);
    control<QPushButton>(*this, QStringLiteral("btnDestSave")).setEnabled(open);
    // Row 0 is shown only for STG with a source; in STP mode, and with no source, row 0 is hidden
    // and table 0 cannot be dragged.
    STPOnly(mode_ == eCOPY_STG && open);
}

void fCopyData::STPOnly(bool show)
{
    Ostrel7::trapped(state_->reporter(), QStringLiteral("STPOnly"), [&] {
        // Table 0 of a step file holds its header: it is never copied.
        btnSrc_[0]->setEnabled(show);
        // Every widget of destination row 0 follows the same flag.
        for (const char* name : {"LabelTableNo0", "lblDestTableNo0", "lblDestFullFname0", "btnDestDelete0"})
            control<QWidget>(*this, QLatin1String(name)).setVisible(show);
    });
}

void fCopyData::ShowSourceFile()
{
    // Folder and name are shown apart, the folder with the platform's separators; an empty source
    // shows both empty.
    const QString folder =
        srcFileFullFname_.isEmpty() ? QString() : QDir::toNativeSeparators(folderOf(srcFileFullFname_));
    showFitted(control<QLabel>(*this, QStringLiteral("lblSrcPath")), folder);
    showFitted(control<QLabel>(*this, QStringLiteral("lblSrcFileName")), QFileInfo(srcFileFullFname_).fileName());
}

// ---- choosing a source file ------------------------------------------------------

void fCopyData::btnReadReferFile_Click()
{
    // ReadSourceFile answers empty on cancel or on a wrong extension, already reported; the
    // companion file must exist too before the source changes.
    const QString path = ReadSourceFile(mode_);
    if (path.isEmpty() || !ExactExt(path, mode_) || !ExistsFuzokuFile(path, mode_))
        return;
    // The slots keep what they hold: earlier drops keep their own source files.
    srcFileFullFname_ = path;
    EnableSources(srcFileFullFname_);
    ShowSourceFile();
}

QString fCopyData::ReadSourceFile(ENUM_STGorSTP mode)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ReadSourceFile"), [&]() -> QString {
        platform::FileDialogRequest request;
        // Each filter is "description|pattern".
        request.filter = mode == eCOPY_STP ? QStringLiteral("stp file (*.stp)|*.stp")
                                           : QStringLiteral("stg file (*.stg) 65536 byte|*.stg");
        request.title = res(372);
        request.initialFolder = StartFolder();
        // The current source's name is preselected in the dialog.
        request.fileName = QFileInfo(srcFileFullFname_).fileName();
        request.filterIndex = 1;
        const QString chosen = platform::ui().openFileName(request);
        // ExactFile gets the path upper-cased, but the chosen path is answered as the user typed
        // it.
        return ExactFile(mode, chosen.toUpper()) ? chosen : QString();
    });
}

// Saving passes lastSaveFolder_ as first, so the last save folder is tried before the source and
// program folders; choosing a source passes nothing.
QString fCopyData::StartFolder(const QString& first) const
{
    // The source file's folder is where the user keeps such files; the
    // program's file stands in while the copy has no source.
    return firstFolderThere({first, folderOf(srcFileFullFname_), folderOf(programFile_)});
}

bool fCopyData::ExactFile(ENUM_STGorSTP mode, const QString& upperPath)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactFile"), [&] {
        // An empty path is a cancelled dialog: false with no message.
        if (upperPath.isEmpty())
            return false;
        if (upperExtension(upperPath) != modeExtension(mode)) {
            // The message names the extension the mode needs.
            mMOD::ShowMessage(Msg::kExtensionMustBe, MsgKind::kExclamation, modeExtension(mode));
            return false;
        }
        return true;
    });
}

bool fCopyData::ExactExt(const QString& path, ENUM_STGorSTP mode)
{
    // Same test as ExactFile, with its own message.
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactExt"), [&] {
        if (upperExtension(path) == modeExtension(mode))
            return true;
        mMOD::ShowMessage(Msg::kExtensionNotCorrect, MsgKind::kExclamation);
        return false;
    });
}

bool fCopyData::ExistsFuzokuFile(const QString& path, ENUM_STGorSTP mode)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExistsFuzokuFile"), [&] {
        // A file without the mode's extension is not checked and passes.
        if (upperExtension(path) != modeExtension(mode))
            return true;
        // STP needs a BIN companion, STG a SEK companion, as TableCopyWriter derives it from the
        // path.
        const QString extension = mode == eCOPY_STP ? QStringLiteral("BIN") : QStringLiteral("SEK");
        const QString companion = TableCopyWriter::companionOf(path, extension);
        if (QFileInfo(companion).isFile())
            return true;
        // The message names the missing companion file in native form.
        mMOD::ShowMessage(Msg::kFileNotFound, MsgKind::kExclamation, QDir::toNativeSeparators(companion));
        return false;
    });
}

// ---- the slots ---------------------------------------------------------------------

QMimeData* fCopyData::dragData(int32_t table) const
{
    // The payload is the dialog's token_ followed by the table number, both written through
    // QDataStream, so droppedTable can read them back in the same order.
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << token_ << table;
    // Ownership passes to the QDrag that startDrag gives it to.
    auto* data = new QMimeData;
    data->setData(kMimeType, payload);
    return data;
}

std::optional<int32_t> fCopyData::droppedTable(const QMimeData& data) const
{
    // Drags of other formats are never taken.
    if (!data.hasFormat(kMimeType))
        return std::nullopt;
    QDataStream in(data.data(kMimeType));
    QUuid token;
    int32_t table = -1;
    in >> token >> table;
    // Refused when the stream ran short, the token is not this dialog's token_, or the table is
    // outside 0 to 7.
    if (in.status() != QDataStream::Ok || token != token_ || table < 0 || table >= kSlotCount)
        return std::nullopt;
    // Example: a drag of TABLE 3 comes back as 3.
    return table;
}

bool fCopyData::acceptsDrop(int32_t slot, const QMimeData& data) const
{
    const std::optional<int32_t> table = droppedTable(data);
    // Nothing is taken while no source file is open, even a payload that decodes.
    if (!table || srcFileFullFname_.isEmpty())
        return false;
    // A step file's table 0 is its header: neither copied nor filled.
    return mode_ == eCOPY_STG || (*table != 0 && slot != 0);
}

void fCopyData::startDrag(int32_t table)
{
    // The QDrag is parented to the pressed button and shows that button's image under the cursor.
    auto* drag = new QDrag(btnSrc_[static_cast<size_t>(table)]);
    drag->setMimeData(dragData(table));
    drag->setPixmap(btnSrc_[static_cast<size_t>(table)]->grab());
    // Runs the drag to its end before returning; only copying is offered.
    drag->exec(Qt::CopyAction);
}

bool fCopyData::eventFilter(QObject* watched, QEvent* event)
{
    // The source buttons are dragged as soon as they are pressed.
    if (event->type() == QEvent::MouseButtonPress) {
        // A left press on an enabled source button starts a drag and is consumed, so the button
        // itself never sees the press.
        const auto* press = static_cast<QMouseEvent*>(event);
        for (int32_t i = 0; i < kSlotCount; ++i) {
            if (watched == btnSrc_[static_cast<size_t>(i)] && press->button() == Qt::LeftButton
                && btnSrc_[static_cast<size_t>(i)]->isEnabled()) {
                platform::guarded(QStringLiteral("btnSrc_MouseDown"), [&] { startDrag(i); });
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    // DragEnter and DragMove only accept or refuse; Drop also fills the slot.
    const bool entering = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!entering && event->type() != QEvent::Drop)
        return QDialog::eventFilter(watched, event);
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const auto n = static_cast<size_t>(i);
        // Only the two labels of a destination row are drop targets; other watched objects fall
        // through to QDialog.
        if (watched != lblDestTableNo_[n] && watched != lblDestFullFname_[n])
            continue;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !acceptsDrop(i, *drop->mimeData())) {
            // An ignored DragEnter shows the no-drop cursor over that label.
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The slot is filled only on Drop, inside guarded under the drop event's name.
        if (!entering) {
            const QMimeData& data = *drop->mimeData();
            platform::guarded(QStringLiteral("lblDestFullFname_DragDrop"), [&] { lblDest_DragDrop(i, data); });
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void fCopyData::lblDest_DragDrop(int32_t slot, const QMimeData& data)
{
    // The payload is decoded again; a payload that fails does nothing.
    if (const std::optional<int32_t> table = droppedTable(data))
        DispDesttInfo(slot, false, *table);
}

// CLEAR passes -1, which the clear branch never reads.
void fCopyData::btnDestDelete_Click(int32_t slot) { DispDesttInfo(slot, true, -1); }

void fCopyData::DispDesttInfo(int32_t slot, bool clear, int32_t sourceTable)
{
    Ostrel7::trapped(state_->reporter(), QStringLiteral("DispDesttInfo"), [&] {
        // The index check raises errSubscript, which trapped reports.
        if (slot < 0 || slot >= kSlotCount)
            throw platform::RuntimeError(platform::errSubscript);
        const auto n = static_cast<size_t>(slot);
        auto& info = control<QLabel>(*this, QStringLiteral("lblINfo"));
        if (clear) {
            lblDestTableNo_[n]->clear();
            // The name label is left holding a single space, not empty text.
            showFitted(*lblDestFullFname_[n], QStringLiteral(" "));
            // A cleared slot is empty again: LackOfSource refuses an STG save until it is
            // refilled.
            slots_[n].reset();
            showFitted(info, QString());
            return;
        }
        // A filled slot is simply overwritten.
        lblDestTableNo_[n]->setText(QString::number(sourceTable));
        showFitted(*lblDestFullFname_[n], QLatin1Char(' ') + QFileInfo(srcFileFullFname_).fileName());
        // The slot records the source file current at the drop, so later changes of source do not
        // alter it.
        slots_[n] = TableSource{sourceTable, srcFileFullFname_};
        // After the slot is stored, since GetSEKFullFname reads slots_; only slot 0 of an STG
        // decides the SEK file shown.
        if (mode_ == eCOPY_STG && slot == 0)
            showFitted(info, res(378) + QDir::toNativeSeparators(GetSEKFullFname()));
    });
}

// ---- saving --------------------------------------------------------------------------

void fCopyData::btnDestSave_Click()
{
    // Every test before anything is written; a failing one ends the click.
    if (mode_ == eCOPY_STG && LackOfSource())
        return;
    // Each filled slot's source file must still exist, since a medium may have been removed after
    // the drop.
    if (!ExactFiles())
        return;
    // Empty after a cancel: nothing is written.
    const QString path = GetSavingFile(mode_);
    if (path.isEmpty())
        return;
    // A full disk, a read-only disk or file, a folder the user may not write:
    // told naming the file and what is wrong, never as a fault of the program.
    const platform::RefusalTeller refusals = TellRefusals();
    // CanWrite raises noRoomFor instead of answering false when the folder lacks the room.
    if (!CanWrite(path))
        return;
    const bool saved = mode_ == eCOPY_STP ? SaveStpFile(path) : SaveStgFile(path);
    // told() holds once a refusal was shown, so the generic message follows only a failure no
    // refusal explained.
    if (!saved && !refusals.told())
        mMOD::ShowMessage(Msg::kSaveFailed, MsgKind::kCritical);
}

platform::RefusalTeller fCopyData::TellRefusals()
{
    return platform::RefusalTeller([](const platform::FileRefusal& refusal) {
        // A full disk is an exclamation about space; any other refusal is a critical save failure.
        const bool full = refusal.number() == platform::errDiskFull;
        mMOD::ShowMessage(
            full ? Msg::kNotEnoughSpace : Msg::kSaveFailed, full ? MsgKind::kExclamation : MsgKind::kCritical,
            QDir::toNativeSeparators(refusal.path()) + QStringLiteral("\r\n\r\n") + refusal.reasonWithOutcome());
    });
}

bool fCopyData::LackOfSource()
{
    return Ostrel7::trapped(
        state_->reporter(), QStringLiteral("LackOfSource"),
        [&] {
            // One message at the first empty slot, then the check stops.
            for (const auto& slot : slots_) {
                if (!slot) {
                    mMOD::ShowMessage(Msg::kBlankDestination, MsgKind::kExclamation);
                    return true;
                }
            }
            return false;
        },
        true);
}

bool fCopyData::ExactFiles()
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("ExactFiles"), [&] {
        for (const auto& slot : slots_) {
            // An empty slot is not checked here.
            if (slot && !QFileInfo(slot->path).isFile()) {
                mMOD::ShowMessage(Msg::kDestinationFileMissing, MsgKind::kExclamation,
                                  QDir::toNativeSeparators(slot->path));
                return false;
            }
        }
        return true;
    });
}

QString fCopyData::GetSavingFile(ENUM_STGorSTP mode)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("GetSavingFile"), [&]() -> QString {
        platform::FileDialogRequest request;
        request.title = res(70);
        request.initialFolder = StartFolder(lastSaveFolder_);
        request.filter = mode == eCOPY_STP ? QStringLiteral("stp file (*.stp) 65536 byte|*.stp")
                                           : QStringLiteral("stg file (*.stg) 65536 byte|*.stg");
        request.defaultSuffix = modeExtension(mode);
        const QString chosen = platform::ui().saveFileName(request);
        if (chosen.isEmpty())
            return {};
        // StartFolder tries this folder first at the next save.
        lastSaveFolder_ = folderOf(chosen);
        return chosen;
    });
}

bool fCopyData::CanWrite(const QString& path)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("CanWrite"), [&] {
        // Example: saving an STG into a folder with 70000 bytes free gives 70000 < 73728, so the
        // save stops before anything is written.
        if (!CheckFileFreeSpace(path, mode_ == eCOPY_STP ? kStpBytes : kStgBytes))
            throw platform::noRoomFor(path);
        return true;
    });
}

bool fCopyData::CheckFileFreeSpace(const QString& path, int64_t bytesNeeded)
{
    return Ostrel7::trapped(state_->reporter(), QStringLiteral("CheckFileFreeSpace"), [&] {
        // A file replaced takes its whole new size beside the old one until
        // the new is put in place, so replacing needs the room of a new file.
        return freeSpace_(QFileInfo(path).absolutePath()) >= bytesNeeded;
    });
}

// A TableCopyWriter is built for each call over the reporter and the slots as they are now.
QString fCopyData::GetSEKFullFname() { return TableCopyWriter(state_->reporter(), slots_).GetSEKFullFname(); }

bool fCopyData::SaveStgFile(const QString& path)
{
    return TableCopyWriter(state_->reporter(), slots_).SaveStgFile(path);
}

bool fCopyData::SaveStpFile(const QString& path)
{
    return TableCopyWriter(state_->reporter(), slots_).SaveStpFile(path);
}

void fCopyData::tBar_ButtonClick(const QString& key)
{
    // keyCLOSE closes the dialog as a cancel; other keys are ignored.
    if (key == QLatin1String("keyCLOSE"))
        reject();
}

} // namespace Sorvi27
