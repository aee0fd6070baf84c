// fStep: the toolbar with its pictures, button menus and texts, and the
// right-click menu. Buttons and menu items are addressed by their keys.

#include "fStep.h"

#include "ProgramState.h"
#include "fMain.h"

#include "common/ToolbarImage.h"
#include "datamodel/common/Enums.h"
#include "platform/errors/EventGuard.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace QelmStp {

namespace {

// The texts of the toolbar buttons, by key.
const std::map<QString, int32_t>& buttonCaptions()
{
    // The map is keyed by button key, not by image key, and each key maps to a resource text id. A
    // key missing here, such as a separator's, makes GetButtonCaption answer "UNKNOWN".
    static const std::map<QString, int32_t> captions = {
        {QStringLiteral("keyNew"), 150},  {QStringLiteral("keyOPEN"), 151},      {QStringLiteral("keySAVE"), 152},
        {QStringLiteral("keyFIND"), 153}, {QStringLiteral("keyPRINT"), 154},     {QStringLiteral("keyCUT"), 406},
        {QStringLiteral("keyCOPY"), 155}, {QStringLiteral("keyPASTE"), 156},     {QStringLiteral("keyUNDO"), 157},
        {QStringLiteral("keyREM"), 333},  {QStringLiteral("keyROWINSERT"), 159}, {QStringLiteral("keyFUZOKU"), 389},
    };
    return captions;
}

// The toolbar pictures: image key and resource bitmap.
constexpr std::pair<const char*, int32_t> kImages[] = {
    {"keyNew", 141},  {"keyOPEN", 142},  {"keySAVE", 140},   {"keyFIND", 143}, {"keyPRINT", 144}, {"keyCUT", 163},
    {"keyCOPY", 136}, {"keyPASTE", 137}, {"keyINSERT", 139}, {"keyUNDO", 145}, {"keyMEMO", 146},  {"keyREM", 158},
};

// This width is turned into pixels as the toolbar's maximum width at the end of CreateToolbar.
constexpr int32_t kToolbarWidth = 15000; // twips

} // namespace

// addButton takes each picture from this list by image key, so the list must be filled before the
// toolbar is built. Refilling the list clears it first, so each key is held once.
void fStep::PastePicture()
{
    Ostrel7::trapped(reporter_, QStringLiteral("PastePicture"), [&] {
        const Resource::clsResource& res = *state().resource;
        if (const auto icon = res.PicRes(3))
            setWindowIcon(icon->icon());
        imgListToolBar_.clear();
        for (const auto& [key, id] : kImages)
            imgListToolBar_.insert(QLatin1String(key),
                                   QelmCommon::ToolbarImage(res.PicRes(id)->bitmap(), QSize(20, 20)));
    });
}

// The button's object name is its key; toolKey, GetButtonCaption and the click handler all find it
// by that name. Its text starts empty and is filled by ShowButtonCaption. In the reference window
// (stdUsr_ not eUSR), buttons flagged as disabledInReference are greyed out.
QAction* fStep::addButton(const QString& key, const QString& imageKey, bool disabledInReference)
{
    QAction* button = tBar_->addAction(imgListToolBar_.value(imageKey), QString());
    button->setObjectName(key);
    button->setEnabled(!(disabledInReference && stdUsr_ != Telva27::eUSR));
    // Each click runs through platform::guarded under the label tBar_ButtonClick, with the key
    // captured by value.
    connect(button, &QAction::triggered, this,
            [this, key] { platform::guarded(QStringLiteral("tBar_ButtonClick"), [&] { tBar_ButtonClick(key); }); });
    return button;
}

// A caption id of 0 makes a separator item, which still carries its key, as keySEN2 does. Each
// menu is parented to the window, not to the button, which is why CreateToolbar disposes of old
// menus itself.
void fStep::addButtonMenu(QAction& button, const QList<std::pair<QString, int32_t>>& items)
{
    const Resource::clsResource& res = *state().resource;
    auto* menu = new QMenu(this);
    menu->setObjectName(button.objectName() + QStringLiteral("Menu"));
    for (const auto& [key, caption] : items) {
        QAction* item = menu->addAction(caption == 0 ? QString() : res.Res(caption));
        item->setObjectName(key);
        item->setSeparator(caption == 0);
        const QString itemKey = key;
        connect(item, &QAction::triggered, this, [this, itemKey] {
            platform::guarded(QStringLiteral("tBar_ButtonMenuClick"), [&] { tBar_ButtonMenuClick(itemKey); });
        });
    }
    button.setMenu(menu);
    // With this popup mode, a click on the face triggers the button's own action, and the arrow
    // opens the menu.
    if (auto* face = qobject_cast<QToolButton*>(tBar_->widgetForAction(&button)))
        face->setPopupMode(QToolButton::MenuButtonPopup);
}

void fStep::CreateToolbar()
{
    // QToolBar::clear removes the actions but not the menus parented to the window. Without the
    // deleteLater pass, every reload of the window would leave its old menus behind.
    Ostrel7::trapped(reporter_, QStringLiteral("CreateToolbar"), [&] {
        // A window loaded again builds its toolbar afresh.
        for (QAction* old : tBar_->actions()) {
            if (QMenu* menu = old->menu())
                menu->deleteLater();
        }
        tBar_->clear();
        // Separators are named so that toolKey can find them. ShowButtonCaption skips them.
        auto separator = [&](const char* key) { tBar_->addSeparator()->setObjectName(QLatin1String(key)); };
        addButton(QStringLiteral("keyNew"), QStringLiteral("keyNew"), true);
        QAction* open = addButton(QStringLiteral("keyOPEN"), QStringLiteral("keyOPEN"), true);
        addButtonMenu(*open,
                      {{QStringLiteral("keyREAD_STD"), 179},
                       {QStringLiteral("keyREAD_USER"), 180},
                       {QStringLiteral("keySEN2"), 0},
                       {QStringLiteral("InitialPath"), 181}});
        QAction* save = addButton(QStringLiteral("keySAVE"), QStringLiteral("keySAVE"), true);
        addButtonMenu(*save,
                      {{QStringLiteral("keyOVERWRITE"), 182},
                       {QStringLiteral("keySAVEAS"), 183},
                       {QStringLiteral("keySAVEANOTHERTABLE"), 184}});
        separator("keySEPARATOR2");
        QAction* find = addButton(QStringLiteral("keyFIND"), QStringLiteral("keyFIND"), false);
        find->setToolTip(state().resource->Res(185));
        addButton(QStringLiteral("keyPRINT"), QStringLiteral("keyPRINT"), false);
        separator("keySEPARATOR3");
        addButton(QStringLiteral("keyCUT"), QStringLiteral("keyCUT"), true);
        addButton(QStringLiteral("keyCOPY"), QStringLiteral("keyCOPY"), false);
        addButton(QStringLiteral("keyPASTE"), QStringLiteral("keyPASTE"), true);
        // Here the button key and the image key differ: the row-insert button shows the keyINSERT
        // picture, and keyFUZOKU further on shows keyMEMO.
        addButton(QStringLiteral("keyROWINSERT"), QStringLiteral("keyINSERT"), true);
        addButton(QStringLiteral("keyUNDO"), QStringLiteral("keyUNDO"), true);
        separator("keySEPARATOR4");
        addButton(QStringLiteral("keyREM"), QStringLiteral("keyREM"), true);
        separator("keySEPARATOR5");
        QAction* info = addButton(QStringLiteral("keyFUZOKU"), QStringLiteral("keyMEMO"), false);
        // The menu item keyREM shares its key with the REM button. toolKey searches only the
        // toolbar's own actions, so it still finds the button, and the item's clicks go to
        // tBar_ButtonMenuClick instead.
        addButtonMenu(
            *info,
            {{QStringLiteral("keyCOUNTER"), 332}, {QStringLiteral("keyREM"), 160}, {QStringLiteral("keyPASS"), 409}});
        // Captions are applied only once every button exists, because ShowButtonCaption walks the
        // actions present at that moment.
        ShowButtonCaption(state().DoesViewButtonCaption);
        tBar_->setMaximumWidth(platform::twipsToPixels(kToolbarWidth));
    });
}

QAction* fStep::toolKey(const QString& key) const
{
    // The search is linear and returns the first action with that object name. It gives nullptr
    // when no action matches.
    for (QAction* button : tBar_->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

QMenu* fStep::buttonMenu(const QString& key) const
{
    QAction* button = toolKey(key);
    // The result is nullptr both for an unknown key and for a button without a menu.
    return button ? button->menu() : nullptr;
}

QString fStep::GetButtonCaption(const QString& key) const
{
    return Ostrel7::trapped(reporter_, QStringLiteral("GetButtonCaption"), [&] {
        const auto it = buttonCaptions().find(key);
        return it == buttonCaptions().end() ? QStringLiteral("UNKNOWN") : main_.state().resource->Res(it->second);
    });
}

void fStep::ShowButtonCaption(bool visible)
{
    Ostrel7::trapped(reporter_, QStringLiteral("ShowButtonCaption"), [&] {
        // With captions shown, the text goes under the icon. With captions hidden, each button's
        // caption becomes its tooltip, replacing any tooltip set before, such as the one on
        // keyFIND.
        tBar_->setToolButtonStyle(visible ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        for (QAction* button : tBar_->actions()) {
            if (button->isSeparator())
                continue;
            const QString caption = GetButtonCaption(button->objectName());
            if (visible) {
                button->setText(caption);
            } else {
                button->setToolTip(caption);
                button->setText(QString());
            }
        }
    });
}

void fStep::buildEditMenu()
{
    // The items get no text here. Their object names form the guarded labels, such as
    // mnuCut_Click, and the handler is called through a member pointer.
    mnuEdit_ = new QMenu(this);
    mnuEdit_->setObjectName(QStringLiteral("mnuEdit"));
    auto add = [&](const char* name, void (fStep::*handler)()) {
        QAction* item = mnuEdit_->addAction(QString());
        item->setObjectName(QLatin1String(name));
        const QString label = QLatin1String(name) + QStringLiteral("_Click");
        connect(item, &QAction::triggered, this,
                [this, label, handler] { platform::guarded(label, [&] { (this->*handler)(); }); });
        return item;
    };
    mnuCut_ = add("mnuCut", &fStep::mnuCut_Click);
    mnuCopy_ = add("mnuCopy", &fStep::mnuCopy_Click);
    mnuPaste_ = add("mnuPaste", &fStep::mnuPaste_Click);
    mnuInsert_ = add("mnuInsert", &fStep::mnuInsert_Click);
}

// buildEditMenu must have run first, since mnuEdit_ is dereferenced here without a check.
void fStep::PopupEditMenu(const QPoint& globalPos) { platform::ui().popupMenu(*mnuEdit_, globalPos); }

} // namespace QelmStp
