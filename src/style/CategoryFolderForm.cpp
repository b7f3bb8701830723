#include "style/CategoryFolderForm.h"

#include "foundation/MessageDialog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "style/core/CategoryFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString StyleIniPath() { return QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }
} // namespace

TCombiDirectoryDialog::TCombiDirectoryDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("CombiDirectoryDialog"));
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("CombiDirectory"));
    setWindowTitle(QStringLiteral("Target"));
    lbDestination = new QLabel(StringTable.GetString(5), this);
    editDestination = new QLineEdit(this);
    editDestination->setObjectName(QStringLiteral("editDestination"));
    editDestination->setMaxLength(255);
    comboDestination = new QComboBox(this);
    comboDestination->setObjectName(QStringLiteral("comboDestination"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("spdbtnOK"));
    // Enter in the name or the list takes it.
    ok->setDefault(true);
    ok->setToolTip(StringTable.GetString(6));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("spdbtnClose"));
    close->setAutoDefault(false);
    close->setToolTip(StringTable.GetString(7));
    auto* grid = new QGridLayout(this);
    grid->addWidget(lbDestination, 0, 0);
    grid->addWidget(editDestination, 0, 1);
    grid->addWidget(comboDestination, 0, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(close, 0, 3);
    connect(ok, &QPushButton::clicked, this, [this] { spdbtnOKClick(); });
    connect(close, &QPushButton::clicked, this, [this] { spdbtnCloseClick(); });
}

void TCombiDirectoryDialog::InitDialog(std::uint8_t mode, const QString&, const QString& currentName,
                                       std::int32_t* currentIndex, std::int32_t* newIndex,
                                       const QStringList* selectedFiles) {
    Mode = mode;
    CurrentFolderName = currentName;
    CurrentIndex = currentIndex;
    NewIndex = newIndex;
    SelectedFiles = selectedFiles;
    platform::TIniFile ini(StyleIniPath());
    RootPath = ini.ReadString(QStringLiteral("Combination"), QStringLiteral("RootPath"), BinDir);
    if (!QFileInfo(RootPath).isDir()) {
        RootPath = BinDir;
        ini.WriteString(QStringLiteral("Combination"), QStringLiteral("RootPath"), RootPath);
    }
    comboDestination->addItems(stylefolders::SourceFolders(
        RootPath, BinDir, mode == 3 ? stylefolders::TListPurpose::Delete : stylefolders::TListPurpose::Sources));
    if (mode >= 1 && mode <= 5)
        setWindowTitle(StringTable.GetString(mode - 1));
    const bool typed = mode == 1 || mode == 2;
    editDestination->setVisible(typed);
    comboDestination->setVisible(!typed);
    int at = 0;
    const int caller = currentIndex ? *currentIndex : -1;
    if (mode == 3 && caller >= 0)
        // The delete list has no "style" under the Bin folder.
        at = stylefolders::IsSameFolder(RootPath, BinDir) &&
                     CurrentFolderName.compare(QStringLiteral("style"), Qt::CaseInsensitive) != 0
                 ? caller - 1
                 : caller;
    else if (mode >= 4)
        at = std::max(caller, 0);
    comboDestination->setCurrentIndex(at < comboDestination->count() ? at : -1);
}

void TCombiDirectoryDialog::Error(int text) const {
    if (text > 0)
        platform::MessageDlg(StringTable.GetString(text), platform::mtError, platform::mbOKOnly);
}

void TCombiDirectoryDialog::Report(const QStringList& failed, int text) const {
    platform::MessageDlg(StringTable.GetString(text) + QLatin1Char('\n') + failed.join(QLatin1Char('\n')),
                         platform::mtError, platform::mbOKOnly);
}

bool TCombiDirectoryDialog::RunMode() {
    using namespace stylefolders;
    const QString chosen = comboDestination->currentText();
    const auto ask = [](const QString& text) {
        return platform::MessageDlg(text, platform::mtConfirmation, platform::mbYesNo) == platform::mrYes;
    };
    // A style file there already is replaced only on Yes or All: Enter keeps it.
    const auto fileQuestion = [this](const QString& target, int text) {
        const QString focus = QFileInfo::exists(target) ? QStringLiteral("No") : QStringLiteral("Yes");
        return ShowMessageDialog(target + StringTable.GetString(text), QStringLiteral("Question"),
                                 QStringLiteral("&Yes|&All|&No|Cancel"), focus);
    };
    TFolderResult done;
    switch (Mode) {
    case 1:
        done = CreateSourceFolder(RootPath, editDestination->text());
        break;
    case 2: {
        const QString from = RootPath + QLatin1Char('/') + CurrentFolderName;
        const QString to = RootPath + QLatin1Char('/') + editDestination->text();
        done = RenameSourceFolder(RootPath, BinDir, CurrentFolderName, editDestination->text(), [&] {
            return ask(StringTable.GetString(11) + from + StringTable.GetString(12) + to + StringTable.GetString(13));
        });
        if (done.Ok() && NewIndex) {
            const QStringList listed = SourceFolders(RootPath, BinDir, TListPurpose::Sources);
            *NewIndex = -1;
            for (int i = 0; i < listed.size(); ++i)
                if (listed[i].compare(editDestination->text(), Qt::CaseInsensitive) == 0)
                    *NewIndex = i;
        }
        break;
    }
    case 3:
        done = DeleteSourceFolder(RootPath, BinDir, chosen, [&] {
            return platform::MessageDlgKeeping(RootPath + QLatin1Char('/') + chosen + StringTable.GetString(16),
                                               platform::mtConfirmation, platform::mbYesNo) == platform::mrYes;
        });
        if (done.Ok() && CurrentIndex && chosen.compare(CurrentFolderName, Qt::CaseInsensitive) == 0)
            *CurrentIndex = -1;
        break;
    case 4:
    case 5: {
        const QStringList files = SelectedFiles ? *SelectedFiles : QStringList();
        const TTransferResult moved = Mode == 4 ? CopyStyleFiles(CurrentFolderName, chosen, files, fileQuestion)
                                                : MoveStyleFiles(RootPath, BinDir, CurrentFolderName, chosen, files, fileQuestion);
        if (moved.text != 0) {
            Error(moved.text);
            return false;
        }
        if (moved.cancelled)
            return false;
        if (!moved.failed.isEmpty())
            Report(moved.failed, 30);
        if (moved.transferred) {
            const int first = Mode == 4 ? 22 : 31;
            platform::MessageDlg(StringTable.GetString(first) + RootPath + QLatin1Char('/') + CurrentFolderName +
                                     StringTable.GetString(first + 1) + RootPath + QLatin1Char('/') + chosen +
                                     StringTable.GetString(first + 2),
                                 platform::mtInformation, platform::mbOKOnly);
        }
        return true;
    }
    default:
        return false;
    }
    if (done.text == kTextNotRemoved || done.text == kTextTreeIncomplete)
        Report(done.failed, done.text);
    else
        Error(done.text);
    return done.Ok();
}

void TCombiDirectoryDialog::spdbtnOKClick() {
    hide();
    Succeeded = RunMode();
    if (Succeeded)
        accept();
    else
        show();
}

void TCombiDirectoryDialog::spdbtnCloseClick() {
    Succeeded = false;
    reject();
}

bool ShowCombiDirectoryDialog(std::uint8_t mode, const QString& currentPath, const QString& currentName,
                              std::int32_t* currentIndex, std::int32_t* newIndex, const QStringList* selectedFiles) {
    TCombiDirectoryDialog dialog(QApplication::activeWindow());
    dialog.InitDialog(mode, currentPath, currentName, currentIndex, newIndex, selectedFiles);
    dialog.exec();
    return dialog.Succeeded;
}
