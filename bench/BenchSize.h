#pragma once
// A benchmark's input size: `usual`, or the value of the environment
// variable `name` when it is a positive number (the test run's one short
// pass of each program, bench/smoke.tsv, takes small inputs so).
#include <cstdlib>

inline int BenchSize(const char* name, int usual) {
    const char* given = std::getenv(name);
    const int n = given ? std::atoi(given) : 0;
    return n > 0 ? n : usual;
}
