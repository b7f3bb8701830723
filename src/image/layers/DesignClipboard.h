#pragma once
// Cut, copy and paste of a design window through the system clipboard: the
// private block under its own MIME type with a picture beside it for other
// programs; paste takes the block, or any picture, as a floating image.
#include <QObject>
#include <cstdint>

class QMimeData;
class TMainImageForm;

// 0, or the error code (0x40000010 memory, 0x40000400 clipboard unavailable).
std::uint32_t SaveToClipboard(TMainImageForm* window);
void EditCopy(TMainImageForm* window);
void EditCut(TMainImageForm* window);
// Queues the paste; it runs once the menu command has returned.
void EditPaste(TMainImageForm* window);
// The paste itself; 0 or the code it showed. `mime` null: the system clipboard.
std::uint32_t TSvMEditPaste(TMainImageForm* window, const QMimeData* mime = nullptr);
