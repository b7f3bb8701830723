// The folder trees of the file windows open where the work is: the folder
// in use is the tree's current row, its parents expanded, the row inside
// the view and its whole name readable once the folders above it are read,
// not a cut row at the end of a tree that starts at "/". One case a window,
// opened by its gesture.
#include "Harness.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "style/CombiForm.h"
#include "style/IllustBrowserForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <functional>

namespace {

class FolderTrees;

struct TTreeCase {
    const char* name;
    e2edesign::TFixture design;
    // Opens the window and runs `look` on it while it is open (a modal
    // window's loop runs meanwhile).
    std::function<void(FolderTrees&, const std::function<void(QWidget*)>& look)> open;
    const char* tree;
    // The folder the window says it works in.
    std::function<QString(QWidget*)> folderInUse;
};

class FolderTrees : public e2e::TProgramTest, public ::testing::WithParamInterface<TTreeCase> {
public:
    using TProgramTest::Click;
    using TProgramTest::ClickChild;
    using TProgramTest::ClickPalette;
    using TProgramTest::Find;
    using TProgramTest::Home;
    using TProgramTest::Key;
    using TProgramTest::KeyTo;
    using TProgramTest::Menu;
    using TProgramTest::PalettePopup;
    using TProgramTest::Scratch;
    using TProgramTest::Type;
    using TProgramTest::WaitForWindow;
    using TProgramTest::WaitUntil;
    using TProgramTest::CloseMenus;
    using TProgramTest::WithModal;

    // A folder deep down, with long names, where the case's window is to work.
    QString DeepFolder() {
        const QString folder = Scratch(QStringLiteral("work/designs/autumn collection 2027/linen prints/final colourways"));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }
};

// What is wrong with the tree's showing of `folder`; empty when nothing is.
QString FolderRowFault(QTreeView& tree, const QString& folder) {
    auto* model = qobject_cast<QFileSystemModel*>(tree.model());
    if (!model) return QStringLiteral("the tree is no folder tree");
    const QModelIndex current = tree.currentIndex();
    if (QDir::cleanPath(model->filePath(current)) != QDir::cleanPath(folder))
        return QStringLiteral("the current row is \"%1\", not \"%2\"").arg(model->filePath(current), folder);
    for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
        if (!tree.isExpanded(parent)) return QStringLiteral("\"%1\" is not expanded").arg(model->filePath(parent));
    const QRect row = tree.visualRect(current);
    const QRect view = tree.viewport()->rect();
    if (row.top() < 0 || row.bottom() > view.bottom())
        return QStringLiteral("the row at y %1..%2 lies outside the view's 0..%3 (scrolled %4 of %5)")
            .arg(row.top()).arg(row.bottom()).arg(view.bottom()).arg(tree.verticalScrollBar()->value()).arg(tree.verticalScrollBar()->maximum());
    const QString name = current.data().toString();
    if (name.isEmpty()) return QStringLiteral("the row shows no name");
    const int nameEnd = row.left() + tree.iconSize().width() + 4 + tree.fontMetrics().horizontalAdvance(name);
    const int columnEnd = tree.columnViewportPosition(0) + tree.columnWidth(0);
    if (row.left() < 0 || nameEnd > view.right() || nameEnd > columnEnd)
        return QStringLiteral("\"%1\" runs from x %2 to %3, the view is %4 wide and the column ends at %5")
            .arg(name).arg(row.left()).arg(nameEnd).arg(view.width()).arg(columnEnd);
    return QString();
}

// The folders above the tree's current row have been read whole: no row comes in above it any more.
bool ListingsAboveIn(const QTreeView& tree) {
    auto* model = qobject_cast<const QFileSystemModel*>(tree.model());
    if (!model) return false;
    for (QModelIndex at = tree.currentIndex().parent(); at.isValid(); at = at.parent()) {
        QDir dir(model->filePath(at));
        dir.setFilter(model->filter());
        if (!model->nameFilterDisables()) dir.setNameFilters(model->nameFilters());
        if (model->canFetchMore(at) || model->rowCount(at) < int(dir.count())) return false;
    }
    return true;
}

TEST_P(FolderTrees, TheTreeOpensAtTheFolderInUse) {
    const TTreeCase& c = GetParam();
    StartWith(c.design, QStringLiteral("design.tex"));
    bool looked = false;
    c.open(*this, [&](QWidget* window) {
        ASSERT_NE(window, nullptr) << "the window did not open";
        looked = true;
        auto* tree = qobject_cast<QTreeView*>(Find(window, QLatin1String(c.tree)));
        ASSERT_NE(tree, nullptr);
        QString fault;
        // Measured once the rows above it have come in (they push a row the tree does not follow); a
        // shared folder that keeps changing (the parallel runs' in /tmp) is measured as it stands after a while.
        (void)QTest::qWaitFor([&] { return tree->isVisible() && ListingsAboveIn(*tree); }, 5000);
        WaitUntil([&] { return tree->isVisible() && (fault = FolderRowFault(*tree, c.folderInUse(window))).isEmpty(); },
                  QStringLiteral("the folder in use shown in the tree"));
        EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    });
    EXPECT_TRUE(looked) << "the window did not open";
}

// A window that stays open: looked at once shown.
void LookAt(FolderTrees& t, const QString& name, const std::function<void(QWidget*)>& look) { look(t.WaitForWindow(name)); }

QString FieldText(QWidget* window, const char* name) {
    auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
    return field ? field->text() : QString();
}

void FileManagerAtDeepFolder(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.WithModal([&t] { t.Menu({"File", "FManagerItem"}); },
                [&](QWidget* window) {
                    // The folder typed into the path box, as a designer goes to the work's folder.
                    auto* path = window->findChild<QLineEdit*>(QStringLiteral("rzShellCombo"));
                    ASSERT_NE(path, nullptr);
                    path->setText(t.DeepFolder());
                    FolderTrees::KeyTo(path, Qt::Key_Return);
                    look(window);
                    qobject_cast<QDialog*>(window)->reject();
                });
}

void UserColourLibrary(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.Menu({"View", "VPaletteItem"});
    QWidget* palette = t.WaitForWindow(QStringLiteral("PaletteForm"));
    ASSERT_NE(palette, nullptr);
    auto* shows = qobject_cast<QAbstractButton*>(t.Find(palette, QStringLiteral("sbLibrary")));
    ASSERT_NE(shows, nullptr);
    if (!shows->isChecked()) t.Click(shows);
    auto* list = palette->findChild<QComboBox*>(QStringLiteral("rzcomboboxLibrary"));
    ASSERT_NE(list, nullptr);
    t.Click(list);
    FolderTrees::CloseMenus();
    FolderTrees::KeyTo(list, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) FolderTrees::KeyTo(list, Qt::Key_Down);
    t.ClickChild(palette, QStringLiteral("sbDisplayLibrary"));
    LookAt(t, QStringLiteral("UserColorLibForm"), look);
}

void IllustrationsAtDeepFolder(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), t.DeepFolder());
    t.ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(t.WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible(); }, "the illustration window"));
    look(StyleIllustForm);
}

// The treatment folder the table starts in, as a designer's install holds it.
void AfterProcessingTable(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    ASSERT_TRUE(QDir().mkpath(TreatmentDir));
    t.Key(Qt::Key_A, Qt::ControlModifier);
    t.PalettePopup({"After1", "File2"});
    LookAt(t, QStringLiteral("APTableForm"), look);
}

// A new installation: the treatment folder is made by the first table saved
// into it. The table opens at the folder above it, where the new one will be.
void AfterProcessingTableNoFolderYet(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    TreatmentDir = t.DeepFolder() + QStringLiteral("/Treatment");
    ASSERT_FALSE(QFileInfo::exists(TreatmentDir));
    t.Key(Qt::Key_A, Qt::ControlModifier);
    t.PalettePopup({"After1", "File2"});
    LookAt(t, QStringLiteral("APTableForm"), look);
}

// A fresh installation: the illustration window's sample folder is not there;
// the tree opens at the nearest folder above it.
void IllustrationsFirstTime(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(t.WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible(); }, "the illustration window"));
    look(StyleIllustForm);
}

QString NearestFolder(QString path) {
    path = QDir::cleanPath(path);
    while (!QFileInfo(path).isDir() && !QDir(path).isRoot()) path = QFileInfo(path).absolutePath();
    return path;
}

void PaletteFileManager(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.WithModal([&t] { t.Menu({"Tools", "miPalFileManager"}); },
                [&](QWidget* window) {
                    look(window);
                    qobject_cast<QDialog*>(window)->reject();
                });
}

// The style combination's root-folder dialog, from its button.
void StyleRootFolder(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(t.WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    t.WithModal([&t] { t.ClickChild(CombiForm, QStringLiteral("sbChangeBaseDirectory")); },
                [&](QWidget* window) {
                    look(window);
                    qobject_cast<QDialog*>(window)->reject();
                });
}

// The 3D tool's Fabric item: its dialog of fabric pictures.
void FabricDialog(FolderTrees& t, const std::function<void(QWidget*)>& look) {
    t.PalettePopup({"N3D1", "SubMGrid1"});
    QWidget* tool = t.WaitForWindow(QStringLiteral("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    t.ClickChild(tool, QStringLiteral("sbMFabric"));
    LookAt(t, QStringLiteral("Fabric3DForm"), look);
}

// The tree's rows in sight: as many as the view is high.
int RowsInSight(const QTreeView& tree) {
    const int row = tree.sizeHintForRow(0) > 0 ? tree.sizeHintForRow(0) : tree.fontMetrics().height();
    return tree.viewport()->height() / row;
}

// The fabric dialog's first opening, on a design opened from its folder:
// its path box and tree stand at the designs' folder (the last one a design
// came from), the tree shows more rows than the chosen fabrics' list, and a
// folder typed into the path box is the one the dialog goes to.
TEST_F(FolderTrees, TheFabricDialogOpensAtTheDesignsFolderAndGoesToATypedOne) {
    StartWith(e2edesign::TFixture::Pattern, QStringLiteral("design.tfc"));
    const QString designs = QDir::cleanPath(Scratch(QStringLiteral("work")));
    const QString other = Scratch(QStringLiteral("fabrics/linen"));
    ASSERT_TRUE(QDir().mkpath(other));
    bool looked = false;
    FabricDialog(*this, [&](QWidget* window) {
        ASSERT_NE(window, nullptr) << "the fabric dialog did not open";
        looked = true;
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("LabelDir"));
        auto* tree = window->findChild<QTreeView*>(QStringLiteral("DirListBox"));
        ASSERT_TRUE(box && tree);
        EXPECT_EQ(box->text().toStdString(), designs.toStdString()) << "the path box of the first opening";
        QString fault;
        WaitUntil([&] { return (fault = FolderRowFault(*tree, designs)).isEmpty(); }, QStringLiteral("the designs' folder in the tree"));
        EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
        auto* chosen = window->findChild<QWidget*>(QStringLiteral("lvSelect"));
        ASSERT_NE(chosen, nullptr);
        EXPECT_GE(RowsInSight(*tree), 12) << "the tree is " << tree->viewport()->height() << " px high, the chosen fabrics' list "
                                          << chosen->height() << " px, the window " << window->height() << " px";
        EXPECT_GT(tree->height(), chosen->height()) << "the tree is no taller than the chosen fabrics' list";
        EXPECT_FALSE(box->isReadOnly()) << "the path box takes no typing";
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, other);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()) << "Enter in the path box closed the dialog";
        EXPECT_EQ(box->text().toStdString(), other.toStdString());
        WaitUntil([&] { return (fault = FolderRowFault(*tree, other)).isEmpty(); }, QStringLiteral("the typed folder in the tree"));
        EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    });
    EXPECT_TRUE(looked);
}

// The illustration window's folder box reads the folder the window lists and
// its tree stands at, and a folder typed into it is the one the window goes to.
TEST_F(FolderTrees, TheIllustrationFolderBoxReadsTheFolderInUseAndGoesToATypedOne) {
    StartWith(e2edesign::TFixture::Squares, QStringLiteral("design.tex"));
    const QString deep = DeepFolder();
    const QString other = Scratch(QStringLiteral("illustrations/spring"));
    ASSERT_TRUE(QDir().mkpath(other));
    IllustrationsAtDeepFolder(*this, [&](QWidget* window) {
        auto* box = window->findChild<QComboBox*>(QStringLiteral("DriveComboBox1"));
        auto* tree = window->findChild<QTreeView*>(QStringLiteral("DirectoryListBox1"));
        ASSERT_TRUE(box && tree);
        EXPECT_EQ(box->currentText().toStdString(), deep.toStdString()) << "the folder box of the window listing it";
        ASSERT_TRUE(box->isEditable()) << "the folder box takes no typing";
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), other);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(StyleIllustForm->STIFullPath.toStdString(), other.toStdString()) << "the folder the window lists";
        EXPECT_EQ(box->currentText().toStdString(), other.toStdString());
        QString fault;
        WaitUntil([&] { return (fault = FolderRowFault(*tree, other)).isEmpty(); }, QStringLiteral("the typed folder in the tree"));
        EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    });
}

QString LabelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FolderTrees,
    ::testing::Values(
        TTreeCase{"FileManager", e2edesign::TFixture::Squares, FileManagerAtDeepFolder, "DirectoryListBox",
                  [](QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("rzShellCombo"))->text(); }},
        TTreeCase{"UserColourLibrary", e2edesign::TFixture::Squares, UserColourLibrary, "DirectoryShellTree",
                  [](QWidget* w) { return FieldText(w, "DirLabel"); }},
        TTreeCase{"StyleIllustration", e2edesign::TFixture::Squares, IllustrationsAtDeepFolder, "DirectoryListBox1",
                  [](QWidget*) { return StyleIllustForm ? StyleIllustForm->STIFullPath : QString(); }},
        TTreeCase{"StyleIllustrationFirstTime", e2edesign::TFixture::Squares, IllustrationsFirstTime, "DirectoryListBox1",
                  [](QWidget*) { return NearestFolder(StyleIllustForm ? StyleIllustForm->STIFullPath : QString()); }},
        TTreeCase{"PaletteFileManager", e2edesign::TFixture::Squares, PaletteFileManager, "PFMDirectoryShellTree",
                  [](QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("RzShellCombo"))->currentText(); }},
        TTreeCase{"StyleRootFolder", e2edesign::TFixture::Squares, StyleRootFolder, "rzshelltreeFolderPath",
                  [](QWidget* w) { return LabelText(w, "lbCurrentDirectory"); }},
        TTreeCase{"Fabric3D", e2edesign::TFixture::Pattern, FabricDialog, "DirListBox",
                  [](QWidget* w) { return FieldText(w, "LabelDir"); }},
        TTreeCase{"AfterProcessingTable", e2edesign::TFixture::Squares, AfterProcessingTable, "DirectoryListBox",
                  [](QWidget* w) { return FieldText(w, "RzPanel2"); }},
        TTreeCase{"AfterProcessingTableNoFolderYet", e2edesign::TFixture::Squares, AfterProcessingTableNoFolderYet,
                  "DirectoryListBox", [](QWidget* w) { return QFileInfo(FieldText(w, "RzPanel2")).absolutePath(); }}),
    [](const ::testing::TestParamInfo<TTreeCase>& info) { return std::string(info.param.name); });

} // namespace
