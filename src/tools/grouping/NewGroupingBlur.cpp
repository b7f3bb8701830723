// The workshop's blur and outline function: blurs or sharpens the source of
// grouping and halftone and the working image.
#include "tools/grouping/NewGroupingForm.h"

void TNewGroupingForm::blurButtonClick()
{
    if (Workshop.Functions.Current() != wfBlur) ExitFunction();
    SetFunction(wfBlur);
}
