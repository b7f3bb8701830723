// The workshop's grouping file (.ngf): the images, the lists and the state.
#include "tools/grouping/NewGroupingForm.h"

void TNewGroupingForm::SaveGroupingFile() {}

void TNewGroupingForm::LoadGroupingFile() {}
