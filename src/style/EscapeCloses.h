#pragma once
// Esc closes a style window as its close box does: the key that no control
// of the window took (a grid's own Esc, an open list) reaches the window and
// closes it, through the window's own close handling (its questions included).
class QWidget;

void CloseOnEscape(QWidget& window);
