#pragma once
// The main of a benchmark program that needs a Qt application (the font
// database, pictures, windows), shown offscreen:
//   int main(int argc, char** argv) { return RunBenchmarksOffscreen<QGuiApplication>(argc, argv); }
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

template <class Application>
int RunBenchmarksOffscreen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
