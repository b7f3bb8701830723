// An order sheet (.fst) from outside: a refused file leaves the sheet empty;
// one read is drawn as the editor and the print draw it (its form picture,
// every element's live content and its design-mode outline, scaled into a
// small picture), written and read again, and from then on the bytes stay
// the same (the first writing may settle texts a zero byte ended early).
#include "FuzzSupport.h"
#include "print/ordersheet/core/DocElement.h"
#include "print/ordersheet/core/DocSheet.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace {
// The texts are drawn with the platform's fonts.
void StartFonts() {
    static int argc = 1;
    static char name[] = "fuzz_order_sheet";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    StartFonts();
    TSvDocSheet sheet;
    if (!sheet.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        if (!sheet.Elements.empty()) __builtin_trap();
        return 0;
    }
    if (sheet.RenderForm()) {
        QImage small(200, 280, QImage::Format_RGB32);
        small.fill(Qt::white);
        QPainter dc(&small);
        dc.scale(200.0 / sheet.FormBitmap.width(), 280.0 / sheet.FormBitmap.height());
        sheet.DrawPrintContent(dc, 1);
        const TDocViewStatus view;
        for (const auto& e : sheet.Elements) e->DrawEdit(dc, view, e.get() == sheet.Elements.front().get());
        dc.end();
        sheet.FreeForm();
    }
    const QByteArray first = sheet.FileBytes();
    if (first.isEmpty())
        return 0;
    TSvDocSheet second;
    if (!second.LoadFromBytes(first)) __builtin_trap();
    const QByteArray written = second.FileBytes();
    TSvDocSheet third;
    if (!third.LoadFromBytes(written) || third.FileBytes() != written) __builtin_trap();
    return 0;
}
