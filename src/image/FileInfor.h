#pragma once
// Records of a folder search: one per found file (with its tag pictures) and
// one per folder, forming a tree below the search's start folder.
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TSelvanBitmap;

class TFileInfor {
public:
    TFileInfor();
    ~TFileInfor();
    TFileInfor(const TFileInfor&) = delete;
    TFileInfor& operator=(const TFileInfor&) = delete;

    QString Name;        // file name with extension, no folder
    QString Folder;      // relative to the start folder, parts joined by "/"; empty at the start folder
    std::int32_t Level = 0;
    // Tag pictures; the owner creates them before a tag is read into them.
    std::unique_ptr<QImage> Picture;
    std::unique_ptr<TSelvanBitmap> Bitmap;
};

class TDirectoryInfor {
public:
    TDirectoryInfor() = default;
    ~TDirectoryInfor() { Clear(); }
    TDirectoryInfor(const TDirectoryInfor&) = delete;
    TDirectoryInfor& operator=(const TDirectoryInfor&) = delete;

    using TFileList = std::vector<std::unique_ptr<TFileInfor>>;
    using TFolderList = std::vector<std::unique_ptr<TDirectoryInfor>>;

    void Clear() { ClearChild(*this); }
    static void ClearChild(TDirectoryInfor& record);
    static void ClearFiles(std::unique_ptr<TFileList>& list) { list.reset(); }
    static void ClearFolders(std::unique_ptr<TFolderList>& list);

    QString Name;
    QString Folder;
    std::int32_t Level = 0;
    std::unique_ptr<TFileList> Files;       // null until the first file is added
    std::unique_ptr<TFolderList> Folders;   // null until the first folder is added
};
