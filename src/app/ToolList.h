#pragma once
// Every tool of the program, registered with the palette at start.
class TToolSwitch;

void RegisterProgramTools(TToolSwitch& tools);
