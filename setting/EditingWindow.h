#pragma once
// What every editing window of the setting program (the parameter, customize
// and feed-pitch windows) offers the main window, which finds them among its
// MDI children by their form name and tag and talks to them only through
// these members: whether they hold unsaved edits, resetting that state,
// writing their grids back into the data model, and their button bar.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QCloseEvent;

namespace QelmSet {

class EditingWindow : public QWidget {
    Q_OBJECT

public:
    // formName is the design's form name ("fParam", "fCusData", "fOkuriParam"),
    // by which the main window recognises an editing window.
    explicit EditingWindow(const QString& formName, QWidget* parent = nullptr);

    // The window's tag: the function it shows, or its connector id. One tag
    // stands for at most one open window.
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // True while the window holds edits not yet written back and saved.
    bool IsChanged() const { return changed_; }
    // Sets the changed state; the Save button (BTN1) is enabled exactly while changed.
    virtual void ControlChange(bool changed);
    // High enough to show the button bar picCMD with its buttons at their
    // designed places: the height the arrangement of the main window gives the
    // window where the area has room. Shorter, the buttons flow into columns.
    QSize sizeHint() const override;

    // Writes what the grids show back into the data model, so that a save
    // writes it. False (after the window's own report) when a value could not
    // be written back: the save then stops rather than write part of the edits.
    virtual bool Update_Variable() = 0;
    // The save that the last write-back was for was refused, and the data
    // model was put back as it was: the window holds again what it wrote
    // back, so that a window opened now is told of it, a close answered No
    // drops it and the next save writes it. A window that writes back all it
    // shows at every save holds nothing and does nothing.
    virtual void HoldWrittenBackAgain() {}

    // Fills the list of differences anew from the data model, as after a
    // save; only the window of differences has one, the others do nothing.
    virtual void PasteDifs() {}

    // The user would not save what the window shows as changed (its close
    // question answered No): the edits made in it and not yet written back
    // are dropped, here and in every other window that shows them, which
    // shows the data model's value again. Edits it only shows stay with the
    // window that made them. The window holds no change afterwards.
    void DiscardEdits();

public slots:
    // A button of the button bar; 1 is Save.
    virtual void BTN_Click(int index) = 0;

    // A picture of the resource library, decoded once per run: every window
    // shows the same ones. With `masked`, its magenta pixels (the mask colour
    // of the button pictures) are transparent. Null for an unknown picture.
    static QPixmap picture(int32_t id, bool masked);

protected:
    // Edits are shared between the open windows: a window that shows a value
    // edited in another will write it back and save it as its own. What that
    // means for its changed state is said here, for every kind of window.
    // A window shows another window's edit: it is changed, so that its Save
    // is offered and its closing asks about it.
    void SharedEditShown();
    // A window shows a dropped edit no more: changed only by what others
    // edited, and with nothing left to write back, it holds no change.
    void SharedEditDropped();
    // Whether the window holds values to write back at the next save.
    virtual bool HoldsEdits() const { return false; }
    // Drops the edits the window holds and has not written back, and tells
    // the windows that show the ones made here to drop them too.
    virtual void DropEdits() {}

    // The close question for unsaved edits; a window closed with them drops them.
    void closeEvent(QCloseEvent* event) override;
    // The title bar of the frame the window is shown in carries the window's picture.
    bool event(QEvent* event) override;

private:
    QString tag_;
    bool changed_ = false;
    // Changed by the window's own edits, not only by those of other windows.
    bool ownChange_ = false;
};

} // namespace QelmSet
