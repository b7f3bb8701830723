#pragma once
// The services of the widget-free layers that need a real display or the
// printing system: message boxes and the default printer's name. Installed
// once by the program at start.

void InstallDisplayServices();
