#pragma once
// A window of the 3D tool that changed its size or was shown moved back
// inside the screen it is on (its frame whole, the top-left corner first).
class QWidget;

void KeepOnScreen(QWidget& window);
