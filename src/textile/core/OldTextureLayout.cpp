// The old texture layout: an .inf index per group folder with one numbered
// data file per texture. Each texture is written as a .ttd file beside its
// data file, then the data file, and at the end the index, move into the
// folder's OldBackup, so an interrupted conversion goes on where it stopped.
#include "textile/core/Texture.h"

#include "foundation/core/ErrorLog.h"
#include "platform/File.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

using namespace texturefile;

namespace {

// Moves a file into the backup folder; a file already there keeps the old one in place.
void MoveToBackup(const QString& path, const QString& backup) {
    const QString target = backup + QFileInfo(path).fileName();
    if (!QFileInfo::exists(target)) QFile::rename(path, target);
}

struct TOldSection {
    int kind = 0, group = 0;
    QString index;        // the .inf file
    QString dataPrefix;   // the data files: prefix + "." + number
};

// Reads one old data file into the texture (signed or headless records).
std::uint32_t ReadOldData(const QString& path, int weaves, TTextureItem& item) {
    platform::TFile data(path, platform::TFileMode::Read);
    if (!data.IsOpen()) return kCannotRead;
    char look[4] = {};
    const std::int64_t have = std::min<std::int64_t>(4, data.Size());
    const bool signedFile = have >= 2 && data.Read(look, std::size_t(have)) && look[0] == 'S' && look[1] == 'V';
    if (!signedFile && !data.Seek(0)) return kReadFailed;
    if (signedFile && have < 4) return kReadFailed;
    for (int i = 0; i < weaves; ++i) {
        TTexBitData weave;
        const std::uint32_t code = signedFile ? weave.LoadFromOldFile(data) : weave.LoadFromOldFile(data, QString::number(i + 1));
        if (code) return code;
        item.BitList.push_back(std::move(weave));
    }
    return 0;
}

std::uint32_t ConvertSection(TTexture& table, const TOldSection& s) {
    if (!QFileInfo::exists(s.index)) return 0;
    const QString backup = QFileInfo(s.index).absolutePath() + QStringLiteral("/OldBackup/");
    QDir().mkpath(backup);
    std::vector<TTextureItem>& list = table.List(s.kind, s.group);
    list.clear();
    std::uint32_t code = 0;
    {
        platform::TFile index(s.index, platform::TFileMode::Read);
        if (!index.IsOpen()) return kCannotRead;
        std::int16_t count = 0;
        if (!index.ReadI16(count)) return kReadFailed;
        const bool numbered = s.kind == 0;
        for (int e = 0; e < count; ++e) {
            TTextureItem item;
            std::int16_t number = 0, weaves = 0;
            if (numbered) {
                if (!index.ReadI16(number)) return kReadFailed;
                item.Name = QString::number(number);
            } else {
                char name[22] = {};
                if (!index.Read(name, 22)) return kReadFailed;
                item.Name = QString::fromLatin1(name, qsizetype(strnlen(name, 22)));
            }
            if (!index.ReadI16(weaves)) return kReadFailed;
            const QString data = s.dataPrefix + QLatin1Char('.') + QString::number(numbered ? number : e + 1);
            if (!QFileInfo::exists(data)) continue;
            item.FileName = data + TextureFileExt;
            if ((code = ReadOldData(data, std::max<int>(weaves, 0), item))) return code;
            list.push_back(std::move(item));
            if ((code = table.SaveItem(s.kind, s.group, int(list.size()) - 1, nullptr))) return code;
            MoveToBackup(data, backup);
        }
    }
    MoveToBackup(s.index, backup);
    return 0;
}

} // namespace

std::uint32_t TTexture::CheckOldTextureFile(const QString& folder) {
    static const char* lower[] = {"plain", "twill", "satin"};
    std::vector<TOldSection> sections;
    for (int kind = 0; kind < 2; ++kind)
        for (int group = 0; group < 3; ++group) {
            const QString g = QLatin1String(lower[group]);
            const QString base = TexturePath(folder, {TextureKindFolder(kind), g}) + QLatin1Char('/') + g;
            sections.push_back({kind, group, base + QStringLiteral(".inf"), base});
        }
    const QString special = TexturePath(folder, {TextureKindFolder(2)}) + QStringLiteral("/Special");
    sections.push_back({2, 0, special + QStringLiteral(".inf"), special});
    for (const TOldSection& s : sections)
        if (const std::uint32_t code = ConvertSection(*this, s)) {
            Clear();
            WriteExceptionLog(code, "Texture", "TTexture::CheckOldTextureFile", __LINE__);
            return code;
        }
    return 0;
}
