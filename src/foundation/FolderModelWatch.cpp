/*
 * Turns a model's change watching on and off with a window's show and hide events, through an
 * event filter that the model owns.
 */
#include "foundation/FolderModelWatch.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QWidget>

namespace {

class TFolderWatchSwitch : public QObject {
public:
    TFolderWatchSwitch(QFileSystemModel& model, QWidget& window) : QObject(&model), model_(model) {
        window.installEventFilter(this);
        // A window already shown sends no Show event now, so the starting state is set here.
        Watch(window.isVisible());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            Watch(true);
        else if (event->type() == QEvent::Hide)
            Watch(false);
        return false;
    }

private:
    void Watch(bool on) { model_.setOption(QFileSystemModel::DontWatchForChanges, !on); }
    QFileSystemModel& model_;
};

} // namespace

void WatchFoldersWhileShown(QFileSystemModel& model, QWidget& window) { new TFolderWatchSwitch(model, window); }
