// Settings files from outside whose single values the start reads: the
// application font's face ([Font] Name), the start-up canvas's resolution
// ([CanvasInfor] DPI, with the paper size written back) and the style
// windows' starter sets ([Starter] one flag a set). The canvas keeps a
// resolution it can use; the starter copies only into its target folders,
// never over a file, and records every set it looked at.
#include "FuzzSupport.h"

#include "foundation/core/CanvasInfor.h"
#include "foundation/core/Fonts.h"
#include "platform/IniFile.h"
#include "shell/core/StartupFiles.h"
#include "style/core/StyleStarter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// A starter folder with one set of two files, made once per process.
QString StarterFolder() {
    const QString folder = fuzzsupport::ScratchDir() + QStringLiteral("/starter");
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder + QStringLiteral("/Parts/Sleeves"));
        for (const char* name : {"/Parts/a.sty", "/Parts/Sleeves/b.sty"}) {
            QFile f(folder + QLatin1String(name));
            if (f.open(QIODevice::WriteOnly)) f.write("style");
        }
    }
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::StartGuiApplication();  // fonts need the application
    const QString ini = fuzzsupport::InputFile(data, size, QStringLiteral("status.ini"));

    QFont font;
    LoadFont(ini, font, QStringLiteral("Font"));

    for (const char* paper : {"A4", "Letter", "no such paper"}) {
        const QString copy = fuzzsupport::InputFile(data, size, QStringLiteral("canvas.ini"));
        const TCanvasInfor canvas = StartupCanvas(copy, QLatin1String(paper));
        Check(canvas.DPI >= 1 && canvas.Width > 0 && canvas.Height > 0);
    }

    const QString starter = StarterFolder();
    const QString target = fuzzsupport::ScratchDir() + QStringLiteral("/parts");
    QDir(target).removeRecursively();
    const QString settings = fuzzsupport::InputFile(data, size, QStringLiteral("Style.ini"));
    const QStringList written = stylestarter::Install(starter, {{QStringLiteral("Parts"), target}}, settings);
    Check(written.size() <= 2);
    for (const QString& file : written) Check(file.startsWith(target + u'/') && QFile::exists(file));
    Check(platform::TIniFile(settings).ReadBool(QStringLiteral("Starter"), QStringLiteral("Parts"), false));
    return 0;
}
