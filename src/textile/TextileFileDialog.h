#pragma once
// The file dialog the textile windows read and save their files with; a
// chooser set by tests (or another front end) answers in its place.
#include <QFileDialog>
#include <QString>
#include <functional>

inline QString ChooseTextileFile(QWidget* parent, bool save, const std::function<QString(bool save)>& chooser,
                                 const QString& filter) {
    if (chooser) return chooser(save);
    return save ? QFileDialog::getSaveFileName(parent, {}, {}, filter) : QFileDialog::getOpenFileName(parent, {}, {}, filter);
}
