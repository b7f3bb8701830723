/*
 * Loads the history when the object is built, holds it in Items_ while the program runs, and
 * writes it back when the object is destroyed. Each change to Items_ ends in BuildMenu, which
 * trims the list and makes one action per item in the same order. A click is therefore traced to
 * its item by the action's position in Actions_. AddFile moves a file to the front, and
 * SelectEntry takes an entry out before handing it to the select handler.
 */
#include "foundation/FileHistory.h"

#include "foundation/core/CallTrace.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

TFileHistory* FileHistory = nullptr;

namespace {

const QString kHistory = QStringLiteral("History");

// Compares as text only: "/a/./x" and "/a/x" come out equal, while letter case and symbolic links
// still tell paths apart.
QString SameFile(const QString& path) { return QDir::cleanPath(path); }

} // namespace

TFileHistory::TFileHistory(QString iniFile, int maxCount, QMenu* menuItem, TSelectHandler onSelect)
    : IniFile_(std::move(iniFile)), MenuItem_(menuItem), MaxCount_(maxCount), OnSelect_(std::move(onSelect)) {
    LOG_SCOPE("");
    ReadFromFile();
    BuildMenu();
}

TFileHistory::~TFileHistory() {
    // Uses the menu pointer, so the menu must outlive this object.
    ClearMenu();
    WriteToFile();
}

QString TFileHistory::FullPath(const QString& directoryName, const QString& fileName) {
    if (directoryName.isEmpty())
        return fileName;
    if (directoryName.endsWith(u'/') || directoryName.endsWith(u'\\'))
        return directoryName + fileName;
    return directoryName + u'/' + fileName;
}

void TFileHistory::ReadFromFile() {
    LOG_SCOPE("");
    const platform::TIniFile ini(IniFile_);
    int count = ini.ReadInteger(kHistory, QStringLiteral("Count"), 0);
    // Entries past the maximum are dropped when the menu is built; a damaged
    // count must not make the start read millions of sections.
    if (MaxCount_ >= 0)
        count = std::min(count, MaxCount_);
    // A negative count reads nothing.
    for (int i = 0; i < count; ++i) {
        const QString section = kHistory + QString::number(i);
        tagHistory item;
        item.DirectoryName = ini.ReadString(section, QStringLiteral("DirectoryName"), QString());
        item.FileName = ini.ReadString(section, QStringLiteral("FileName"), QString());
        item.Index = ini.ReadInteger(section, QStringLiteral("Index"), 0);
        item.BytesPerPixel = std::uint16_t(ini.ReadInteger(section, QStringLiteral("BytesPerPixel"), 0));
        Items_.push_back(item);
    }
}

void TFileHistory::WriteToFile() const {
    LOG_SCOPE("");
    platform::TIniFile ini(IniFile_);
    // Sections left from a longer list are not removed here; Count keeps the next read from
    // reaching them.
    ini.WriteInteger(kHistory, QStringLiteral("Count"), int(Items_.size()));
    for (std::size_t i = 0; i < Items_.size(); ++i) {
        const QString section = kHistory + QString::number(i);
        ini.WriteString(section, QStringLiteral("DirectoryName"), Items_[i].DirectoryName);
        ini.WriteString(section, QStringLiteral("FileName"), Items_[i].FileName);
        ini.WriteInteger(section, QStringLiteral("Index"), Items_[i].Index);
        ini.WriteInteger(section, QStringLiteral("BytesPerPixel"), Items_[i].BytesPerPixel);
    }
}

void TFileHistory::ClearMenu() {
    for (QAction* action : Actions_) {
        if (MenuItem_)
            MenuItem_->removeAction(action);
        // An entry's own click handler may be running: delete once it returns.
        action->deleteLater();
    }
    Actions_.clear();
}

void TFileHistory::BuildMenu() {
    LOG_SCOPE("");
    ClearMenu();
    // Cuts from the end, where the oldest entries are. Zero empties the list, and a negative
    // maximum means no limit.
    if (MaxCount_ >= 0 && Items_.size() > std::size_t(MaxCount_))
        Items_.resize(std::size_t(MaxCount_));
    if (!MenuItem_)
        return;
    for (std::size_t i = 0; i < Items_.size(); ++i) {
        QString path = FullPath(Items_[i].DirectoryName, Items_[i].FileName);
        // A single ampersand would be taken as a shortcut mark and vanish from the shown path.
        path.replace(u'&', QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), MenuItem_);
        connect(action, &QAction::triggered, this, &TFileHistory::MenuItemClick);
        MenuItem_->addAction(action);
        Actions_.push_back(action);
    }
}

void TFileHistory::AddFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel) {
    LOG_SCOPE("");
    const QString path = SameFile(FullPath(directoryName, fileName));
    // Dropping the old entry first moves a known file up instead of listing it twice: with A, B,
    // C, adding B gives B, A, C.
    std::erase_if(Items_, [&](const tagHistory& item) {
        return SameFile(FullPath(item.DirectoryName, item.FileName)) == path;
    });
    Items_.insert(Items_.begin(), tagHistory{directoryName, fileName, index, std::uint16_t(bitsPerPixel)});
    BuildMenu();
}

void TFileHistory::MenuItemClick() {
    LOG_SCOPE("");
    auto* action = qobject_cast<QAction*>(sender());
    // A call that no action sent finds nothing here and is ignored.
    const auto it = std::find(Actions_.begin(), Actions_.end(), action);
    if (it != Actions_.end())
        SelectEntry(int(it - Actions_.begin()));
}

void TFileHistory::SelectEntry(int position) {
    LOG_SCOPE("");
    if (position < 0 || std::size_t(position) >= Items_.size())
        return;
    // A copy, because the erase below would leave a reference pointing at another entry or past
    // the end.
    const tagHistory item = Items_[std::size_t(position)];
    // The entry goes first, so a select handler that adds to the list sees it gone.
    Items_.erase(Items_.begin() + position);
    if (QFileInfo::exists(FullPath(item.DirectoryName, item.FileName))) {
        if (OnSelect_)
            OnSelect_(item.DirectoryName, item.FileName, item.Index, item.BytesPerPixel);
    } else {
        platform::MessageDlg(QStringLiteral("This File has been deleted by user"), platform::mtError,
                             platform::mbOKOnly);
    }
    // Without this, Actions_ could still hold the removed entry, and clicks below it would pick
    // the wrong item.
    BuildMenu();
}
