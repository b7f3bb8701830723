#include "image/FileInfor.h"

#include "image/SelvanBitmap.h"

TFileInfor::TFileInfor() = default;
TFileInfor::~TFileInfor() = default;

void TDirectoryInfor::ClearChild(TDirectoryInfor& record)
{
    ClearFiles(record.Files);
    ClearFolders(record.Folders);
}

void TDirectoryInfor::ClearFolders(std::unique_ptr<TFolderList>& list)
{
    if (!list) return;
    // Each child empties its own subtree before the list goes.
    for (auto& child : *list)
        if (child) child->Clear();
    list.reset();
}
