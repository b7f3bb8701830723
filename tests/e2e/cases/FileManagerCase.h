#pragma once
// The file manager cases' fixture: a folder of designs, the window opened
// from the File menu and a folder listed in it under a type filter, rows
// clicked as the user clicks them.
#include "CanvasCase.h"

#include "files/FileManagerForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

namespace e2e {

class TFileManagerCase : public TCanvasCase {
protected:
    // A folder of designs: two full-colour and one 256-colour.
    QString DesignFolder(const QString& under) {
        const QString folder = under + "/designs";
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, folder + "/pattern.tfc"));
        EXPECT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, folder + "/Another.tfc"));
        EXPECT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Squares, folder + "/squares.tex"));
        return folder;
    }
    // In the window: the folder typed into the path box, the filter entry chosen.
    void Browse(TFileManagerForm* window, const QString& folder, const QString& mask) {
        ASSERT_TRUE(WaitUntil([&] { return !window->CurrentDir.isEmpty(); }, "the window listed its start folder"));
        auto* filter = Child<QComboBox>(window, "FilterComboBox");
        const int entry = filter->findData(mask);
        ASSERT_GE(entry, 0);
        filter->setCurrentIndex(entry);
        emit filter->activated(entry);
        auto* path = Child<QLineEdit>(window, "rzShellCombo");
        path->setText(folder);
        KeyTo(path, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return window->CurrentDir == QDir::cleanPath(folder); }, "the folder listed"));
    }
    // The file manager opened from the File menu, `body` run in it; it stays
    // modal until `body` closes it.
    void InFileManager(const std::function<void(TFileManagerForm*)>& body) {
        WithModal([this] { Menu({"File", "FManagerItem"}); },
                  [&](QWidget* dialog) {
                      auto* window = qobject_cast<TFileManagerForm*>(dialog);
                      ASSERT_NE(window, nullptr);
                      body(window);
                  });
    }
    // As InFileManager, with `folder` listed under the filter `mask` first.
    void InFolder(const QString& folder, const QString& mask, const std::function<void(TFileManagerForm*)>& body) {
        InFileManager([&](TFileManagerForm* window) {
            Browse(window, folder, mask);
            body(window);
        });
    }
    QStringList Listed(TFileManagerForm* window) {
        QStringList names;
        for (int row = 0; row < window->Items->rowCount(); ++row) names << window->Items->item(row, 0)->text();
        return names;
    }
    // A click on the row of `name` in the list; where it was clicked.
    QPoint ClickRow(TFileManagerForm* window, const QString& name) {
        auto* list = Child<QListView>(window, "ListView");
        const QList<QStandardItem*> found = window->Items->findItems(name);
        EXPECT_EQ(found.size(), 1) << qPrintable(name);
        if (found.isEmpty()) return {};
        const QModelIndex index = found.first()->index();
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        Click(list);  // focus
        MouseOn(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        MouseOn(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        return at;
    }
    void DoubleClickRow(TFileManagerForm* window, const QString& name) {
        const QPoint at = ClickRow(window, name);
        DoubleClick(Child<QListView>(window, "ListView")->viewport(), at);
    }
};

} // namespace e2e
