/*
 * Turns places on an indexed design into changes of a colour selector. A pixel or a rectangle is
 * reduced to palette indices that are added or removed one by one, while the whole-design pick has
 * the window fill the selector's own table. It also names the tools' settings files.
 */
#include "tools/grouping/SelectorPicks.h"

#include "colour/ColorSelector.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "tools/colourchange/core/ColourChangeEngine.h"

#include <cstdlib>

void PickPixel(TUnionBitmap& layer, TColorSelector& selector, int x, int y, bool remove)
{
    if (x < 0 || y < 0 || x >= layer.Width || y >= layer.Height) return;
    const auto index = std::uint8_t(layer.GetPixel(x, y) & 0xFF);
    if (remove) selector.DeleteColor(index);
    else selector.AddColor(index);
}

bool PickRectangle(TUnionBitmap& layer, TColorSelector& selector, QPoint first, QPoint second, bool remove,
                   const char* function)
{
    // The corners may come in either order. Columns 10 and 14 give a width of 4, so 10 to 13 are
    // read; equal columns give none.
    const QRect picked(QPoint(std::min(first.x(), second.x()), std::min(first.y(), second.y())),
                       QSize(std::abs(second.x() - first.x()), std::abs(second.y() - first.y())));
    std::array<bool, 256> indices{};
    // All indices are gathered before the selector is touched.
    if (!CollectRectColours(layer, picked, &indices, nullptr)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, function, __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        if (!indices[std::size_t(i)]) continue;
        if (remove) selector.DeleteColor(std::uint8_t(i));
        else selector.AddColor(std::uint8_t(i));
    }
    selector.Invalid();
    return true;
}

void AddDesignColours(TMainImageForm& window, TColorSelector& selector)
{
    TWaitCursor wait;
    if (window.HasSelection()) window.SearchWorkAreaColor(selector.GetChoice());
    else window.SearchWholeColor(selector.GetChoice());
    // The table was filled directly, past AddColor, so the selector is told of the change.
    selector.Change();
    selector.Invalid();
}

QString ToolSettingsFile(const char* name)
{
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QLatin1String(name));
}
