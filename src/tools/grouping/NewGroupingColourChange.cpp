// The workshop's colour change by pen strokes and by region.
#include "tools/grouping/NewGroupingForm.h"

int TNewGroupingForm::ColorChangeFirstBtnClick(int, int) { return 0; }

QRect TNewGroupingForm::New_line_pen() { return {}; }

bool TNewGroupingForm::AllocLineMem(int) { return true; }
