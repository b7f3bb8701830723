// A save of a user's file that the system refuses says which file and why,
// in the system's words, whatever writes it: a design by Ctrl+S and Save As
// in each kind, the picture export, the JPEG copy beside a .tfc, the file
// manager's save and paste, palettes, colour and motif libraries,
// after-processing tables, hot-key sets, the settings, style files, order
// sheets and N3D documents. Each save fails for a reason that holds for root
// too, inside the test's own folder: the folder chosen in the dialog
// replaced by a plain file before the save ("Not a directory"), a folder of
// the file's name, or no room for a byte more in a file ("File too large",
// the process's file size limit at 0 while the save runs). The file that was
// there stays as it was. They said "The file could not be written." and no
// more, or nothing at all.
#include "FileManagerCase.h"

#include "app/MainForm.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "mapping3d/N3DMappingForm.h"
#include "colour/UserColorLibForm.h"
#include "print/ordersheet/TexWork.h"
#include "style/DataTransForm.h"
#include "tools/afterprocess/APTableForm.h"
#include "tools/motif/MotiveLibForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>

#include <cerrno>
#include <functional>

namespace {

class SaveFailuresSayWhy : public e2e::TFileManagerCase {
public:
    // The rows below drive the program through these.
    using TProgramTest::ActiveDesign;
    using TProgramTest::AnswerFileDialog;
    using TProgramTest::Click;
    using TProgramTest::ClickChild;
    using TProgramTest::ClickPalette;
    using TProgramTest::Find;
    using TProgramTest::Form;
    using TProgramTest::Key;
    using TProgramTest::KeyTo;
    using TProgramTest::Menu;
    using TProgramTest::Messages;
    using TProgramTest::CloseMenus;
    using TProgramTest::OpenByMenu;
    using TProgramTest::PalettePopup;
    using TProgramTest::Scratch;
    using TProgramTest::Type;
    using TProgramTest::WaitForWindow;
    using TProgramTest::WaitUntil;
    using TProgramTest::WithModal;
    using TCanvasCase::Child;
    using TCanvasCase::SelectRectangle;
    using TProgramTest::AnswerFileManager;
    using TFileManagerCase::Browse;
    using TFileManagerCase::ClickRow;
    using TFileManagerCase::InFileManager;
    // Replaces `folder` by a plain file of its name: its files move to
    // "<folder>.kept", where the old file is looked for afterwards.
    void ReplaceFolderByFile(const QString& folder) {
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".kept"))) << qPrintable(folder);
        QFile plain(folder);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("a file, not a folder") > 0);
    }
    // `action` with no room for a byte more in any file, as a full disk leaves it.
    void WithFilesFull(const std::function<void()>& action) {
        testsupport::TFileSizeLimit full(0);
        action();
    }
    // A file of `bytes` at `path`, its folder made.
    QByteArray Put(const QString& path, const QByteArray& bytes) {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(path);
        return bytes;
    }
    // File > Save As of the active design into `path`, the dialog's folder
    // replaced by a plain file once the dialog has closed.
    void SaveAsIntoGoneFolder(const QString& path, const QStringList& menu = {"File", "Save As"}) {
        const QString folder = QFileInfo(path).absolutePath();
        WithModal([&] { Menu(menu); }, [&](QWidget* dialog) {
            AnswerFileDialog(dialog, path);
            ReplaceFolderByFile(folder);
        });
    }
    // A modal dialog's button clicked from inside the program's window: the
    // dialog is answered by `answer`.
    void InDialog(const QStringList& menu, const std::function<void(QWidget*)>& answer) {
        WithModal([&] { Menu(menu); }, answer);
    }
    // Every message since the requests were cleared, one a line.
    std::string Said() {
        QString all;
        for (const platform::TMessageRequest& request : Messages().requests) all += request.text + u'\n';
        return all.toStdString();
    }
};

// What one save did: the file it was to write, the system's error it met,
// and where the file that was there lies now, with its bytes before.
struct TFailedSave {
    QString path;
    int error = 0;
    QString old;
    QByteArray oldBytes;
    // Where the picture library refused: its words, in place of the system's.
    QString words = {};
};

struct TWriter {
    const char* what;
    std::function<TFailedSave(SaveFailuresSayWhy&)> save;
    // The answers to the questions before the save (what a kind leaves out);
    // any other question keeps what is there.
    std::vector<int> answers = {};
};

constexpr int kGoOn = platform::TRecordingPresenter::kFirstButton;

// One design kept open over the rows: a full-colour pattern opened from the command line.
constexpr const char* kDesign = "work/pattern.tfc";

TFailedSave DesignCtrlS(SaveFailuresSayWhy& t) {
    const QString path = t.Scratch(QString::fromLatin1(kDesign));
    TFailedSave done{path, EFBIG, path, testsupport::ReadAll(path)};
    t.ActiveDesign()->SetModified(true);
    t.WithFilesFull([&] { t.Key(Qt::Key_S, Qt::ControlModifier); });
    return done;
}

// A folder of its own for the row's file `name`: the folder the save goes
// into, and where the file that was there lies once the folder has gone.
struct TRowFolder {
    QString path, kept;
};
TRowFolder RowFolder(SaveFailuresSayWhy& t, const QString& name) {
    const QString folder = QStringLiteral("row-") + name;
    return {t.Scratch(folder + u'/' + name), t.Scratch(folder + QStringLiteral(".kept/") + name)};
}

// Save As over a file of the kind, in a folder that goes once the dialog has closed.
TFailedSave DesignSaveAs(SaveFailuresSayWhy& t, const char* name) {
    const TRowFolder row = RowFolder(t, QLatin1String(name));
    TFailedSave done{row.path, ENOTDIR, row.kept, t.Put(row.path, "the file as it was")};
    t.SaveAsIntoGoneFolder(row.path);
    return done;
}

TFailedSave DesignExport(SaveFailuresSayWhy& t) {
    const TRowFolder row = RowFolder(t, QStringLiteral("export.png"));
    TFailedSave done{row.path, ENOTDIR, row.kept, t.Put(row.path, "an old picture")};
    t.SaveAsIntoGoneFolder(row.path, {"File", "Export"});
    return done;
}

// A PNG picture of one colour in the scratch folder: its path.
QString PlainPicture(SaveFailuresSayWhy& t, const QString& name, QSize size) {
    const QString path = t.Scratch(name);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 150));
    EXPECT_TRUE(picture.save(path));
    return path;
}

// A picture 70,000 dots wide, wider than a PCX file's 16-bit width: the
// picture library refuses to make the file, in its own words.
TFailedSave PictureTheLibraryRefuses(SaveFailuresSayWhy& t) {
    TMainImageForm* design = t.OpenByMenu(PlainPicture(t, QStringLiteral("wide.png"), QSize(70000, 2)));
    const TRowFolder row = RowFolder(t, QStringLiteral("wide.pcx"));
    TFailedSave done{row.path, 0, row.path, t.Put(row.path, "an old picture")};
    done.words = QStringLiteral("WritePCXImage");
    t.WithModal([&] { t.Menu({"File", "Export"}); }, [&](QWidget* dialog) { t.AnswerFileDialog(dialog, row.path); });
    if (design) {
        design->SetModified(false);
        t.Menu({"File", "FCloseItem"});
    }
    return done;
}

// The file manager's Save As over a design of its list, the folder gone before Enter.
TFailedSave FileManagerSaveAs(SaveFailuresSayWhy& t) {
    const TRowFolder row = RowFolder(t, QStringLiteral("kept.tfc"));
    TFailedSave done{row.path, ENOTDIR, row.kept, t.Put(row.path, "a design as it was")};
    const QString folder = QFileInfo(row.path).absolutePath();
    t.InFileManager([&](TFileManagerForm* window) {
        t.Browse(window, folder, QStringLiteral("*.tfc"));
        // What the listing of the start folder said is no part of the save.
        t.Messages().requests.clear();
        t.Messages().answers = {platform::mrOk};  // the name is taken: replace it
        t.Click(t.Find(window, QStringLiteral("rztbSaveAs")));
        auto* name = t.Child<QLineEdit>(window, QStringLiteral("Input"));
        name->clear();
        t.Type(name, QStringLiteral("kept"));
        t.ReplaceFolderByFile(folder);
        t.KeyTo(name, Qt::Key_Return);
        t.KeyTo(window, Qt::Key_Escape);
    });
    return done;
}

// A design copied by the file manager's Ctrl+C and pasted by Ctrl+V into another folder, the disk full.
TFailedSave FileManagerPaste(SaveFailuresSayWhy& t) {
    const QString from = t.Scratch(QStringLiteral("paste-from")), into = t.Scratch(QStringLiteral("paste-into"));
    EXPECT_TRUE(QDir().mkpath(from) && QDir().mkpath(into));
    EXPECT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, from + QStringLiteral("/copied.tfc")));
    const QString path = into + QStringLiteral("/copied.tfc");
    TFailedSave done{path, EFBIG, path, {}};
    t.InFileManager([&](TFileManagerForm* window) {
        auto* list = t.Child<QListView>(window, QStringLiteral("ListView"));
        t.Browse(window, from, QStringLiteral("*.tfc"));
        t.ClickRow(window, QStringLiteral("copied.tfc"));
        t.KeyTo(list, Qt::Key_C, Qt::ControlModifier);
        t.Browse(window, into, QStringLiteral("*.tfc"));
        t.WithFilesFull([&] { t.KeyTo(list, Qt::Key_V, Qt::ControlModifier); });
        t.KeyTo(window, Qt::Key_Escape);
    });
    return done;
}

// The palette file manager's Save As over a palette of the colour folder, the disk full.
TFailedSave PaletteSaveAs(SaveFailuresSayWhy& t) {
    const QString path = QDir(ColorDir).filePath(QStringLiteral("kept.fcr"));
    TFailedSave done{path, EFBIG, path, t.Put(path, "a palette as it was")};
    t.Messages().answers = {platform::mrOk};  // the name is taken: replace it
    t.InDialog({"Tools", "miPalFileManager"}, [&](QWidget* dialog) {
        auto* folder = t.Child<QLineEdit>(dialog, QStringLiteral("dirLabel"));
        EXPECT_EQ(QDir::cleanPath(folder->text()).toStdString(), QDir::cleanPath(ColorDir).toStdString());
        t.ClickChild(dialog, QStringLiteral("rztbSaveAs"));
        auto* name = t.Child<QLineEdit>(dialog, QStringLiteral("FileEdit"));
        t.Type(name, QStringLiteral("kept"));
        t.WithFilesFull([&] { t.KeyTo(name, Qt::Key_Return); });
        t.ClickChild(dialog, QStringLiteral("rztbExit"));
    });
    return done;
}

// A new user colour library made in the window the palette window's library
// panel shows, the disk full.
TFailedSave NewUserColourLibrary(SaveFailuresSayWhy& t) {
    t.Menu({"View", "VPaletteItem"});
    QWidget* palette = t.WaitForWindow(QStringLiteral("PaletteForm"));
    EXPECT_NE(palette, nullptr);
    if (!palette) return {};
    auto* panel = qobject_cast<QAbstractButton*>(t.Find(palette, QStringLiteral("sbLibrary")));
    if (panel && !panel->isChecked()) t.Click(panel);
    auto* list = t.Child<QComboBox>(palette, QStringLiteral("rzcomboboxLibrary"));
    t.Click(list);
    t.CloseMenus();
    t.KeyTo(list, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) t.KeyTo(list, Qt::Key_Down);  // the user colour library
    t.ClickChild(palette, QStringLiteral("sbDisplayLibrary"));
    auto* library = qobject_cast<TUserColorLibForm*>(t.WaitForWindow(QStringLiteral("UserColorLibForm")));
    EXPECT_NE(library, nullptr);
    if (!library) return {};
    // A new library: Save As of one without colours writes nothing.
    const QString path = QDir(library->Folder()).filePath(QStringLiteral("mine.ucl"));
    TFailedSave done{path, EFBIG, path, {}};
    t.ClickChild(library, QStringLiteral("rztbNewFile"));
    auto* name = t.Child<QLineEdit>(library, QStringLiteral("FileEdit"));
    t.Click(name);  // selects the "*.ucl" it shows
    EXPECT_TRUE(t.WaitUntil([&] { return name->hasSelectedText() && name->selectedText() == name->text(); },
                            "the name selected by the click"));
    t.Type(name, QStringLiteral("mine"));
    t.WithFilesFull([&] { t.KeyTo(name, Qt::Key_Return); });
    library->close();
    return done;
}

// An after-processing table saved from its window (the palette's pop-up,
// After Processing > File) by Save As, the disk full.
TFailedSave AfterProcessingTableSaveAs(SaveFailuresSayWhy& t) {
    t.PalettePopup({"After1", "File2"});
    auto* table = qobject_cast<TAPTableForm*>(t.WaitForWindow(QStringLiteral("After Processing Table")));
    EXPECT_NE(table, nullptr);
    if (!table) return {};
    const QString path = QDir(table->FolderName).filePath(QStringLiteral("mine.apt"));
    TFailedSave done{path, EFBIG, path, t.Put(path, "a table as it was")};
    t.Messages().answers = {platform::mrOk};  // the name is taken: replace it
    t.ClickChild(table, QStringLiteral("rztbSaveAs"));
    auto* name = t.Child<QLineEdit>(table, QStringLiteral("Edit1"));
    name->selectAll();
    t.Type(name, QStringLiteral("mine"));
    t.WithFilesFull([&] { t.KeyTo(name, Qt::Key_Return); });
    table->close();
    return done;
}

// A hot-key set saved from the hot-key window, where a plain file stands in
// place of the folder of the user's sets.
TFailedSave HotKeySetSave(SaveFailuresSayWhy& t) {
    const QString folder = QDir(SettingsDir).filePath(QStringLiteral("HotKey"));
    if (QFileInfo(folder).isDir())
        t.ReplaceFolderByFile(folder);
    else
        t.Put(folder, "a file, not a folder");
    TFailedSave done{folder + QStringLiteral("/mine.hkf"), ENOTDIR, folder, testsupport::ReadAll(folder)};
    t.InDialog({"Edit", "miHotKey"}, [&](QWidget* editor) {
        t.WithModal([&] { t.ClickChild(editor, QStringLiteral("spdbtnSaveHotKey")); }, [&](QWidget* ask) {
            auto* name = ask->findChild<QLineEdit*>();
            ASSERT_NE(name, nullptr);
            name->selectAll();
            t.Type(name, QStringLiteral("mine"));
            t.KeyTo(name, Qt::Key_Return);
        });
        qobject_cast<QDialog*>(editor)->reject();
    });
    return done;
}

// Tools > Environment and OK, the settings file full.
TFailedSave SettingsOK(SaveFailuresSayWhy& t) {
    const QString path = QDir(SettingsDir).filePath(QStringLiteral("status.ini"));
    TFailedSave done{path, EFBIG, path, testsupport::ReadAll(path)};
    t.InDialog({"Tools", "FEnvironmentItem"},
               [&](QWidget* dialog) { t.WithFilesFull([&] { t.ClickChild(dialog, QStringLiteral("btnOK")); }); });
    return done;
}

// The style data editor's size information saved, the folder gone once the dialog has closed.
TFailedSave StyleSizesSave(SaveFailuresSayWhy& t) {
    t.ClickPalette(QStringLiteral("sbPoint"));
    auto* editor = qobject_cast<TDataTransForm*>(t.WaitForWindow(QStringLiteral("Style Data")));
    EXPECT_NE(editor, nullptr);
    const TRowFolder row = RowFolder(t, QStringLiteral("sizes.sif"));
    TFailedSave done{row.path, ENOTDIR, row.kept, t.Put(row.path, "[Upper]\n")};
    if (!editor) return done;
    t.Messages().answers = {platform::mrYes};  // the file is there: replace it
    t.WithModal([&] { t.Click(editor->spdbtnSizeInformationSave); }, [&](QWidget* dialog) {
        t.AnswerFileDialog(dialog, row.path);
        t.ReplaceFolderByFile(QFileInfo(row.path).absolutePath());
    });
    editor->close();
    return done;
}

// The order sheet editor's Save, the folder gone once the dialog has closed.
TFailedSave OrderSheetSave(SaveFailuresSayWhy& t) {
    t.Menu({"View", "TexWork"});
    t.WaitForWindow(QStringLiteral("TexWork"));
    // A new file: over one that is there the system's dialog asks first.
    const TRowFolder row = RowFolder(t, QStringLiteral("sheet.fst"));
    EXPECT_TRUE(QDir().mkpath(QFileInfo(row.path).absolutePath()));
    TFailedSave done{row.path, ENOTDIR, row.kept, {}};
    EXPECT_TRUE(TexWork && TexWork->Sheet()) << "the editor shows no sheet";
    if (!TexWork || !TexWork->Sheet()) return done;
    t.WithModal([&] { t.Click(TexWork->tbSave); }, [&](QWidget* dialog) {
        t.AnswerFileDialog(dialog, row.path);
        t.ReplaceFolderByFile(QFileInfo(row.path).absolutePath());
    });
    TexWork->close();
    return done;
}

// A selected part kept as a motif of the motif library, whose folder a plain file has taken.
TFailedSave MotifSave(SaveFailuresSayWhy& t) {
    t.Menu({"View", "Motive1", "MotiveLoad"});
    EXPECT_TRUE(t.WaitUntil([] { return MotiveLibForm && MotiveLibForm->isVisible(); }, "the motif library window"));
    if (!MotiveLibForm) return {};
    const QString folder = MotiveLibForm->Library.MotifFolder;
    if (QFileInfo(folder).isDir())
        t.ReplaceFolderByFile(folder);
    else
        t.Put(folder, "a file, not a folder");
    TFailedSave done{folder + QStringLiteral("/motive"), ENOTDIR, folder, testsupport::ReadAll(folder)};
    t.SelectRectangle(40, 40, 100, 90);
    t.ClickPalette(QStringLiteral("sbWindow"));
    t.ClickChild(MotiveLibForm, QStringLiteral("SpeedButton4"));
    // The selection goes again, so that the next saves write the whole design.
    t.ActiveDesign()->SetSelectionRegion(QRegion());
    return done;
}

// The JPEG copy beside a .tfc (Tools > Environment, "JPG" on), where a
// folder of the copy's name stands: the design is saved, the copy told.
TFailedSave JpegCopy(SaveFailuresSayWhy& t) {
    t.InDialog({"Tools", "FEnvironmentItem"}, [&](QWidget* dialog) {
        auto* jpg = t.Child<QCheckBox>(dialog, QStringLiteral("rzchkbxAutoSaveJpg"));
        if (!jpg->isChecked()) t.Click(jpg);
        t.ClickChild(dialog, QStringLiteral("btnOK"));
    });
    const TRowFolder row = RowFolder(t, QStringLiteral("copied.tfc"));
    const QString copy = QFileInfo(row.path).absolutePath() + QStringLiteral("/copied.jpg");
    const QString inside = copy + QStringLiteral("/a file of the folder");
    TFailedSave done{copy, EISDIR, inside, t.Put(inside, "kept")};
    t.WithModal([&] { t.Menu({"File", "Save As"}); }, [&](QWidget* dialog) { t.AnswerFileDialog(dialog, row.path); });
    EXPECT_TRUE(QFileInfo(row.path).isFile()) << "the design itself was not saved";
    return done;
}

// An N3D mapping document made of a picture and saved as .n3d, the folder
// gone once the dialog has closed.
TFailedSave N3DSaveAs(SaveFailuresSayWhy& t) {
    const QString garment = PlainPicture(t, QStringLiteral("garment.png"), QSize(80, 60));
    t.Menu({"View", "N3D Mapping"});
    EXPECT_TRUE(t.WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    t.WithModal([&] { t.Click(t.Find(N3DMappingForm, QStringLiteral("sbFile"))); },
                [&](QWidget* dialog) { t.AnswerFileManager(dialog, garment, false); });
    EXPECT_TRUE(t.WaitUntil([&] { return t.ActiveDesign() && t.ActiveDesign()->N3D; }, "an N3D document"));
    const TRowFolder row = RowFolder(t, QStringLiteral("mapped.n3d"));
    TFailedSave done{row.path, ENOTDIR, row.kept, t.Put(row.path, "a mapping as it was")};
    t.SaveAsIntoGoneFolder(row.path);
    return done;
}

TEST_F(SaveFailuresSayWhy, TheFileAndTheSystemsReasonAreToldAndTheOldFileStays) {
    const TWriter writers[] = {
        {"a design by Ctrl+S, the disk full", DesignCtrlS},
        {"a design by Save As, 256 colours", [](SaveFailuresSayWhy& t) { return DesignSaveAs(t, "as.tex"); }},
        {"a design by Save As, full colour", [](SaveFailuresSayWhy& t) { return DesignSaveAs(t, "as.tfc"); }},
        {"a design by Save As, vector file", [](SaveFailuresSayWhy& t) { return DesignSaveAs(t, "as.vst"); }, {kGoOn}},
        {"a design by Save As, SVG", [](SaveFailuresSayWhy& t) { return DesignSaveAs(t, "as.svg"); }, {kGoOn}},
        {"a design by Save As, a picture", [](SaveFailuresSayWhy& t) { return DesignSaveAs(t, "as.bmp"); }},
        {"a picture by Export", DesignExport},
        {"a picture the picture library refuses", PictureTheLibraryRefuses, {kGoOn}},
        {"a design by the file manager's Save As", FileManagerSaveAs},
        {"a design pasted by the file manager", FileManagerPaste},
        {"a palette by the palette file manager", PaletteSaveAs},
        {"a new user colour library", NewUserColourLibrary},
        {"an after-processing table", AfterProcessingTableSaveAs},
        {"a hot-key set", HotKeySetSave},
        {"the settings by Tools > Environment", SettingsOK},
        {"a style's size information", StyleSizesSave},
        {"an order sheet", OrderSheetSave},
        {"a motif into the motif library", MotifSave},
        {"the JPEG copy beside a .tfc", JpegCopy},
        {"an N3D mapping document", N3DSaveAs},
    };
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, Scratch(QString::fromLatin1(kDesign))));
    Start({Scratch(QString::fromLatin1(kDesign))});
    ASSERT_NE(ActiveDesign(), nullptr);
    for (const TWriter& writer : writers) {
        SCOPED_TRACE(writer.what);
        Messages().requests.clear();
        Messages().answers = writer.answers;
        const TFailedSave done = writer.save(*this);
        if (HasFatalFailure()) return;
        const QString reason = done.words.isEmpty() ? qt_error_string(done.error) : done.words;
        bool told = false;
        for (const platform::TMessageRequest& request : Messages().requests)
            told = told || (request.text.contains(done.path) && request.text.contains(reason));
        EXPECT_TRUE(told) << "not told of " << qPrintable(done.path) << " and \"" << qPrintable(reason)
                          << "\" but:\n" << Said();
        EXPECT_EQ(testsupport::ReadAll(done.old), done.oldBytes) << "the file that was there changed";
        Messages().answers.clear();
        if (qEnvironmentVariableIsSet("SHOW_SAID")) printf("---- %s\n%s", writer.what, Said().c_str());
    }
}

} // namespace
