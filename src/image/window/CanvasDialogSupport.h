#pragma once
// Pieces the canvas dialogs share: their number boxes and the check that
// closes them with OK only when width and height are above 0.
#include <QString>

class QLabel;
class QWidget;
class TNumEdit;
class TStringTable;

TNumEdit* MakeSizeEdit(QWidget* parent, const char* name, int decimals);
// A box of a canvas length (a width, a height): every canvas dialog shows a
// length with the same three decimals, so that a size reads alike in each.
TNumEdit* MakeLengthEdit(QWidget* parent, const char* name);
QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text);
// The canvas dialogs' frame: their groups in `left`, their buttons on top of
// the right column and their unit choice (and what follows it) at its foot;
// `above` the two columns, a note on the whole dialog's width.
struct TCanvasDialogColumns {
    class QVBoxLayout* left;
    class QVBoxLayout* right;
    class QVBoxLayout* above;
};
TCanvasDialogColumns CanvasDialogColumns(QWidget* dialog);
// A row of a size group: its caption, its box, its unit.
void AddSizeRow(class QGridLayout* grid, int row, QWidget* caption, QWidget* box, QWidget* unit);
// False, after the "value must be above 0" message and focusing the box,
// when either box holds 0 or less.
bool SizeBoxesArePositive(TNumEdit* width, TNumEdit* height);
// A common text followed by " :" ("Width :").
QString CaptionWithColon(int commonEntry, const QString& fallback);
