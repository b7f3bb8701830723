#pragma once
// A folder tree's model watches its folders only while its window is shown:
// a hidden file manager or fabric browser would otherwise read every folder
// it once listed again whenever another program writes there, and an idle
// program would keep a core busy.
class QFileSystemModel;
class QWidget;

void WatchFoldersWhileShown(QFileSystemModel& model, QWidget& window);
