/*
 * Keeps process-wide state for the fuzz targets in function-local statics, so it lasts from one
 * input to the next. Start sets up message answers, the picture library and the scratch folder;
 * InputFile then turns raw bytes into a path that file readers can open.
 */
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "image/ImageLibrary.h"
#include "platform/MessagePresenter.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace fuzzsupport {

namespace {

class TSilentPresenter final : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest& request) override { return platform::DefaultAnswer(request); }
};

QTemporaryDir& Scratch()
{
    // Qt replaces the X's with a unique suffix, so parallel processes do not share files.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/drapesmith-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void Start()
{
    static bool started = false;
    if (started) return;
    started = true;
    static TSilentPresenter presenter;
    // Declared after the presenter, so it is destroyed first and its pointer stays valid.
    static platform::TScopedPresenter scoped(&presenter);
    imagelib::EnsureStarted();
    Scratch();
}

void StartGuiApplication()
{
    // QGuiApplication keeps referring to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "fuzz_target";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

QString ScratchDir() { return Scratch().path(); }

QString InputFile(const std::uint8_t* data, std::size_t size, const QString& name)
{
    const QString path = Scratch().filePath(name);
    QFile file(path);
    // Truncating drops the tail of a longer earlier input; empty input leaves an empty file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && size > 0)
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

void CheckPaletteCounts(const TPalette& palette)
{
    if (palette.GetUseColor() > 255 || palette.GetColorCount() > 256) std::abort();
}

QStringList SectionNames(const QString& path, int most) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QString text = platform::DecodeTextFile(file.readAll());
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        const qsizetype end = trimmed.indexOf(u']');
        // "[Main]" has end 5 and gives the 4 characters "Main"; "[]" has end 1 and is skipped.
        if (trimmed.startsWith(u'[') && end > 1 && !names.contains(trimmed.mid(1, end - 1).toString()))
            names << trimmed.mid(1, end - 1).toString();
        if (names.size() >= most)
            break;
    }
    return names;
}

} // namespace fuzzsupport
