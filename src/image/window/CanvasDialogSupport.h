#pragma once
// Pieces the canvas dialogs share: their number boxes and the check that
// closes them with OK only when width and height are above 0.
#include <QString>

class QLabel;
class QWidget;
class TNumEdit;
class TStringTable;

TNumEdit* MakeSizeEdit(QWidget* parent, const char* name, int decimals, int x, int y, int w, int h);
QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h);
// False, after the "value must be above 0" message and focusing the box,
// when either box holds 0 or less.
bool SizeBoxesArePositive(TNumEdit* width, TNumEdit* height);
// A common text followed by " :" ("Width :").
QString CaptionWithColon(int commonEntry, const QString& fallback);
